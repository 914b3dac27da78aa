// The restart after a style or language change: the script, the order of its
// steps, what is written before it; the style, language and help actions.
#include "tst_qorvfmainfixture.h"

#include "RecordingProcessControl.h"

#include "about/About.h"
#include "droppanel/FPnl.h"
#include "main/HelpViewer.h"
#include "main/RestartScript.h"
#include "settings/ListFiles.h"
#include "settings/ProfileFile.h"

#include <QComboBox>
#include <QListWidget>
#include <QSystemTrayIcon>
#include <QtTest>

namespace {

// Stands in for the real help viewer: the help tests install it with setHelpViewer and then
// compare the recorded paths, so no help window is ever opened.
class RecordingHelpViewer : public HelpViewer
{
public:
    // Appends every requested path, so two calls would leave two entries and a test can tell one
    // call from several.
    void open(const QString &helpFile) override { opened << helpFile; }

    QStringList opened;
};

// The steps that RecordingProcessControl records for a full restart, in order: release, start the
// executable in the given settings folder, then exit. The restart, style and language tests
// compare against this list.
QStringList restarted(const MainWindowFixture &fixture, const QString &settingsFolder)
{
    return {QStringLiteral("release"),
            QStringLiteral("start %1 in %2").arg(fixture.executablePath(), settingsFolder),
            QStringLiteral("exit")};
}

// A footer list of two entries in the settings folder, so that a panel opened
// on the way has no advice to give about it.
void giveFooterList(const QString &settingsFolder, int langNum)
{
    // A failing QVERIFY here returns only from this helper, and the calling test goes on. The
    // languageSwitch rows show the name this save gets: language 0 gives $uQorv_Name.Txt, and 1 or
    // 2 give $uQorv_Name_ENU.Txt.
    QVERIFY(ListFiles::save(ListFiles::filePath(settingsFolder, ListFiles::Kind::Footer, langNum),
                            {QStringLiteral("yyyymmdd"), QStringLiteral("（なし）")}));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An unreadable file yields the marker text instead of empty bytes. A failed comparison then
    // says the file was missing rather than showing an empty result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The list files in the settings folder.
QStringList listFiles(const MainWindowFixture &fixture)
{
    // Only plain files whose names start with "$u", sorted by name. The expected lists can then be
    // fixed in order, and a folder placed to block a save is never counted.
    return QDir(fixture.settingsFolder())
        .entryList({QStringLiteral("$u*")}, QDir::Files, QDir::Name);
}

QString iniValue(const MainWindowFixture &fixture, const char *section, const char *key)
{
    return ProfileFile(fixture.iniPath())
        .ReadString(QLatin1String(section), QLatin1String(key), QStringLiteral("<none>"));
}

// Keeps only the Error records, so notices shown alongside an error do not change the result.
QStringList errors(const RecordingNotifier &notifier)
{
    QStringList out;
    for (const RecordingNotifier::Shown &s : notifier.shown) {
        if (s.kind == RecordingNotifier::Error)
            out << s.text;
    }
    return out;
}

// As the styleSwitch rows show, the Japanese style notice appears for language 0 and the English
// one for any other number.
const QString StyleNoticeJa =
    QStringLiteral("スタイル変更を有効にするためプログラムを再起動します");
const QString StyleNoticeEn =
    QStringLiteral("Restart the program for style changes to take effect");
// In the languageSwitch rows the notice is in the language other than the one chosen. For example,
// a language number of 2 with Lang1 shows the Japanese text.
const QString LanguageNoticeJa = QStringLiteral("言語変更を有効にするためプログラムを再起動します");
const QString LanguageNoticeEn =
    QStringLiteral("Restart the program for the language change to take effect");

} // namespace

// Each slot builds its own MainWindowFixture, so no settings folder, ini file or window is shared
// between rows or slots.
class TestRestart : public QObject
{
    Q_OBJECT

private slots:
    void script_data();
    void script();
    void restartSteps_data();
    void restartSteps();
    void styleSwitch_data();
    void styleSwitch();
    void languageSwitch_data();
    void languageSwitch();
    void refusedSettingsWriteKeepsTheProgramRunning_data();
    void refusedSettingsWriteKeepsTheProgramRunning();
    void refusedListSaveEndsTheLanguageSwitch();
    void helpFile_data();
    void helpFile();
    void aboutActionShowsAFreshBoxEachTime();
};

void TestRestart::script_data()
{
    // clang-format off
    QTest::addColumn<QString>("settingsFolder");
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("scriptPath");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("plain path") << "/home/u/.config/Murenkai/Vantiro" << "/opt/vantiro/Vantiro"
                                << "/home/u/.config/Murenkai/Vantiro/start.bat"
                                << QByteArray("@ECHO OFF\r\n\"/opt/vantiro/Vantiro\"\r\n");
    // A folder that already ends in a slash gets no second slash before start.bat.
    QTest::newRow("folder with its slash") << "/opt/vantiro/" << "/opt/vantiro/Vantiro" << "/opt/vantiro/start.bat"
                                           << QByteArray("@ECHO OFF\r\n\"/opt/vantiro/Vantiro\"\r\n");
    // The executable path is quoted so that its space stays inside one argument. The row expects
    // the path in the system's 8-bit encoding, with CRLF line ends.
    QTest::newRow("spaces and Japanese, system encoding")
        << "/tmp" << "/home/ユーザー/My Tools/Vantiro" << "/tmp/start.bat"
        << QByteArray("@ECHO OFF\r\n\"/home/\xE3\x83\xA6\xE3\x83\xBC\xE3\x82\xB6\xE3\x83\xBC/My Tools/Vantiro\"\r\n");
    // clang-format on
}

void TestRestart::script()
{
    QFETCH(QString, settingsFolder);
    QFETCH(QString, executable);
    QFETCH(QString, scriptPath);
    QFETCH(QByteArray, bytes);

    QCOMPARE(RestartScript::path(settingsFolder), scriptPath);
    QCOMPARE(RestartScript::contents(executable), bytes);
}

void TestRestart::restartSteps_data()
{
    // clang-format off
    QTest::addColumn<bool>("besideProgram"); // no settings folder: the settings live beside the executable
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<bool>("scriptBlocked"); // a folder stands where the script goes

    QTest::newRow("individual settings folder") << false << false << false;
    QTest::newRow("settings beside the program") << true << false << false;
    QTest::newRow("panel open: closed before the start") << false << true << false;
    QTest::newRow("script cannot be written: no start") << false << false << true;
    // clang-format on
}

void TestRestart::restartSteps()
{
    QFETCH(bool, besideProgram);
    QFETCH(bool, panelOpen);
    QFETCH(bool, scriptBlocked);

    MainWindowFixture fixture;
    // Without its settings folder the window must fall back to the executable's own folder, with a
    // trailing slash, and use the executable path plus ".ini" as its settings file.
    if (besideProgram)
        QVERIFY(QDir(fixture.settingsFolder()).removeRecursively());
    const QString folder = besideProgram
        ? QFileInfo(fixture.executablePath()).path() + QLatin1Char('/')
        : fixture.settingsFolder();
    const QString ini =
        besideProgram ? fixture.executablePath() + QStringLiteral(".ini") : fixture.iniPath();
    // Written before create() so that the window reads it when it starts.
    fixture.writeFile(ini, "[Condition]\nFldChkBx7=1\n");
    giveFooterList(folder, 0);
    auto w = fixture.create();
    RecordingProcessControl process;
    w->setProcessControl(&process);
    QCOMPARE(w->myAppDataPath(), folder);
    const QString script = RestartScript::path(folder);
    // A directory at the script path makes the script write fail. The restart must then only exit
    // and never start a new process.
    if (scriptBlocked)
        QVERIFY(QDir().mkpath(script));
    else
        fixture.writeFile(script, "an older, longer script left from another version\r\n");
    if (panelOpen)
        w->FDropWShowExecute();
    // Set as a style or language switch would set it before ARestart. This is the path on which
    // the exit-time write is skipped.
    w->ModeChgFlg = true;

    w->ARestart();

    // With a blocked script only "exit" is recorded. Otherwise the full release, start, exit order
    // is expected.
    QCOMPARE(process.steps, scriptBlocked ? QStringList({"exit"}) : restarted(fixture, folder));
    if (!scriptBlocked)
        QCOMPARE(readAll(script), RestartScript::contents(fixture.executablePath()));
    // Nothing of the exit-time write: no question, no settings.
    QCOMPARE(ProfileFile(ini).ReadString(QStringLiteral("FooterLR"), QStringLiteral("Footer1"),
                                         QStringLiteral("<none>")),
             QStringLiteral("<none>"));
    // Neither a blocked script nor an open panel may show anything to the user.
    QVERIFY(fixture.notifier.shown.isEmpty());
}

void TestRestart::styleSwitch_data()
{
    // clang-format off
    QTest::addColumn<int>("styleInUse");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("written");

    QTest::newRow("light") << 0 << 0 << "Theme1" << StyleNoticeJa << "1";
    QTest::newRow("dark, English texts") << 0 << 1 << "Theme2" << StyleNoticeEn << "2";
    QTest::newRow("other language number") << 0 << 2 << "Theme3" << StyleNoticeEn << "3";
    QTest::newRow("classic from dark") << 2 << 0 << "Theme4" << StyleNoticeJa << "4";
    QTest::newRow("back to the system style") << 4 << 0 << "Theme0" << StyleNoticeJa << "0";
    // Picking the style already in use still writes it and restarts; nothing compares the two
    // first.
    QTest::newRow("the style in use") << 1 << 0 << "Theme1" << StyleNoticeJa << "1";
    // clang-format on
}

void TestRestart::styleSwitch()
{
    QFETCH(int, styleInUse);
    QFETCH(int, langNum);
    QFETCH(QString, action);
    QFETCH(QString, notice);
    QFETCH(QString, written);

    MainWindowFixture fixture;
    fixture.writeIni(QStringLiteral("[Condition]\nTheme=%1\nLang=%2\nFldChkBx7=1\n")
                         .arg(styleInUse)
                         .arg(langNum)
                         .toUtf8());
    giveFooterList(fixture.settingsFolder(), langNum);
    auto w = fixture.create();
    RecordingProcessControl process;
    w->setProcessControl(&process);
    // After this, NormalFrm is checked, which lets the test assert that the switch clears it
    // again.
    w->NormalFrmExecute();
    // Notices from start-up are dropped so that only the action's own notice is compared.
    fixture.notifier.shown.clear();

    // Actions are looked up by object name, so the row's text must match the action's name
    // exactly.
    control<QAction>(*w, action.toLatin1().constData())->trigger();

    QCOMPARE(fixture.notifier.texts(), QStringList({notice}));
    // The new number is kept in memory and in the ini file at once, while the check mark below
    // stays on the old style.
    QCOMPARE(w->styleNum(), written.toInt());
    QCOMPARE(iniValue(fixture, "Condition", "Theme"), written);
    QVERIFY(!w->isVisible());
    QVERIFY(!checked(*w, "NormalFrm"));
    // The lists go with the settings, under the names of the language in use.
    QCOMPARE(listFiles(fixture),
             langNum == 0 ? QStringList({"$uFtr_Name.Txt", "$uQorv_Name.Txt"})
                          : QStringList({"$uFtr_Name_ENU.Txt", "$uQorv_Name_ENU.Txt"}));
    QCOMPARE(process.steps, restarted(fixture, fixture.settingsFolder()));
    // The check mark stays on the style that is shown until the restart.
    QVERIFY(checked(*w, QStringLiteral("Theme%1").arg(styleInUse).toLatin1().constData()));
}

void TestRestart::languageSwitch_data()
{
    // clang-format off
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("notice"); // empty: the action does nothing
    QTest::addColumn<QString>("stored"); // the language override's value
    QTest::addColumn<int>("langAfter");
    QTest::addColumn<QStringList>("lists"); // the list files afterwards, the footer list read at start included
    QTest::addColumn<QString>("footerList"); // where the footer list is saved
    QTest::addColumn<QString>("hint");

    const QStringList japaneseNames = {"$uFtr_Name.Txt", "$uQorv_Name.Txt"};
    const QStringList englishNames = {"$uFtr_Name_ENU.Txt", "$uQorv_Name_ENU.Txt"};
    const QString japaneseHint = QStringLiteral("ファイル名/ヴェルモラ");
    const QString englishHint = QStringLiteral("FileName/Velmora.");

    QTest::newRow("Japanese to English") << 0 << "Lang1" << LanguageNoticeJa << "ENU" << 1 << japaneseNames
                                         << "$uQorv_Name.Txt" << englishHint;
    QTest::newRow("English to Japanese") << 1 << "Lang0" << LanguageNoticeEn << "JPN" << 0 << englishNames
                                         << "$uQorv_Name_ENU.Txt" << japaneseHint;
    QTest::newRow("other number to Japanese") << 2 << "Lang0" << LanguageNoticeEn << "JPN" << 0 << englishNames
                                              << "$uQorv_Name_ENU.Txt" << japaneseHint;
    QTest::newRow("other number to English")
        << 2 << "Lang1" << LanguageNoticeJa << "ENU" << 1
        << QStringList({"$uFtr_Name.Txt", "$uQorv_Name.Txt", "$uQorv_Name_ENU.Txt"}) << "$uQorv_Name.Txt"
        << englishHint;
    QTest::newRow("Japanese already") << 0 << "Lang0" << QString() << "<none>" << 0
                                      << QStringList({"$uQorv_Name.Txt"}) << QString() << japaneseHint;
    QTest::newRow("English already") << 1 << "Lang1" << QString() << "<none>" << 1
                                     << QStringList({"$uQorv_Name_ENU.Txt"}) << QString() << japaneseHint;
    // clang-format on
}

void TestRestart::languageSwitch()
{
    QFETCH(int, langNum);
    QFETCH(QString, action);
    QFETCH(QString, notice);
    QFETCH(QString, stored);
    QFETCH(int, langAfter);
    QFETCH(QStringList, lists);
    QFETCH(QString, footerList);
    QFETCH(QString, hint);

    MainWindowFixture fixture;
    fixture.writeIni(QStringLiteral("[Condition]\nLang=%1\nFldChkBx7=1\n").arg(langNum).toUtf8());
    giveFooterList(fixture.settingsFolder(), langNum);
    auto w = fixture.create();
    RecordingProcessControl process;
    w->setProcessControl(&process);
    w->NormalFrmExecute();
    // With the ini file gone, the rows that do nothing can prove that no settings were written.
    QFile::remove(fixture.iniPath());
    // An entry added at run time must appear in the saved footer list, after the two entries from
    // the file.
    control<QListWidget>(*w, "ListBox1")->addItem(QStringLiteral("hhnn"));
    fixture.notifier.shown.clear();

    control<QAction>(*w, action.toLatin1().constData())->trigger();

    QCOMPARE(fixture.notifier.texts(), notice.isEmpty() ? QStringList() : QStringList({notice}));
    QCOMPARE(ProfileFile(fixture.languageStore())
                 .ReadString(QStringLiteral("Locales"), fixture.executablePath(),
                             QStringLiteral("<none>")),
             stored);
    QCOMPARE(w->langNum(), langAfter);
    QCOMPARE(listFiles(fixture), lists);
    QCOMPARE(w->trayIcon()->toolTip(), hint);
    // Choosing the language already in use shows nothing, writes nothing, keeps the window visible
    // and stops here.
    if (notice.isEmpty()) {
        QVERIFY(process.steps.isEmpty());
        QVERIFY(w->isVisible());
        QVERIFY(!QFile::exists(fixture.iniPath()));
        return;
    }
    // The footer list is saved under the name of the language being left. For example, going from
    // Japanese to English saves $uQorv_Name.Txt.
    QCOMPARE(ListFiles::load(fixture.inSettings(footerList)).entries,
             QStringList({"yyyymmdd", "（なし）", "hhnn"}));
    QVERIFY(w->LangChg);
    QVERIFY(!w->isVisible());
    QCOMPARE(iniValue(fixture, "Condition", "Lang"), QString::number(langAfter));
    // The restart uses the same settings folder whichever language comes next.
    QCOMPARE(process.steps, restarted(fixture, fixture.settingsFolder()));
}

void TestRestart::refusedSettingsWriteKeepsTheProgramRunning_data()
{
    // clang-format off
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("lists");

    QTest::newRow("style") << "Theme2" << QStringList({"$uQorv_Name.Txt"});
    QTest::newRow("language") << "Lang1" << QStringList({"$uFtr_Name.Txt", "$uQorv_Name.Txt"});
    // clang-format on
}

void TestRestart::refusedSettingsWriteKeepsTheProgramRunning()
{
    QFETCH(QString, action);
    QFETCH(QStringList, lists);

    MainWindowFixture fixture;
    fixture.writeIni("[Condition]\nFldChkBx7=1\n");
    giveFooterList(fixture.settingsFolder(), 0);
    auto w = fixture.create();
    RecordingProcessControl process;
    w->setProcessControl(&process);
    w->NormalFrmExecute();
    // A text to add that no settings file can hold: the settings write fails.
    control<QComboBox>(*w, "FtCmbBx2")->setEditText(QStringLiteral("_a\nb"));
    fixture.notifier.shown.clear();

    control<QAction>(*w, action.toLatin1().constData())->trigger();

    // Only the error is compared. The notice that goes with the switch may show or not without
    // changing the result.
    QCOMPARE(errors(fixture.notifier),
             QStringList({fixture.iniPath() + QStringLiteral(" に書き込めません")}));
    // A refused write still hides the window, clears NormalFrm and leaves ModeChgFlg set, but no
    // restart step is recorded.
    QVERIFY(process.steps.isEmpty());
    QVERIFY(!w->isVisible());
    QVERIFY(!checked(*w, "NormalFrm"));
    QVERIFY(w->ModeChgFlg);
    // A language switch has also written $uFtr_Name.Txt before the refusal, while a style switch
    // writes only the footer list.
    QCOMPARE(listFiles(fixture), lists);
}

// The new language is already stored when a list refuses its save: the next
// start uses it, but this run neither hides its window nor restarts.
void TestRestart::refusedListSaveEndsTheLanguageSwitch()
{
    MainWindowFixture fixture;
    fixture.writeIni("[Condition]\nFldChkBx7=1\n");
    auto w = fixture.create();
    RecordingProcessControl process;
    w->setProcessControl(&process);
    w->NormalFrmExecute();
    const QString footerList = fixture.inSettings(QStringLiteral("$uQorv_Name.Txt"));
    // A directory at the footer list's path makes its save fail.
    QVERIFY(QDir().mkpath(footerList));
    fixture.notifier.shown.clear();

    control<QAction>(*w, "Lang1")->trigger();

    // The language notice comes first and the save error second.
    QCOMPARE(fixture.notifier.texts(),
             QStringList({LanguageNoticeJa, footerList + QStringLiteral(" に書き込めません")}));
    QVERIFY(w->LangChg);
    QCOMPARE(w->langNum(), 1);
    QCOMPARE(ProfileFile(fixture.languageStore())
                 .ReadString(QStringLiteral("Locales"), fixture.executablePath(), QString()),
             QStringLiteral("ENU"));
    // With the footer list refused, no $uFtr_Name.Txt is written.
    QVERIFY(!QFile::exists(fixture.inSettings(QStringLiteral("$uFtr_Name.Txt"))));
    // The tray hint stays Japanese, although langNum already reports English.
    QCOMPARE(w->trayIcon()->toolTip(), QStringLiteral("ファイル名/ヴェルモラ"));
    QVERIFY(w->isVisible());
    QVERIFY(checked(*w, "NormalFrm"));
    QVERIFY(process.steps.isEmpty());
}

void TestRestart::helpFile_data()
{
    // clang-format off
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");

    QTest::newRow("contents, Japanese") << 0 << "Hcontents" << "VantiroHlp.chm";
    QTest::newRow("keywords, Japanese") << 0 << "Action1" << "VantiroHlp.chm";
    QTest::newRow("contents, English") << 1 << "Hcontents" << "VantiroHlp_ENU.chm";
    QTest::newRow("keywords, English") << 1 << "Action1" << "VantiroHlp_ENU.chm";
    // Any language number other than 1 opens the Japanese help file.
    QTest::newRow("other language number: the Japanese file") << 2 << "Hcontents" << "VantiroHlp.chm";
    // clang-format on
}

void TestRestart::helpFile()
{
    QFETCH(int, langNum);
    QFETCH(QString, action);
    QFETCH(QString, file);

    MainWindowFixture fixture;
    fixture.writeIni(QStringLiteral("[Condition]\nLang=%1\n").arg(langNum).toUtf8());
    auto w = fixture.create();
    RecordingHelpViewer viewer;
    w->setHelpViewer(&viewer);

    control<QAction>(*w, action.toLatin1().constData())->trigger();

    // The help file is looked for beside the executable, not in the settings folder. Each trigger
    // opens it once.
    QCOMPARE(viewer.opened,
             QStringList({QFileInfo(fixture.executablePath()).path() + QLatin1Char('/') + file}));
    QVERIFY(fixture.notifier.shown.isEmpty());
}

void TestRestart::aboutActionShowsAFreshBoxEachTime()
{
    MainWindowFixture fixture;
    auto w = fixture.create();
    QAction *about = w->findChild<QAction *>(QStringLiteral("About"));
    QVERIFY(about);

    QList<TAboutBox *> shown;
    for (int round = 0; round < 2; ++round) {
        // The zero-delay timer fires inside the modal loop that trigger() starts. It records the
        // global AboutBox, checks that it is modal and closes it so that trigger() can return.
        QTimer::singleShot(0, w.get(), [&] {
            shown << AboutBox;
            if (AboutBox) {
                QVERIFY(AboutBox->isModal());
                AboutBox->close();
            }
        });
        about->trigger();
        // Once the box is closed the global must be null again, so the next trigger has to create
        // a new box.
        QCOMPARE(AboutBox, nullptr);
    }
    QCOMPARE(shown.size(), 2);
    // Both rounds saw a box, so the action works again after its first box has gone.
    QVERIFY(shown[0] && shown[1]);
    QVERIFY(fixture.notifier.shown.isEmpty());
}

// QTEST_MAIN supplies main(), which creates the application and runs every slot of TestRestart.
QTEST_MAIN(TestRestart)
#include "tst_restart.moc"
