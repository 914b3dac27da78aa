#include "about/core/SettingsSwitch.h"

#include "about/core/AboutHost.h"
#include "about/core/FolderFiles.h"
#include "engine/LongPathRetry.h"
#include "settings/ListFiles.h"
#include "settings/SettingsLocation.h"
#include "platform/FileSystem.h"
#include "platform/Notifier.h"

using SettingsLocation::joinPath;

SettingsSwitch::SettingsSwitch(AboutHost &host, FileSystem &fs, Notifier &notifier)
    : m_host(host)
    , m_fs(fs)
    , m_notifier(notifier)
{}

void SettingsSwitch::ChkConfigMode()
{
    m_CMyAppDataPath = SettingsLocation::individualFolder();
    m_CNum = m_fs.directoryExists(m_CMyAppDataPath) ? OfferCommon : OfferIndividual;
}

QString SettingsSwitch::caption() const
{
    return m_CNum == OfferCommon ? QStringLiteral("共通設定にする")
                                 : QStringLiteral("個別設定にする");
}

void SettingsSwitch::Button1Click()
{
    bool answered = true;
    switch (m_CNum) {
    case OfferIndividual:
        // Nothing of this switch is reported: it either takes effect or
        // leaves the settings where they were.
        try {
            answered = switchToIndividual();
        } catch (...) {}
        break;
    case OfferCommon:
        answered = switchToCommon();
        break;
    default:
        break;
    }
    // A question closed unanswered leaves even the offer as it was.
    if (answered)
        ChkConfigMode();
}

bool SettingsSwitch::switchToIndividual()
{
    QString source = SettingsLocation::commonFolder();
    const bool commonExists = m_fs.directoryExists(source);
    if (commonExists) {
        const Notifier::Answer answer = m_notifier.ask(
            langText(m_host.langNum(),
                     QStringLiteral("共通設定からコピーしますか？「No」のときは初期設定になります"),
                     QStringLiteral(
                         "Copy from common settings? If [No], the default setting will be used.")));
        if (answer == Notifier::Answer::NoAnswer)
            return false;
        if (answer == Notifier::Answer::No)
            source = defaultSettingsFolder();
    } else {
        source = defaultSettingsFolder();
    }

    if (!m_fs.forceDirectories(m_CMyAppDataPath))
        return true;
    // With neither common nor default settings to start from, the next start
    // would read an empty individual folder: it gets the settings in use.
    // Files already in the individual folder are kept either way.
    if (!commonExists && !m_fs.directoryExists(source))
        copySettingsInUse();
    else if (!FolderFiles::copy(m_fs, source, m_CMyAppDataPath, FolderFiles::Existing::Keep)
                  .sourceListed)
        return true;

    if (m_fs.directoryExists(m_CMyAppDataPath)) {
        m_host.setSettingsPaths(m_CMyAppDataPath, joinPath(m_CMyAppDataPath, iniFileName()));
    } else {
        const QString appPath = SettingsLocation::appPath(m_host.executablePath());
        m_host.setSettingsPaths(appPath, appPath + iniFileName());
    }
    return true;
}

bool SettingsSwitch::switchToCommon()
{
    const QString common = SettingsLocation::commonFolder();
    // No: the common settings as they are, read by a new start.
    bool adoptExisting = false;
    if (m_fs.directoryExists(common)) {
        const Notifier::Answer answer = m_notifier.ask(
            langText(
                m_host.langNum(),
                QStringLiteral(
                    "現在の設定を共通設定にコピーしますか？「No」のときは、すでにある共通設定になります"),
                QStringLiteral(
                    "Do you want to copy the current settings to common settings? If [No], the existing common settings will be used.")),
            true);
        if (answer == Notifier::Answer::NoAnswer)
            return false;
        adoptExisting = answer == Notifier::Answer::No;
    }

    // The individual folder may only go once its settings are all in the
    // common folder; a missing common folder is made for them first.
    if (!adoptExisting && !copyIntoCommon(common))
        return true;
    if (!leaveIndividualFolder()) {
        m_notifier.error(langText(m_host.langNum(), QStringLiteral("フォルダーが残されています"),
                                  QStringLiteral("folder left behind")));
        return true;
    }
    m_host.setSettingsPaths(common, joinPath(common, iniFileName()));
    m_host.setCommonConfigFlg(!adoptExisting);

    if (adoptExisting) {
        m_notifier.notice(langText(m_host.langNum(), QStringLiteral("プログラムを再起動します"),
                                   QStringLiteral("restart the program")));
        try {
            m_host.restart();
        } catch (...) {}
    }
    return true;
}

void SettingsSwitch::copySettingsInUse()
{
    // The settings folder may be the program folder: only the settings'
    // own files go.
    m_fs.copyFile(m_host.settingsFilePath(), joinPath(m_CMyAppDataPath, iniFileName()), true);
    for (const ListFiles::Kind kind :
         {ListFiles::Kind::Footer, ListFiles::Kind::CustomText, ListFiles::Kind::Adding}) {
        for (const int langNum : {0, 1}) {
            const QString name = ListFiles::fileName(kind, langNum);
            m_fs.copyFile(joinPath(m_host.settingsFolder(), name), joinPath(m_CMyAppDataPath, name),
                          true);
        }
    }
}

bool SettingsSwitch::copyIntoCommon(const QString &common)
{
    if (m_fs.forceDirectories(common)
        && FolderFiles::copy(m_fs, m_CMyAppDataPath, common, FolderFiles::Existing::Replace)
               .allCopied)
        return true;
    m_notifier.notice(
        langText(
            m_host.langNum(),
            QStringLiteral(
                "設定を共通設定フォルダーにコピーできません。個別設定はそのままです。\r\n%1"),
            QStringLiteral(
                "The settings could not be copied to the common settings folder. The individual settings are kept.\r\n%1"))
            .arg(common));
    return false;
}

// The folder is first renamed aside in its own parent, which either happens
// whole or not at all; only then is the renamed folder deleted. A delete
// that fails brings it back under its name: the running program still holds
// every setting and writes them there at its exit.
bool SettingsSwitch::leaveIndividualFolder()
{
    const QString aside = asideName();
    if (aside.isEmpty() || m_fs.moveNoReplace(m_CMyAppDataPath, aside) != FileSystem::Move::Done)
        return false;
    if (Retried::deleteTree(m_fs, aside) && !m_fs.directoryExists(aside))
        return true;
    m_fs.moveNoReplace(aside, m_CMyAppDataPath);
    return false;
}

// A free name beside the individual folder; empty when none is.
QString SettingsSwitch::asideName() const
{
    for (int n = 1; n <= 99; ++n) {
        const QString candidate = m_CMyAppDataPath + QStringLiteral(".leaving-%1").arg(n);
        if (!m_fs.directoryExists(candidate) && !m_fs.fileExists(candidate))
            return candidate;
    }
    return QString();
}

// The default settings that come with the installation.
QString SettingsSwitch::defaultSettingsFolder() const
{
    return SettingsLocation::appPath(m_host.executablePath()) + QStringLiteral("Config/");
}

QString SettingsSwitch::iniFileName() const
{
    return SettingsLocation::iniFileName(m_host.executablePath());
}
