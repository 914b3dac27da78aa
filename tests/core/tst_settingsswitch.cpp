/*
 * Tests SettingsSwitch, which moves the program's settings between the per-user folder and the
 * common folder. Each test builds real folders under a temporary tree and points XDG_CONFIG_HOME
 * and XDG_CONFIG_DIRS at its user and system parts. The switch gets a FakeAboutHost holding the
 * current paths, language, flag and restart count, plus a file system, either the real one or a
 * FaultyFileSystem that fails chosen calls. It also gets a RecordingNotifier that gives scripted
 * answers and records every box. ChkConfigMode runs first to decide the offer, Button1Click then
 * acts on it, and the test checks files, host paths, flag, restarts, boxes and caption.
 */
#include "about/core/SettingsSwitch.h"

#include "FaultyFileSystem.h"
#include "RecordingNotifier.h"
#include "tst_settingsswitch_fakehost.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A delete that answers "done" but passes over everything, as a delete does
// with entries it cannot remove.
class PassingOverFileSystem : public FaultyFileSystem
{
public:
    // Reports Done while removing nothing, so only a check that the folder is really gone can show
    // the switch the delete did not happen.
    TreeDelete deleteTree(const QString &) override { return TreeDelete::Done; }
};

using Files = QMap<QString, QByteArray>; // top-level file name -> contents

// Failure each row of switchToCommonFailures injects; CommonWriteProtected is set on the real file
// rather than through the file system.
enum class Fault {
    CopyFails,
    CommonWriteProtected,
    CommonNotCreated,
    RenameRefused,
    DeleteRefused,
    DeletePassesOver
};

// Turns a data row's bool into the notifier's scripted answer.
Notifier::Answer yesOrNo(bool yes)
{
    return yes ? Notifier::Answer::Yes : Notifier::Answer::No;
}

} // namespace

// Both types serve as QTest data columns.
Q_DECLARE_METATYPE(Files)
Q_DECLARE_METATYPE(Fault)

class TestSettingsSwitch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offerFollowsIndividualFolder();
    void switchToIndividual_data();
    void switchToIndividual();
    void switchToIndividualKeepsFilesAlreadyThere_data();
    void switchToIndividualKeepsFilesAlreadyThere();
    void switchToIndividualWithoutFolderChangesNothing();
    void switchToCommon_data();
    void switchToCommon();
    void switchToCommonFailures_data();
    void switchToCommonFailures();
    void failedRestartIsSwallowed();
    void closedQuestionChangesNothing_data();
    void closedQuestionChangesNothing();

private:
    QString under(const QString &relative) const
    {
        return m_dir->path() + QLatin1Char('/') + relative;
    }
    // The individual folder lies under XDG_CONFIG_HOME and the common one under XDG_CONFIG_DIRS,
    // as init sets them.
    QString individual() const { return under(QStringLiteral("user/Murenkai/Vantiro")); }
    QString common() const { return under(QStringLiteral("system/Murenkai/Vantiro")); }
    QString config() const { return under(QStringLiteral("program/Config")); }
    // Ends with a slash, the form a program folder takes; config, the defaults folder, sits inside
    // it.
    QString programFolder() const { return under(QStringLiteral("program/")); }
    static void fill(const QString &folder, const Files &files);
    // The settings file and two list files of the settings in use.
    static Files inUse()
    {
        return {{QStringLiteral("Vantiro.ini"), "in use"},
                {QStringLiteral("$uQorv_Name.Txt"), "footer list"},
                {QStringLiteral("$uFtrBk_Name_ENU.Txt"), "adding list"}};
    }
    void useProgramFolder();
    static Files filesIn(const QString &folder);
    // A sub-folder that no switch copies.
    static void addSubFolder(const QString &folder);

    // Recreated in init, so no files carry over between test functions.
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeAboutHost m_host;
    RecordingNotifier m_notifier;
};

void TestSettingsSwitch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (const char *folder : {"user", "system", "program"})
        QVERIFY(QDir(m_dir->path()).mkdir(QString::fromLatin1(folder)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(under(QStringLiteral("user"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(under(QStringLiteral("system"))));

    // The "/before" paths match no folder in the tree, so finding them unchanged after a click
    // shows the host was not moved.
    m_host = FakeAboutHost();
    m_host.ExePath = under(QStringLiteral("program/Vantiro"));
    m_host.MyAppDataPath = QStringLiteral("/before");
    m_host.IniFilePath = QStringLiteral("/before/Vantiro.ini");
    // Clears both the scripted answers and the recorded boxes.
    m_notifier = RecordingNotifier();
}

void TestSettingsSwitch::cleanup()
{
    // HOME is left alone, since init here never sets it.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CONFIG_DIRS");
}

// Writes each file at the top of folder, making folder and its parents first.
void TestSettingsSwitch::fill(const QString &folder, const Files &files)
{
    QVERIFY(QDir().mkpath(folder));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(folder + QLatin1Char('/') + it.key());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
}

// Reads only top-level files, hidden ones included, so a copied sub-folder must be checked on its
// own; a file that cannot be opened is left out of the map.
Files TestSettingsSwitch::filesIn(const QString &folder)
{
    Files files;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        QFile file(folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

void TestSettingsSwitch::addSubFolder(const QString &folder)
{
    // Gives the folder a nested file that every switch must leave behind.
    fill(folder + QStringLiteral("/sub"), {{QStringLiteral("inner.ini"), "inner"}});
}

// The offer depends on whether the individual folder exists. Checked before it exists, the switch
// offers individual; checked again after the folder is made, the same switch offers common.
void TestSettingsSwitch::offerFollowsIndividualFolder()
{
    FileSystem fs;
    SettingsSwitch sw(m_host, fs, m_notifier);
    // No offer is decided until ChkConfigMode runs.
    QCOMPARE(sw.CNum(), int(SettingsSwitch::NotChecked));

    sw.ChkConfigMode();
    QCOMPARE(sw.CMyAppDataPath(), individual());
    QCOMPARE(sw.CNum(), int(SettingsSwitch::OfferIndividual));
    QCOMPARE(sw.caption(), QStringLiteral("個別設定にする"));

    QVERIFY(QDir().mkpath(individual()));
    sw.ChkConfigMode();
    QCOMPARE(sw.CNum(), int(SettingsSwitch::OfferCommon));
    QCOMPARE(sw.caption(), QStringLiteral("共通設定にする"));
}

// Common folder: {"Vantiro.ini": "common", ".hidden": "h"}; "Config": {"Vantiro.ini": "default"}.
void TestSettingsSwitch::switchToIndividual_data()
{
    // clang-format off
    QTest::addColumn<bool>("commonExists");
    QTest::addColumn<int>("configFiles"); // -1 no folder, 0 empty, 1 filled
    QTest::addColumn<int>("langNum");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<Files>("expectedFiles");
    QTest::addColumn<bool>("switched");

    const QString japanese = QStringLiteral("共通設定からコピーしますか？「No」のときは初期設定になります");
    const Files fromCommon{{QStringLiteral("Vantiro.ini"), "common"}, {QStringLiteral(".hidden"), "h"}};
    const Files fromConfig{{QStringLiteral("Vantiro.ini"), "default"}};

    // Yes copies the common folder's top-level files, the hidden one too; No takes the defaults
    // from Config instead.
    QTest::newRow("common copied on Yes") << true << 1 << 0 << true << japanese << fromCommon << true;
    QTest::newRow("defaults copied on No") << true << 1 << 0 << false << japanese << fromConfig << true;
    QTest::newRow("English question")
        << true << 1 << 1 << true
        << QStringLiteral("Copy from common settings? If [No], the default setting will be used.") << fromCommon << true;
    // Without a common folder there is nothing to copy from it, so no question is asked and the
    // defaults are used.
    QTest::newRow("no common folder: defaults without a question") << false << 1 << 0 << true << QString() << fromConfig << true;
    QTest::newRow("empty defaults folder") << false << 0 << 0 << true << QString() << Files() << true;
    // With neither a common nor a defaults folder, the settings file and the two list files in use
    // are carried along, and the program's other files in the same folder are not.
    QTest::newRow("no defaults folder: the settings in use go along")
        << false << -1 << 0 << true << QString() << inUse() << true;
    // No with nothing to fall back on: the folder is still made but stays empty, and the host is
    // not moved.
    QTest::newRow("No with no defaults folder") << true << -1 << 0 << false << japanese << Files() << false;
    // clang-format on
}

// Settings kept beside the executable: the settings file and the list files
// among the program's other files.
void TestSettingsSwitch::useProgramFolder()
{
    Files files = inUse();
    files.insert(QStringLiteral("Vantiro"), "executable");
    files.insert(QStringLiteral("notes.txt"), "not a setting");
    fill(programFolder(), files);
    m_host.MyAppDataPath = programFolder();
    m_host.IniFilePath = programFolder() + QStringLiteral("Vantiro.ini");
}

void TestSettingsSwitch::switchToIndividual()
{
    QFETCH(bool, commonExists);
    QFETCH(int, configFiles);
    QFETCH(int, langNum);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QFETCH(Files, expectedFiles);
    QFETCH(bool, switched);

    const Files commonFiles{{QStringLiteral("Vantiro.ini"), "common"},
                            {QStringLiteral(".hidden"), "h"}};
    if (commonExists) {
        fill(common(), commonFiles);
        addSubFolder(common());
    }
    if (configFiles >= 0)
        fill(config(), configFiles ? Files{{QStringLiteral("Vantiro.ini"), "default"}} : Files());
    // The settings in use always sit in the program folder here; only the row with neither a
    // common nor a defaults folder copies them.
    useProgramFolder();
    m_host.LangNum = langNum;
    // One scripted answer, left unused in rows that ask no question.
    m_notifier.answers = {yesOrNo(answer)};

    FileSystem fs;
    SettingsSwitch sw(m_host, fs, m_notifier);
    sw.ChkConfigMode();
    sw.Button1Click();

    if (question.isEmpty()) {
        QVERIFY(m_notifier.shown.isEmpty());
    } else {
        QCOMPARE(m_notifier.shown.size(), 1);
        QCOMPARE(m_notifier.shown[0].kind, RecordingNotifier::Question);
        QCOMPARE(m_notifier.shown[0].text, question);
        // The question for switching to individual defaults to No, unlike the one for switching to
        // common.
        QVERIFY(!m_notifier.shown[0].defaultYes);
    }
    // The folder is created in every case; only its top-level files are copied.
    QVERIFY(QDir(individual()).exists());
    QCOMPARE(filesIn(individual()), expectedFiles);
    QVERIFY(!QDir(individual() + QStringLiteral("/sub")).exists());
    // The source is only read.
    if (commonExists)
        QCOMPARE(filesIn(common()), commonFiles);

    if (switched) {
        QCOMPARE(m_host.MyAppDataPath, individual());
        QCOMPARE(m_host.IniFilePath, individual() + QStringLiteral("/Vantiro.ini"));
    } else {
        QCOMPARE(m_host.MyAppDataPath, programFolder());
        QCOMPARE(m_host.IniFilePath, programFolder() + QStringLiteral("Vantiro.ini"));
    }
    // Switching to individual never restarts the program.
    QCOMPARE(m_host.restarts, 0);
    // The individual folder exists after every row, even when the host was not moved, so the box
    // now offers common.
    QCOMPARE(sw.caption(), QStringLiteral("共通設定にする"));
}

void TestSettingsSwitch::switchToIndividualKeepsFilesAlreadyThere_data()
{
    // clang-format off
    QTest::addColumn<bool>("commonExists");
    QTest::addColumn<Files>("expectedFiles");

    // In this row the common folder gives the settings file "common" and a list. The folder
    // already holds the settings file "newer", which stays, so only the list is copied in.
    QTest::newRow("copied from the common settings")
        << true << Files{{QStringLiteral("Vantiro.ini"), "newer"}, {QStringLiteral("$uQorv_Name.Txt"), "list"}};
    QTest::newRow("the settings in use carried along")
        << false << Files{{QStringLiteral("Vantiro.ini"), "newer"}, {QStringLiteral("$uQorv_Name.Txt"), "footer list"},
                          {QStringLiteral("$uFtrBk_Name_ENU.Txt"), "adding list"}};
    // clang-format on
}

// The folder may appear between the box's check and the click; what is
// already in it is newer than the copy's source and stays.
void TestSettingsSwitch::switchToIndividualKeepsFilesAlreadyThere()
{
    QFETCH(bool, commonExists);
    if (commonExists) {
        fill(common(),
             {{QStringLiteral("Vantiro.ini"), "common"},
              {QStringLiteral("$uQorv_Name.Txt"), "list"}});
    } else {
        useProgramFolder();
    }
    FileSystem fs;
    SettingsSwitch sw(m_host, fs, m_notifier);
    sw.ChkConfigMode();
    // Made after ChkConfigMode found no folder, so the click still switches to individual, now
    // into a folder that is not empty.
    fill(individual(), {{QStringLiteral("Vantiro.ini"), "newer"}});
    // Set after the switch is built, so the answer is read only at the click.
    m_notifier.answers = {Notifier::Answer::Yes};

    sw.Button1Click();

    QTEST(filesIn(individual()), "expectedFiles");
    QCOMPARE(m_host.MyAppDataPath, individual());
}

void TestSettingsSwitch::switchToIndividualWithoutFolderChangesNothing()
{
    fill(config(), {{QStringLiteral("Vantiro.ini"), "default"}});
    FaultyFileSystem fs;
    // With no path given, every attempt to make a folder fails.
    fs.failOn(FaultyFileSystem::ForceDirectories);
    SettingsSwitch sw(m_host, fs, m_notifier);
    sw.ChkConfigMode();

    sw.Button1Click();

    // The folder failure comes before the question, so nothing is asked or copied, and the host
    // and caption stay as they were.
    QVERIFY(m_notifier.shown.isEmpty());
    QVERIFY(!QDir(individual()).exists());
    QCOMPARE(fs.count(FaultyFileSystem::CopyFile), 0);
    QCOMPARE(m_host.MyAppDataPath, QStringLiteral("/before"));
    QCOMPARE(sw.caption(), QStringLiteral("個別設定にする"));
}

// Individual folder: {"Vantiro.ini": "mine", "$uQorv_Name.Txt": "my list"} and a sub-folder;
// common folder: {"Vantiro.ini": "common", "other.txt": "other"}.
void TestSettingsSwitch::switchToCommon_data()
{
    // clang-format off
    QTest::addColumn<bool>("commonExists");
    QTest::addColumn<bool>("flagBefore");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<Files>("expectedCommon");
    QTest::addColumn<QString>("expectedFolder"); // relative to the test folder
    QTest::addColumn<bool>("expectedFlag");
    QTest::addColumn<QString>("restartNotice"); // empty: no restart

    const QString japanese = QStringLiteral("現在の設定を共通設定にコピーしますか？「No」のときは、すでにある共通設定になります");
    const QString english = QStringLiteral("Do you want to copy the current settings to common settings? If [No], the existing common settings will be used.");
    const Files commonBefore{{QStringLiteral("Vantiro.ini"), "common"}, {QStringLiteral("other.txt"), "other"}};
    // Files from the individual folder replace same-named ones in the common folder; other.txt,
    // which has no counterpart, stays.
    const Files merged{{QStringLiteral("Vantiro.ini"), "mine"},
                       {QStringLiteral("$uQorv_Name.Txt"), "my list"},
                       {QStringLiteral("other.txt"), "other"}};
    const QString commonFolder = QStringLiteral("system/Murenkai/Vantiro");

    QTest::newRow("Yes: current settings go into the common folder")
        << true << true << 0 << true << japanese << merged << commonFolder << true << QString();
    // With flagBefore false, Yes still leaves the flag set.
    QTest::newRow("Yes clears no restart left from before")
        << true << false << 0 << true << japanese << merged << commonFolder << true << QString();
    // No keeps the common folder as it was and moves the host there with the flag cleared, then
    // restarts after a notice.
    QTest::newRow("No: existing common settings after a restart")
        << true << true << 0 << false << japanese << commonBefore << commonFolder << false
        << QStringLiteral("プログラムを再起動します");
    QTest::newRow("No in English")
        << true << true << 1 << false << english << commonBefore << commonFolder << false
        << QStringLiteral("restart the program");
    // The only copy of the settings never goes: a missing common folder is
    // made and filled first, as Yes does it.
    const Files mine{{QStringLiteral("Vantiro.ini"), "mine"}, {QStringLiteral("$uQorv_Name.Txt"), "my list"}};
    // The two rows differ only in the flag before, and both end the same.
    QTest::newRow("no common folder: made and filled, no question")
        << false << true << 0 << true << QString() << mine << commonFolder << true << QString();
    QTest::newRow("no common folder: the exit-time write goes there")
        << false << false << 0 << true << QString() << mine << commonFolder << true << QString();
    // clang-format on
}

void TestSettingsSwitch::switchToCommon()
{
    QFETCH(bool, commonExists);
    QFETCH(bool, flagBefore);
    QFETCH(int, langNum);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QFETCH(Files, expectedCommon);
    QFETCH(QString, expectedFolder);
    QFETCH(bool, expectedFlag);
    QFETCH(QString, restartNotice);

    fill(individual(),
         {{QStringLiteral("Vantiro.ini"), "mine"}, {QStringLiteral("$uQorv_Name.Txt"), "my list"}});
    addSubFolder(individual());
    if (commonExists)
        fill(common(),
             {{QStringLiteral("Vantiro.ini"), "common"}, {QStringLiteral("other.txt"), "other"}});
    m_host.LangNum = langNum;
    m_host.common_ConfigFlg = flagBefore;
    m_notifier.answers = {yesOrNo(answer)};

    FileSystem fs;
    SettingsSwitch sw(m_host, fs, m_notifier);
    sw.ChkConfigMode();
    sw.Button1Click();

    // The question, defaulting to Yes, comes before the restart notice, and both must appear in
    // this order.
    QList<RecordingNotifier::Shown> expectedBoxes;
    if (!question.isEmpty())
        expectedBoxes.append({RecordingNotifier::Question, question, true});
    if (!restartNotice.isEmpty())
        expectedBoxes.append({RecordingNotifier::Notice, restartNotice, false});
    QCOMPARE(m_notifier.shown.size(), expectedBoxes.size());
    for (int i = 0; i < expectedBoxes.size(); ++i) {
        QCOMPARE(m_notifier.shown[i].kind, expectedBoxes[i].kind);
        QCOMPARE(m_notifier.shown[i].text, expectedBoxes[i].text);
        QCOMPARE(m_notifier.shown[i].defaultYes, expectedBoxes[i].defaultYes);
    }

    // The individual folder goes in every row, its sub-folder with it.
    QVERIFY(!QDir(individual()).exists());
    // Nothing is left beside it either.
    QCOMPARE(QDir(under(QStringLiteral("user/Murenkai")))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    QCOMPARE(filesIn(common()), expectedCommon);
    // The sub-folder is not copied into the common folder either.
    QVERIFY(!QDir(common() + QStringLiteral("/sub")).exists());
    QCOMPARE(m_host.MyAppDataPath, under(expectedFolder));
    QCOMPARE(m_host.IniFilePath, under(expectedFolder) + QStringLiteral("/Vantiro.ini"));
    QCOMPARE(m_host.common_ConfigFlg, expectedFlag);
    // A restart happens exactly when the notice is shown.
    QCOMPARE(m_host.restarts, restartNotice.isEmpty() ? 0 : 1);
    QCOMPARE(sw.caption(), QStringLiteral("個別設定にする"));
}

void TestSettingsSwitch::switchToCommonFailures_data()
{
    // clang-format off
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("commonExists");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("boxKind");
    QTest::addColumn<QString>("boxText"); // %1: the common folder

    // Box kinds are stored as int so they fit one column.
    const int error = RecordingNotifier::Error;
    const int notice = RecordingNotifier::Notice;
    const QString leftBehind = QStringLiteral("フォルダーが残されています");
    const QString notCopied = QStringLiteral("設定を共通設定フォルダーにコピーできません。個別設定はそのままです。\r\n%1");
    // Only the copy of the list file fails, so the switch stops partway through copying.
    QTest::newRow("copy into the common folder fails: said, naming the folder")
        << Fault::CopyFails << true << 0 << true << notice << notCopied;
    QTest::newRow("copy fails, English") << Fault::CopyFails << true << 1 << true << notice
        << QStringLiteral("The settings could not be copied to the common settings folder. The individual settings are kept.\r\n%1");
    // A file someone write-protected in the common folder is not replaced,
    // even when the program runs as root.
    QTest::newRow("write-protected settings file in the common folder")
        << Fault::CommonWriteProtected << true << 0 << true << notice << notCopied;
    // ForceDirectories fails for the common folder only.
    QTest::newRow("no common folder and none can be made")
        << Fault::CommonNotCreated << false << 0 << true << notice << notCopied;
    QTest::newRow("no common folder, copy fails") << Fault::CopyFails << false << 0 << true << notice << notCopied;
    // Moving the individual folder aside fails, so nothing is removed.
    QTest::newRow("folder cannot be renamed aside") << Fault::RenameRefused << true << 0 << true << error << leftBehind;
    QTest::newRow("delete refused after Yes") << Fault::DeleteRefused << true << 0 << true << error << leftBehind;
    QTest::newRow("delete refused after No: no restart")
        << Fault::DeleteRefused << true << 0 << false << error << leftBehind;
    QTest::newRow("delete refused, English")
        << Fault::DeleteRefused << true << 1 << true << error << QStringLiteral("folder left behind");
    // The delete claims success while the folder remains, and the switch must still report it left
    // behind.
    QTest::newRow("delete passes over the folder") << Fault::DeletePassesOver << true << 0 << true << error << leftBehind;
    QTest::newRow("delete passes over, no common folder")
        << Fault::DeletePassesOver << false << 0 << true << error << leftBehind;
    // clang-format on
}

// Every failure leaves the individual folder whole where it was, the
// settings window where it was, and no restart.
void TestSettingsSwitch::switchToCommonFailures()
{
    QFETCH(Fault, fault);
    QFETCH(bool, commonExists);
    QFETCH(int, langNum);
    QFETCH(bool, answer);
    QFETCH(int, boxKind);
    QFETCH(QString, boxText);

    const Files mine{{QStringLiteral("Vantiro.ini"), "mine"},
                     {QStringLiteral("$uQorv_Name.Txt"), "my list"}};
    fill(individual(), mine);
    if (commonExists)
        fill(common(), {{QStringLiteral("Vantiro.ini"), "common"}});
    m_host.LangNum = langNum;
    m_notifier.answers = {yesOrNo(answer)};

    // DeletePassesOver swaps in the subclass; each other fault configures the base
    // FaultyFileSystem in the switch below.
    std::unique_ptr<FaultyFileSystem> fs = fault == Fault::DeletePassesOver
        ? std::make_unique<PassingOverFileSystem>()
        : std::make_unique<FaultyFileSystem>();
    switch (fault) {
    case Fault::CopyFails:
        fs->failOn(FaultyFileSystem::CopyFile, individual() + QStringLiteral("/$uQorv_Name.Txt"));
        break;
    case Fault::CommonWriteProtected:
        QVERIFY(QFile::setPermissions(common() + QStringLiteral("/Vantiro.ini"),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        break;
    case Fault::CommonNotCreated:
        fs->failOn(FaultyFileSystem::ForceDirectories, common());
        break;
    case Fault::RenameRefused:
        fs->failOn(FaultyFileSystem::MoveNoReplace, individual());
        break;
    case Fault::DeleteRefused:
        fs->failOn(FaultyFileSystem::DeleteTree);
        break;
    case Fault::DeletePassesOver:
        break;
    }

    SettingsSwitch sw(m_host, *fs, m_notifier);
    sw.ChkConfigMode();
    sw.Button1Click();

    // The individual files are unchanged after every failure.
    QCOMPARE(filesIn(individual()), mine);
    // The maker folder holds only the original folder, so no renamed copy sits next to it, even
    // when the rename or the delete was the failing step.
    QCOMPARE(QDir(under(QStringLiteral("user/Murenkai")))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("Vantiro")});
    QCOMPARE(m_host.MyAppDataPath, QStringLiteral("/before"));
    QCOMPARE(m_host.IniFilePath, QStringLiteral("/before/Vantiro.ini"));
    // The flag stays as the host began, since this test never sets it.
    QVERIFY(m_host.common_ConfigFlg);
    QCOMPARE(m_host.restarts, 0);
    // value() gives a default Shown when no box was recorded, where index -1 would be out of
    // range; the count is checked on the next line.
    const RecordingNotifier::Shown last = m_notifier.shown.value(m_notifier.shown.size() - 1);
    // With a common folder the question comes first and the failure box second; without one, no
    // question is asked.
    QCOMPARE(m_notifier.shown.size(), commonExists ? 2 : 1);
    QCOMPARE(int(last.kind), boxKind);
    // Only texts holding %1 name the common folder.
    QCOMPARE(last.text, boxText.contains(QLatin1String("%1")) ? boxText.arg(common()) : boxText);
    // The box goes on offering the switch.
    QCOMPARE(sw.caption(), QStringLiteral("共通設定にする"));
}

// The restart itself throws, and the test passes only if Button1Click lets no exception out after
// trying the restart once.
void TestSettingsSwitch::failedRestartIsSwallowed()
{
    fill(individual(), {{QStringLiteral("Vantiro.ini"), "mine"}});
    fill(common(), {{QStringLiteral("Vantiro.ini"), "common"}});
    m_host.restartThrows = true;
    m_notifier.answers = {Notifier::Answer::No};
    FileSystem fs;
    SettingsSwitch sw(m_host, fs, m_notifier);
    sw.ChkConfigMode();

    sw.Button1Click();

    QCOMPARE(m_host.restarts, 1);
    // After the switch to common the individual folder is gone, so the offer is to switch to
    // individual again.
    QCOMPARE(sw.CNum(), int(SettingsSwitch::OfferIndividual));
}

void TestSettingsSwitch::closedQuestionChangesNothing_data()
{
    // clang-format off
    QTest::addColumn<bool>("individualExists");
    QTest::addColumn<QString>("question");

    // In this row the check offers individual, then the folder is made before the click, and the
    // question asked still belongs to the checked offer.
    QTest::newRow("copy from the common settings?")
        << false << QStringLiteral("共通設定からコピーしますか？「No」のときは初期設定になります");
    QTest::newRow("copy the current settings to the common settings?")
        << true << QStringLiteral("現在の設定を共通設定にコピーしますか？「No」のときは、すでにある共通設定になります");
    // clang-format on
}

void TestSettingsSwitch::closedQuestionChangesNothing()
{
    QFETCH(bool, individualExists);
    QFETCH(QString, question);

    const Files mine{{QStringLiteral("Vantiro.ini"), "mine"}};
    const Files commonFiles{{QStringLiteral("Vantiro.ini"), "common"}};
    if (individualExists)
        fill(individual(), mine);
    fill(common(), commonFiles);
    fill(config(), {{QStringLiteral("Vantiro.ini"), "default"}});
    // A notifier of its own whose only answer is NoAnswer.
    RecordingNotifier notifier;
    notifier.answers = {Notifier::Answer::NoAnswer};

    FileSystem fs;
    SettingsSwitch sw(m_host, fs, notifier);
    sw.ChkConfigMode();
    // Offer recorded by the check, compared again after the click.
    const int offer = sw.CNum();
    // Whatever the folder looks like now, the closed question leaves the
    // offer as the last check found it.
    if (individualExists)
        QVERIFY(QDir(individual()).removeRecursively());
    else
        QVERIFY(QDir().mkpath(individual()));

    sw.Button1Click();

    // Only the question appears among the recorded box texts.
    QCOMPARE(notifier.texts(), QStringList{question});
    QCOMPARE(sw.CNum(), offer);
    // The folder state set after the check stands, made empty or removed, and nothing is copied
    // into it.
    QCOMPARE(QDir(individual()).exists(), !individualExists);
    QCOMPARE(filesIn(individual()), Files());
    QCOMPARE(filesIn(common()), commonFiles);
    QCOMPARE(m_host.MyAppDataPath, QStringLiteral("/before"));
    QCOMPARE(m_host.IniFilePath, QStringLiteral("/before/Vantiro.ini"));
    QVERIFY(m_host.common_ConfigFlg);
    QCOMPARE(m_host.restarts, 0);
}

QTEST_GUILESS_MAIN(TestSettingsSwitch)
#include "tst_settingsswitch.moc"
