#pragma once

#include "main/QorvFMain.h"
#include "settings/LanguageOverride.h"
#include "FixedClock.h"
#include "RecordingNotifier.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A settings window built on settings of its own: a private config home with
// the individual settings folder, a program folder and a language store, all
// in a temporary folder.
class MainWindowFixture
{
public:
    MainWindowFixture()
    {
        qputenv("XDG_CONFIG_HOME", (m_root.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", (m_root.path() + QStringLiteral("/etc")).toUtf8());
        QDir().mkpath(settingsFolder());
        QDir().mkpath(m_root.path() + QStringLiteral("/app"));
    }

    QString settingsFolder() const
    {
        return m_root.path() + QStringLiteral("/config/Murenkai/Vantiro");
    }
    QString iniPath() const { return settingsFolder() + QStringLiteral("/Vantiro.ini"); }
    QString executablePath() const { return m_root.path() + QStringLiteral("/app/Vantiro"); }
    QString languageStore() const { return m_root.path() + QStringLiteral("/LocaleOverrides.ini"); }
    QString inSettings(const QString &name) const
    {
        return settingsFolder() + QLatin1Char('/') + name;
    }

    void writeFile(const QString &path, const QByteArray &bytes) const
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void writeIni(const QByteArray &text) const { writeFile(iniPath(), text); }
    void setLanguageOverride(const QString &value) const
    {
        LanguageOverride(languageStore()).write(executablePath(), value);
    }

    std::unique_ptr<TFrmQorvMain> create()
    {
        return std::make_unique<TFrmQorvMain>(TFrmQorvMain::Setup{
            executablePath(), languageStore(), &notifier, &clock, &fileSystem, &registry});
    }

    RecordingNotifier notifier;
    // Today is 1 May 2024 for every window.
    FixedClock clock;
    FileSystem fileSystem;
    MimeExtensionRegistry registry;

private:
    QTemporaryDir m_root;
};

// The window's controls by their layout names.
template<typename T = QWidget> T *control(const QObject &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

// The check mark of an action or the state of a check box or radio button.
inline bool checked(const QObject &window, const char *name)
{
    if (const QAction *action = control<QAction>(window, name))
        return action->isChecked();
    return control<QAbstractButton>(window, name)->isChecked();
}
