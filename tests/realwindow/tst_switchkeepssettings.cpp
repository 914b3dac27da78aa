// The About box's settings switch on a real desktop: whatever the user does
// with it, the next start still finds the user's settings. The user's
// settings open the drop panel at start, which default or other settings
// don't, so a new start shows from outside which settings it found.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include <QtTest>

#include <optional>

namespace {

const QString AboutBoxTitle = QStringLiteral("製品バージョン");
const QString PanelTitle = QStringLiteral("ZQ/Drop");
const QByteArray UserSettings = "[Condition]\nDBox_Flg=1\nFldChkBx7=1\n";
const QByteArray UserFooterList = "\xEF\xBB\xBFyymmdd\r\n_bak\r\n";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString commonFolder(const RealDesktop &desktop)
{
    return desktop.environment().value(QStringLiteral("XDG_CONFIG_DIRS"))
        + QStringLiteral("/Murenkai/Vantiro");
}

// Runs xdotool on the desktop; its output, none when it failed.
std::optional<QByteArray> xdotool(const RealDesktop &desktop, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(desktop.environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(5000) || tool.exitStatus() != QProcess::NormalExit
        || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}

// The program's windows on screen whose title holds titlePart, larger than
// the helper windows Qt keeps at 1 x 1. Every condition must hold (xdotool
// would otherwise match a window by any one of them).
QStringList shownWindows(const RealDesktop &desktop, const QProcess *program,
                         const QString &titlePart)
{
    QStringList shown;
    const QByteArray found =
        xdotool(desktop,
                {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--pid"), QString::number(program->processId()),
                 QStringLiteral("--name"), titlePart})
            .value_or(QByteArray());
    for (const QString &id :
         QString::fromLatin1(found).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QByteArray geometry =
            xdotool(desktop, {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})
                .value_or(QByteArray());
        if (!geometry.contains("\nWIDTH=1\n"))
            shown << id;
    }
    return shown;
}

QString waitForShown(const RealDesktop &desktop, const QProcess *program, const QString &titlePart)
{
    QString id;
    RealDesktop::waitUntil([&] {
        id = shownWindows(desktop, program, titlePart).value(0);
        return !id.isEmpty();
    });
    return id;
}

// Clicks the About box's switch: the first button of its bottom row, at
// the box's lower left corner.
bool clickSwitch(const RealDesktop &desktop, const QString &aboutBox)
{
    int height = 0;
    const QList<QByteArray> lines =
        xdotool(desktop, {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), aboutBox})
            .value_or(QByteArray())
            .split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("HEIGHT="))
            height = line.mid(7).toInt();
    }
    if (height <= 0)
        return false;
    return xdotool(desktop,
                   {QStringLiteral("mousemove"), QStringLiteral("--window"), aboutBox,
                    QStringLiteral("30"), QString::number(height - 20), QStringLiteral("click"),
                    QStringLiteral("1")})
        .has_value();
}

} // namespace

class TestSettingsSwitchRealWindow : public QObject
{
    Q_OBJECT

private slots:
    void escapeOnTheQuestionKeepsTheSettings();
    void switchWithoutCommonFolderKeepsTheSettings();
    void switchToIndividualCarriesTheSettingsInUse();

private:
    // The user's settings in the folder: they open the drop panel at start.
    static bool writeUserSettings(const QString &folder, const QString &iniName);
    // Starts the program on the user's settings, opens the About box from the
    // menu and clicks the switch. The program, its settings window and the box.
    struct Started
    {
        QString executable;
        QProcess *program = nullptr;
        QString settingsWindow;
        QString aboutBox;
    };
    Started startAndClickSwitch(RealDesktop &desktop,
                                const QString &executable = QStringLiteral(VANTIRO_EXECUTABLE));
    // Closes the About box and ends the program through its settings window,
    // answering Yes to the exit question; then a new start must open the panel.
    void exitAndStartAgain(RealDesktop &desktop, const Started &started);
};

bool TestSettingsSwitchRealWindow::writeUserSettings(const QString &folder, const QString &iniName)
{
    return writeFile(folder + QLatin1Char('/') + iniName, UserSettings)
        && writeFile(folder + QStringLiteral("/$uQorv_Name.Txt"), UserFooterList);
}

TestSettingsSwitchRealWindow::Started
TestSettingsSwitchRealWindow::startAndClickSwitch(RealDesktop &desktop, const QString &executable)
{
    Started started;
    started.executable = executable;
    if (!desktop.start())
        return started;
    started.program = desktop.launch(executable);
    started.settingsWindow = waitForShown(desktop, started.program, SettingsWindowTitle);
    if (started.settingsWindow.isEmpty()
        || waitForShown(desktop, started.program, PanelTitle).isEmpty())
        return started;
    desktop.typeKeys(started.settingsWindow, {QStringLiteral("alt+h"), QStringLiteral("a")});
    started.aboutBox = waitForShown(desktop, started.program, AboutBoxTitle);
    if (!started.aboutBox.isEmpty() && !clickSwitch(desktop, started.aboutBox))
        started.aboutBox.clear();
    return started;
}

void TestSettingsSwitchRealWindow::exitAndStartAgain(RealDesktop &desktop, const Started &started)
{
    QVERIFY(desktop.typeKeys(started.aboutBox, {QStringLiteral("Escape")}));
    QVERIFY(RealDesktop::waitUntil(
        [&] { return shownWindows(desktop, started.program, AboutBoxTitle).isEmpty(); }));
    QVERIFY(desktop.closeWindow(started.settingsWindow));
    const QString exitQuestion = waitForShown(desktop, started.program, MessageBoxTitle);
    QVERIFY2(!exitQuestion.isEmpty(), "no exit question");
    QVERIFY(desktop.typeKeys(exitQuestion, {QStringLiteral("y")}));
    QVERIFY2(desktop.waitForExit(started.program), "the program did not end");

    QProcess *next = desktop.launch(started.executable);
    QVERIFY2(!waitForShown(desktop, next, PanelTitle).isEmpty(),
             "the new start did not find the user's settings");
}

// Escape on "copy the current settings to the common settings?" is no answer:
// nothing is copied, deleted or restarted.
void TestSettingsSwitchRealWindow::escapeOnTheQuestionKeepsTheSettings()
{
    RealDesktop desktop;
    const QByteArray commonSettings = "[Condition]\nTrns_Num=77\n";
    QVERIFY(writeFile(commonFolder(desktop) + QStringLiteral("/Vantiro.ini"), commonSettings));
    QVERIFY(writeUserSettings(settingsFolder(desktop), QStringLiteral("Vantiro.ini")));
    const Started started = startAndClickSwitch(desktop);
    QVERIFY2(!started.aboutBox.isEmpty(),
             qPrintable(QStringLiteral("About box not reached ") + desktop.failure()));

    const QString question = waitForShown(desktop, started.program, MessageBoxTitle);
    QVERIFY2(!question.isEmpty(), "no question");
    QVERIFY(desktop.typeKeys(question, {QStringLiteral("Escape")}));
    QVERIFY(RealDesktop::waitUntil(
        [&] { return shownWindows(desktop, started.program, MessageBoxTitle).isEmpty(); }));

    QCOMPARE(readFile(settingsFile(desktop)), UserSettings);
    QCOMPARE(readFile(commonFolder(desktop) + QStringLiteral("/Vantiro.ini")), commonSettings);
    QCOMPARE(started.program->state(), QProcess::Running);
    exitAndStartAgain(desktop, started);
}

// With no common folder the switch makes one and moves the settings there
// before the individual folder goes; the next start reads them there.
void TestSettingsSwitchRealWindow::switchWithoutCommonFolderKeepsTheSettings()
{
    RealDesktop desktop;
    QVERIFY(writeUserSettings(settingsFolder(desktop), QStringLiteral("Vantiro.ini")));
    const Started started = startAndClickSwitch(desktop);
    QVERIFY2(!started.aboutBox.isEmpty(),
             qPrintable(QStringLiteral("About box not reached ") + desktop.failure()));

    const QString individual = desktop.configHome() + QStringLiteral("/Murenkai/Vantiro");
    QVERIFY2(RealDesktop::waitUntil([&] { return !QFileInfo::exists(individual); }),
             "the individual folder stayed");
    QCOMPARE(readFile(commonFolder(desktop) + QStringLiteral("/Vantiro.ini")), UserSettings);
    exitAndStartAgain(desktop, started);
    QVERIFY(!QFileInfo::exists(individual));
}

// A first start with no settings folder keeps the settings beside the
// executable. With no common folder and no default settings shipped, the
// switch to individual settings takes the settings in use along, so the next
// start, which reads the new individual folder, finds them.
void TestSettingsSwitchRealWindow::switchToIndividualCarriesTheSettingsInUse()
{
    RealDesktop desktop;
    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    const QString executable = programFolder.filePath(QStringLiteral("Vantiro"));
    QVERIFY(QFile::copy(QStringLiteral(VANTIRO_EXECUTABLE), executable));
    QVERIFY(writeUserSettings(programFolder.path(), QStringLiteral("Vantiro.ini")));
    const Started started = startAndClickSwitch(desktop, executable);
    QVERIFY2(!started.aboutBox.isEmpty(),
             qPrintable(QStringLiteral("About box not reached ") + desktop.failure()));

    const QString individual = desktop.configHome() + QStringLiteral("/Murenkai/Vantiro");
    QVERIFY2(RealDesktop::waitUntil([&] {
                 return readFile(individual + QStringLiteral("/Vantiro.ini")) == UserSettings;
             }),
             "the settings in use were not carried into the individual folder");
    QCOMPARE(readFile(individual + QStringLiteral("/$uQorv_Name.Txt")), UserFooterList);
    QVERIFY(shownWindows(desktop, started.program, MessageBoxTitle).isEmpty());
    exitAndStartAgain(desktop, started);
}

QTEST_GUILESS_MAIN(TestSettingsSwitchRealWindow)
#include "tst_switchkeepssettings.moc"
