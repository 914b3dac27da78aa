/*
 * Exercises RenameEngine's footer removal on real files and folders in a temporary folder: date
 * footers go through FileNameTrns1R, and character-class or custom-text footers through
 * FileNameTrns2. Each test builds a fresh Fixture and sets the FakeEngineHost fields that stand
 * for the settings window. It may make one FaultyFileSystem call fail, then runs one removal. It
 * then compares the sorted listing from Fixture::tree, the RecordingNotifier texts and the host's
 * propertyChecks with the row. Fixture members are built in declaration order, which lets the
 * engine take references to the objects declared above it.
 */
#include "CallbackPump.h"
#include "DiskTree.h"
#include "FakeEngineHost.h"
#include "FaultyFileSystem.h"
#include "FixedClock.h"
#include "RecordingNotifier.h"

#include "engine/RenameEngine.h"
#include "platform/EventPump.h"
#include "platform/ExtensionRegistry.h"
#include "platform/RunTime.h"
#include "platform/SlicedEventPump.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Rows hold the failing call as an int. This value means no failure: Fixture::failOn skips it, and
// any other value is cast to FaultyFileSystem::Call.
const int NoFault = -1;

// One folder of items, the engine on the real file system (with chosen calls
// failing), and the settings window's state as plain fields.
struct Fixture
{
    // Each Fixture gets a new empty folder, which QTemporaryDir deletes with its contents when the
    // Fixture is destroyed, so rows never see each other's files.
    QTemporaryDir dir;
    FakeEngineHost host;
    FaultyFileSystem fs;
    // Only these two endings count as extensions. The ".abc" row of dateFooter_data shows that an
    // unregistered ending stays in the base, so the candidate taken from the base's end contains
    // ".abc" and no date is found.
    FixedExtensionRegistry registry{{QStringLiteral(".txt"), QStringLiteral(".jpg")}};
    FixedClock clock;
    RecordingNotifier notifier;
    CallbackPump pump;
    // Declared after every object it is given, because members are constructed top to bottom.
    // Moving it up would hand the engine references to objects not yet built.
    RenameEngine engine{host, fs, registry, clock, notifier, pump};

    // Joins with '/', so relative names may include subfolders such as "parent/_20240115".
    QString path(const QString &name) const { return dir.path() + u'/' + name; }

    void write(const QString &relative, const QByteArray &content)
    {
        QFile file(path(relative));
        // QVERIFY in a void helper records the failure and returns from the helper only. The
        // calling test keeps running and usually fails later on the tree comparison.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // mkpath also creates missing parents and returns true when the folder already exists.
    void makeFolder(const QString &relative) { QVERIFY(QDir().mkpath(path(relative))); }

    // Every entry below the folder: "name/" for a folder, "name=content" for a file.
    QStringList tree() const
    {
        QStringList out;
        // Hidden is included so that names starting with a dot, such as "._20240115", are listed.
        // Subdirectories descends into every folder, so a merged folder's files appear under their
        // new parent.
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            // Drops the folder path and its slash: "<dir>/report/a.txt" becomes "report/a.txt".
            const QString relative = it.filePath().mid(dir.path().size() + 1);
            if (it.fileInfo().isDir()) {
                out << relative + u'/';
            } else {
                QFile file(it.filePath());
                file.open(QIODevice::ReadOnly);
                out << relative + u'=' + QString::fromUtf8(file.readAll());
            }
        }
        // Sorting makes the result independent of iteration order; the tests sort their expected
        // lists the same way before comparing.
        out.sort();
        return out;
    }

    // The dropped item (a file, or a folder holding a.txt) and, when asked, an
    // item that already holds the new name (a file, or a folder holding b.txt).
    void makeItems(const QString &oldName, const QString &newName, bool folder, bool targetExists)
    {
        // Each folder gets a file of its own so that a merge can be told from a rename: after a
        // merge the new folder holds both a.txt and b.txt. With an empty newName and targetExists
        // false, as newNameThatIsNoName passes, only the dropped item is made.
        if (folder) {
            makeFolder(oldName);
            write(oldName + QStringLiteral("/a.txt"), "old");
            if (targetExists) {
                makeFolder(newName);
                write(newName + QStringLiteral("/b.txt"), "existing");
            }
        } else {
            write(oldName, "old");
            if (targetExists)
                write(newName, "existing");
        }
    }

    void failOn(int fault)
    {
        // Left alone for NoFault, so such rows run with every file-system call working.
        if (fault != NoFault)
            fs.failOn(FaultyFileSystem::Call(fault));
    }

    // Removal through footer slot 1.
    bool removeDateFooter(const QString &name, const QString &pattern, const QString &side,
                          bool suffix = false)
    {
        // Only slot 1 is filled, matching the slot index passed to FileNameTrns1R below. suffix is
        // passed on unchanged; the dateFooter rows show it decides whether a trailing "~01" goes
        // with the footer.
        host.slotEntries[1] = pattern;
        host.slotSides[1] = side;
        return engine.FileNameTrns1R(1, path(name), suffix);
    }

    // Removes "_bak" from name by the character class (textFooter) or the
    // date footer "_yyyymmdd" on the right through slot 1, with the backup
    // and overwrite options of both pages as given; false when no date
    // footer was removed.
    bool removeFooter(bool textFooter, const QString &name, bool backup, bool overwrite)
    {
        // Sets the backup boxes of both pages (JvCheckBox1, JvCheckBox3) and the overwrite boxes
        // (JvCheckBox2, JvCheckBox4) alike, so the same options hold whichever removal runs. Class
        // 2 is the class the textFooter rows show matching "_bak".
        host.separatorR = QStringLiteral("_");
        host.removalClass = 2;
        for (auto box : {EngineHost::JvCheckBox1, EngineHost::JvCheckBox3})
            host.checked[box] = backup;
        for (auto box : {EngineHost::JvCheckBox2, EngineHost::JvCheckBox4})
            host.checked[box] = overwrite;
        if (!textFooter)
            return removeDateFooter(name, QStringLiteral("yyyymmdd"), QStringLiteral("R"));
        // FileNameTrns2's result is not read, so this branch returns true whatever happens. A
        // caller's QVERIFY on the value therefore checks only the date branch; text failures show
        // up in the notifier texts instead.
        engine.FileNameTrns2(path(name));
        return true;
    }
};

// Builds the expected Japanese notice, as in the lang 0 rows of noticesInEitherLanguage. An empty
// code gives the bare text; otherwise the code follows in full-width brackets, so notice("1b")
// ends in "（1b）".
QString notice(const QString &code)
{
    return QStringLiteral("フッター削除ができませんでした")
        + (code.isEmpty() ? QString() : u'（' + code + u'）');
}

} // namespace

// Each private slot is a QtTest case. A slot named X_data supplies rows that X runs once each,
// read with QFETCH by column name.
class TestFooterRemoval : public QObject
{
    Q_OBJECT

private slots:
    void dateFooter_data();
    void dateFooter();
    void dateFooterSideStateAndDateFormat_data();
    void dateFooterSideStateAndDateFormat();
    void dateFooterWriteStep_data();
    void dateFooterWriteStep();
    void newNameThatIsNoName_data();
    void newNameThatIsNoName();
    void noticesInEitherLanguage_data();
    void noticesInEitherLanguage();
    void textFooter_data();
    void textFooter();
    void textFooterWriteStep_data();
    void textFooterWriteStep();
    void longPathRetry_data();
    void longPathRetry();
    void largeBackupLetsEventsThroughPartWay_data();
    void largeBackupLetsEventsThroughPartWay();
};

void TestFooterRemoval::dateFooter_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("suffix");
    QTest::addColumn<QString>("expected"); // empty: not removed

    // Worked case: the base "report_20240115" with pattern "yyyymmdd" on the right gives the
    // candidate "20240115", a real day. It is removed together with the "_" before it, and the
    // file becomes "report.txt".
    QTest::newRow("right footer and its separator")
        << "report_20240115.txt" << "yyyymmdd" << "R" << "_" << false << "report.txt";
    // With a separator set, these rows cut the character next to the footer when it is neither a
    // letter nor a digit, whatever the configured separator is. A letter or digit is kept,
    // including the two-unit "𠮷". With an empty separator (a later row) the "_" stays.
    QTest::newRow("another separator character is cut")
        << "report_20240115.txt" << "yyyymmdd" << "R" << "@" << false << "report.txt";
    QTest::newRow("a letter where the separator goes stays")
        << "reportX20240115.txt" << "yyyymmdd" << "R" << "@" << false << "reportX.txt";
    QTest::newRow("a digit where the separator goes stays")
        << "report120240115.txt" << "yyyymmdd" << "R" << "@" << false << "report1.txt";
    QTest::newRow("left footer, another separator character is cut")
        << "20240115-report.txt" << "yyyymmdd" << "L" << "_" << false << "report.txt";
    QTest::newRow("a dot where the separator goes is cut")
        << "report.20240115.txt" << "yyyymmdd" << "R" << "-" << false << "report.txt";
    QTest::newRow("left footer, a dot where the separator goes is cut")
        << "20240115.memo.txt" << "yyyymmdd" << "L" << "_" << false << "memo.txt";
    QTest::newRow("a Japanese letter where the separator goes stays")
        << "報告20240115.txt" << "yyyymmdd" << "R" << "_" << false << "報告.txt";
    QTest::newRow("a letter of two code units where the separator goes stays")
        << "𠮷20240115.txt" << "yyyymmdd" << "R" << "_" << false << "𠮷.txt";
    QTest::newRow("no separator")
        << "report_20240115.txt" << "yyyymmdd" << "R" << "" << false << "report_.txt";
    QTest::newRow("brackets of the pattern, no separator before them")
        << "report(20240115).txt" << "(yyyymmdd)" << "R" << "_" << false << "report.txt";
    QTest::newRow("brackets of the pattern after the separator")
        << "report_(20240115).txt" << "(yyyymmdd)" << "R" << "_" << false << "report.txt";
    QTest::newRow("two-character separator")
        << "report__20240115.txt" << "yyyymmdd" << "R" << "__" << false << "report.txt";
    // With suffix on, "~01" is taken with the footer. With it off, the candidate is the last eight
    // base characters "40115~01", which is no date, so nothing changes.
    QTest::newRow("sequence suffix goes with the footer")
        << "report_20240115~01.txt" << "yyyymmdd" << "R" << "_" << true << "report.txt";
    QTest::newRow("sequence suffix not told: the candidate runs into it")
        << "report_20240115~01.txt" << "yyyymmdd" << "R" << "_" << false << "";
    QTest::newRow("left footer")
        << "20240115_report.txt" << "yyyymmdd" << "L" << "_" << false << "report.txt";
    QTest::newRow("left footer, brackets, no separator after them")
        << "(20240115)report.txt" << "(yyyymmdd)" << "L" << "_" << false << "report.txt";
    QTest::newRow("left footer with the sequence suffix at the end")
        << "20240115_report~01.txt" << "yyyymmdd" << "L" << "_" << true << "report.txt";
    QTest::newRow("two-digit year")
        << "report-240115.txt" << "yymmdd" << "R" << "-" << false << "report.txt";
    QTest::newRow("date with dashes")
        << "report 2024-01-15.txt" << "yyyy-mm-dd" << "R" << " " << false << "report.txt";
    QTest::newRow("footer on the wrong side")
        << "20240115_report.txt" << "yyyymmdd" << "R" << "_" << false << "";
    // The digits are checked as a calendar date, and February 30 does not exist.
    QTest::newRow("no such day")
        << "report_20240230.txt" << "yyyymmdd" << "R" << "_" << false << "";
    QTest::newRow("time letters never match digits")
        << "report_20240115_0930.txt" << "yyyymmdd_hhnn" << "R" << "_" << false << "";
    QTest::newRow("pattern with Japanese letters never matches")
        << "report_2024年01月15日.txt" << "yyyy年mm月dd日" << "R" << "_" << false << "";
    QTest::newRow("letter in the candidate")
        << "report_2024011a.txt" << "yyyymmdd" << "R" << "_" << false << "";
    // The base must be longer than the pattern. "20240115" has eight characters, as many as
    // "yyyymmdd", so nothing is removed although it is a valid date.
    QTest::newRow("pattern as long as the base")
        << "20240115.txt" << "yyyymmdd" << "R" << "_" << false << "";
    QTest::newRow("empty pattern")
        << "report.txt" << "" << "R" << "_" << false << "";
    // Removing footer and separator from "_20240115" leaves an empty base; the extension is kept,
    // giving ".txt".
    QTest::newRow("base of footer and separator keeps the extension")
        << "_20240115.txt" << "yyyymmdd" << "R" << "_" << false << ".txt";
    QTest::newRow("unregistered extension belongs to the base")
        << "report_20240115.abc" << "yyyymmdd" << "R" << "_" << false << "";
    // clang-format on
}

// The candidate and the new base, on a file renamed in place.
void TestFooterRemoval::dateFooter()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(QString, side);
    QFETCH(QString, separator);
    QFETCH(bool, suffix);
    QFETCH(QString, expected);

    Fixture f;
    // Only the side under test gets the row's separator, and the other side gets "#". A row passes
    // only if the engine reads the separator of the side it removes from.
    f.write(name, "content");
    (side == u"R" ? f.host.separatorR : f.host.separatorL) = separator;
    (side == u"R" ? f.host.separatorL : f.host.separatorR) = QStringLiteral("#");

    const bool removed = f.removeDateFooter(name, pattern, side, suffix);

    // A name without a matching footer returns false, and by the last check it sends no notice
    // either.
    QCOMPARE(removed, !expected.isEmpty());
    QCOMPARE(f.tree(),
             QStringList{(expected.isEmpty() ? name : expected) + QStringLiteral("=content")});
    QCOMPARE(f.notifier.texts(), QStringList());
}

void TestFooterRemoval::dateFooterSideStateAndDateFormat_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("touched");

    QTest::newRow("valid footer, right") << "report_20240115.txt" << "R" << true;
    QTest::newRow("valid footer, left") << "20240115_report.txt" << "L" << true;
    // "report_notadate" has 15 characters, more than the pattern's 8, so the pattern is tried and
    // the state changes even though nothing is removed.
    QTest::newRow("no footer, base longer than the pattern") << "report_notadate.txt" << "L" << true;
    QTest::newRow("base no longer than the pattern") << "20240115.txt" << "L" << false;
    // clang-format on
}

// The side is kept for the adding operations and the short date format is left
// at "yyyy/mm/DD" whenever the pattern was tried at all.
void TestFooterRemoval::dateFooterSideStateAndDateFormat()
{
    QFETCH(QString, name);
    QFETCH(QString, side);
    QFETCH(bool, touched);

    Fixture f;
    f.write(name, "x");
    f.host.separatorR = f.host.separatorL = QStringLiteral("_");
    // The short date format is process-wide state. It and QorRMode are both set to values the
    // removal would not leave, so any change is visible.
    RunTime::setShortDateFormat(QStringLiteral("dd.mm.yyyy"));
    const bool right = side == u"R";
    f.engine.QorRMode = !right;

    f.removeDateFooter(name, QStringLiteral("yyyymmdd"), side);

    QCOMPARE(RunTime::shortDateFormat(),
             touched ? QStringLiteral("yyyy/mm/DD") : QStringLiteral("dd.mm.yyyy"));
    // QorRMode ends equal to right when the pattern was tried: true after a right-side try, false
    // after a left-side one.
    QCOMPARE(f.engine.QorRMode, touched ? right : !right);
}

void TestFooterRemoval::dateFooterWriteStep_data()
{
    // clang-format off
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("code"); // the notice's code; empty: no notice
    QTest::addColumn<QStringList>("tree");

    using FFS = FaultyFileSystem;
    // Entries of the untouched item, shared by the rows where it survives: the file, or the folder
    // with its a.txt.
    const QString oldFile = QStringLiteral("report_20240115.txt=old");
    const QString oldFolder = QStringLiteral("report_20240115/");
    const QString oldInFolder = QStringLiteral("report_20240115/a.txt=old");

    // In these rows a code starts with 1 for a file and with 2 for a folder. "a" comes from the
    // backup copy path and "b" from the rename path. "c" comes from the folder merge, whether
    // listing the old folder or removing it afterwards failed.
    QTest::newRow("file renamed")
        << false << false << false << false << NoFault << ""
        << QStringList{"report.txt=old"};
    QTest::newRow("file rename fails")
        << false << false << false << false << int(FFS::MoveNoReplace) << "1b"
        << QStringList{oldFile};
    // Only a taken name leads to the replacing copy: a rename that failed
    // otherwise must not become a copy and a delete.
    QTest::newRow("file rename fails, overwrite on: nothing copied")
        << false << false << true << false << int(FFS::MoveNoReplace) << "1b"
        << QStringList{oldFile};
    // With overwrite off, the taken name is left as it is and the old file stays.
    QTest::newRow("file rename onto a taken name")
        << false << false << false << true << NoFault << "1b"
        << QStringList{oldFile, "report.txt=existing"};
    QTest::newRow("file replaces a taken name")
        << false << false << true << true << NoFault << ""
        << QStringList{"report.txt=old"};
    QTest::newRow("file replacing a taken name fails")
        << false << false << true << true << int(FFS::MoveReplace) << "1b"
        << QStringList{oldFile, "report.txt=existing"};
    // Backup keeps the original and writes a copy under the new name, so both entries hold "old".
    QTest::newRow("file backup")
        << false << true << false << false << NoFault << ""
        << QStringList{oldFile, "report.txt=old"};
    QTest::newRow("file backup onto a taken name")
        << false << true << false << true << NoFault << "1a"
        << QStringList{oldFile, "report.txt=existing"};
    QTest::newRow("file backup replaces a taken name")
        << false << true << true << true << NoFault << ""
        << QStringList{oldFile, "report.txt=old"};
    QTest::newRow("file backup copy fails")
        << false << true << false << false << int(FFS::CopyFile) << "1a"
        << QStringList{oldFile};

    QTest::newRow("folder renamed")
        << true << false << false << false << NoFault << ""
        << QStringList{"report/", "report/a.txt=old"};
    QTest::newRow("folder rename onto a taken name")
        << true << false << false << true << NoFault << "2b"
        << QStringList{oldFolder, oldInFolder, "report/", "report/b.txt=existing"};
    // a.txt moves into the existing "report" beside b.txt, and the emptied old folder is removed.
    QTest::newRow("folder merged into a taken name and removed")
        << true << false << true << true << NoFault << ""
        << QStringList{"report/", "report/a.txt=old", "report/b.txt=existing"};
    // The move still happens; only removing the emptied folder fails, so an empty
    // "report_20240115/" remains with code 2c.
    QTest::newRow("folder merged, old one not removed")
        << true << false << true << true << int(FFS::RemoveEmptyFolder) << "2c"
        << QStringList{oldFolder, "report/", "report/a.txt=old", "report/b.txt=existing"};
    QTest::newRow("folder rename fails, overwrite on: nothing merged")
        << true << false << true << false << int(FFS::MoveNoReplace) << "2b"
        << QStringList{oldFolder, oldInFolder};
    // Listing fails before anything moves, so both folders keep their files.
    QTest::newRow("folder merge cannot list the old folder")
        << true << false << true << true << int(FFS::ForEachEntry) << "2c"
        << QStringList{oldFolder, oldInFolder, "report/", "report/b.txt=existing"};
    QTest::newRow("folder backup")
        << true << true << false << false << NoFault << ""
        << QStringList{oldFolder, oldInFolder, "report/", "report/a.txt=old"};
    // In backup mode a folder is not copied into a taken name unless overwrite is on; the next row
    // merges the copy instead.
    QTest::newRow("folder backup onto a taken name is refused")
        << true << true << false << true << NoFault << "2a"
        << QStringList{oldFolder, oldInFolder, "report/", "report/b.txt=existing"};
    QTest::newRow("folder backup merged into a taken name")
        << true << true << true << true << NoFault << ""
        << QStringList{oldFolder, oldInFolder, "report/", "report/a.txt=old", "report/b.txt=existing"};
    QTest::newRow("folder backup copy fails")
        << true << true << false << false << int(FFS::CopyTree) << "2a"
        << QStringList{oldFolder, oldInFolder};
    // clang-format on
}

void TestFooterRemoval::dateFooterWriteStep()
{
    QFETCH(bool, folder);
    QFETCH(bool, backup);
    QFETCH(bool, overwrite);
    QFETCH(bool, targetExists);
    QFETCH(int, fault);
    QFETCH(QString, code);
    QFETCH(QStringList, tree);

    Fixture f;
    const QString name =
        folder ? QStringLiteral("report_20240115") : QStringLiteral("report_20240115.txt");
    f.makeItems(name, folder ? QStringLiteral("report") : QStringLiteral("report.txt"), folder,
                targetExists);
    f.failOn(fault);
    f.host.separatorR = QStringLiteral("_");
    f.host.checked[EngineHost::JvCheckBox1] = backup;
    f.host.checked[EngineHost::JvCheckBox2] = overwrite;
    f.host.checked[EngineHost::JvCheckBox5] = true;
    // The backup and overwrite boxes of the text page must not count here.
    f.host.checked[EngineHost::JvCheckBox3] = !backup;
    f.host.checked[EngineHost::JvCheckBox4] = !overwrite;

    const bool removed = f.removeDateFooter(name, QStringLiteral("yyyymmdd"), QStringLiteral("R"));

    // Sorted so rows can list entries in any order.
    tree.sort();
    QCOMPARE(f.tree(), tree);
    QCOMPARE(f.notifier.texts(), code.isEmpty() ? QStringList() : QStringList{notice(code)});
    // The return value mirrors the notice: true exactly when no notice was expected.
    QCOMPARE(removed, code.isEmpty());
    // After a successful file removal the host must have checked the new file's path, which in
    // backup rows is the copy's. The list stays empty for folders and for failures.
    const QStringList checked =
        removed && !folder ? QStringList{f.path(QStringLiteral("report.txt"))} : QStringList();
    QCOMPARE(f.host.propertyChecks, checked);
}

void TestFooterRemoval::newNameThatIsNoName_data()
{
    // clang-format off
    QTest::addColumn<bool>("textFooter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QString>("code"); // empty: the text-footer removal's notice

    // Removing the footer and its "_" from "_20240115" leaves nothing; from "._20240115" it leaves
    // "." and from ".._20240115" it leaves "..".
    QTest::newRow("folder renamed to nothing") << false << "_20240115" << true << false << "2b";
    QTest::newRow("folder copied to nothing") << false << "_20240115" << true << true << "2a";
    QTest::newRow("folder renamed to a dot") << false << "._20240115" << true << false << "2b";
    QTest::newRow("folder renamed to two dots") << false << ".._20240115" << true << false << "2b";
    QTest::newRow("file renamed to nothing") << false << "_20240115" << false << false << "1b";
    QTest::newRow("file copied to nothing") << false << "_20240115" << false << true << "1a";
    // Four characters on the right, the sequence suffix taken along.
    QTest::newRow("text, folder renamed to nothing") << true << "ab~01" << true << false << "";
    // "._bak" loses its last four characters "_bak", leaving ".".
    QTest::newRow("text, folder renamed to a dot") << true << "._bak" << true << true << "";
    QTest::newRow("text, folder renamed to two dots") << true << ".._bak" << true << false << "";
    QTest::newRow("text, file copied to nothing") << true << "ab~01" << false << true << "";
    // clang-format on
}

// Removing the whole name would move or merge the item into its parent folder.
void TestFooterRemoval::newNameThatIsNoName()
{
    QFETCH(bool, textFooter);
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(bool, backup);
    QFETCH(QString, code);

    Fixture f;
    // Items sit in "parent", so a new name that is empty, "." or ".." points at that folder or
    // above it. The tree is compared with its earlier state to show nothing moved or merged.
    f.makeFolder(QStringLiteral("parent"));
    f.makeItems(QStringLiteral("parent/") + name, QString(), folder, false);
    f.host.separatorR = QStringLiteral("_");
    f.host.removalCount = QStringLiteral("4");
    f.host.removalClass = 2;
    // FldChkBx9 makes "~01" go along with the four characters, so "ab~01" has nothing left, as the
    // textFooter row "suffix longer than the rest of the base" shows.
    f.host.checked[EngineHost::FldChkBx9] = true;
    for (auto box : {EngineHost::JvCheckBox1, EngineHost::JvCheckBox3})
        f.host.checked[box] = backup;
    // Overwrite is on for both pages, so the refusal cannot come from a taken name.
    for (auto box : {EngineHost::JvCheckBox2, EngineHost::JvCheckBox4})
        f.host.checked[box] = true;
    const QStringList before = f.tree();

    const QString path = QStringLiteral("parent/") + name;
    // Only the date call's return value is checked; FileNameTrns2's is not read.
    if (textFooter)
        f.engine.FileNameTrns2(f.path(path));
    else
        QVERIFY(!f.removeDateFooter(path, QStringLiteral("yyyymmdd"), QStringLiteral("R")));

    // Exactly one notice is expected; the text rows expect the bare text with no code.
    QCOMPARE(f.notifier.texts(), QStringList{notice(code)});
    QCOMPARE(f.tree(), before);
}

void TestFooterRemoval::noticesInEitherLanguage_data()
{
    // clang-format off
    QTest::addColumn<bool>("textFooter");
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("text");

    QTest::newRow("date footer, Japanese") << false << 0 << "フッター削除ができませんでした（1b）";
    QTest::newRow("date footer, English") << false << 1 << "Failed to delete the footer.（1b）";
    // Any number other than 0 gives English in these rows, as 7 shows.
    QTest::newRow("date footer, another language number") << false << 7 << "Failed to delete the footer.（1b）";
    QTest::newRow("text footer, Japanese") << true << 0 << "フッター削除ができませんでした";
    QTest::newRow("text footer, English") << true << 1 << "Failed to delete the footer.";
    // clang-format on
}

void TestFooterRemoval::noticesInEitherLanguage()
{
    QFETCH(bool, textFooter);
    QFETCH(int, lang);
    QFETCH(QString, text);

    Fixture f;
    // "report.txt" already exists and overwrite stays off, so both removals fail. On the text
    // path, count "9" with class 1 takes "_20240115", which is punctuation and digits. That leaves
    // "report", and its new name is the taken "report.txt".
    f.write(QStringLiteral("report_20240115.txt"), "old");
    f.write(QStringLiteral("report.txt"), "existing");
    f.host.lang = lang;
    f.host.separatorR = QStringLiteral("_");
    f.host.removalCount = QStringLiteral("9");
    f.host.removalClass = 1;

    if (textFooter)
        f.engine.FileNameTrns2(f.path(QStringLiteral("report_20240115.txt")));
    else
        f.removeDateFooter(QStringLiteral("report_20240115.txt"), QStringLiteral("yyyymmdd"),
                           QStringLiteral("R"));

    // The whole text is compared, including the bracketed code that only the date footer adds.
    QCOMPARE(f.notifier.texts(), QStringList{text});
}

void TestFooterRemoval::textFooter_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("recognition"); // 0 to 2: character class; 3: custom text
    QTest::addColumn<QString>("customText");
    QTest::addColumn<bool>("suffixOnRight");
    QTest::addColumn<QStringList>("footerList");
    QTest::addColumn<QString>("expected"); // empty: not removed

    const QStringList none;
    // "photo_bak" loses its last four characters "_bak", all printable ASCII under class 2. Class
    // 0 in the next row finds letters and removes nothing.
    QTest::newRow("printable ASCII on the right")
        << "photo_bak.jpg" << "4" << false << 2 << "" << false << none << "photo.jpg";
    QTest::newRow("digits only do not match letters")
        << "photo_bak.jpg" << "4" << false << 0 << "" << false << none << "";
    QTest::newRow("custom text")
        << "photo_bak.jpg" << "4" << false << 3 << "_bak" << false << none << "photo.jpg";
    // Custom text is compared case-sensitively: "_BAK" does not match "_bak".
    QTest::newRow("custom text compares case")
        << "photo_bak.jpg" << "4" << false << 3 << "_BAK" << false << none << "";
    // Class 1 takes " (1)": a space, brackets and a digit.
    QTest::newRow("punctuation and digits")
        << "photo (1).jpg" << "4" << false << 1 << "" << false << none << "photo.jpg";
    // With FldChkBx9 on, "~01" goes along with the four characters before it. In the next two rows
    // class 1 stops at the letters of "bak", and custom text "_bak" does not match.
    QTest::newRow("suffix taken along on the right")
        << "photo_bak~01.jpg" << "4" << false << 2 << "" << true << none << "photo.jpg";
    QTest::newRow("suffix taken along, letters are no punctuation")
        << "photo_bak~01.jpg" << "4" << false << 1 << "" << true << none << "";
    QTest::newRow("suffix taken along, custom text without it")
        << "photo_bak~01.jpg" << "4" << false << 3 << "_bak" << true << none << "";
    // Without FldChkBx9 the last four characters are "k~01", giving "photo_ba.jpg".
    QTest::newRow("suffix not looked for on the right")
        << "photo_bak~01.jpg" << "4" << false << 2 << "" << false << none << "photo_ba.jpg";
    // With a count of 2, only "01" goes and "~" stays, although FldChkBx9 is on.
    QTest::newRow("suffix looked for only from three characters")
        << "photo~01.jpg" << "2" << false << 0 << "" << true << none << "photo~.jpg";
    // The four characters plus the suffix reach past the start of "ab~01", and the whole base
    // goes, leaving ".txt".
    QTest::newRow("suffix longer than the rest of the base")
        << "ab~01.txt" << "4" << false << 2 << "" << true << none << ".txt";
    // On the left, "bak_" goes from the front and the trailing "~01" goes too, although FldChkBx9
    // is off.
    QTest::newRow("left, the suffix goes too")
        << "bak_photo~01.jpg" << "4" << true << 2 << "" << false << none << "photo.jpg";
    // With a count of 1 the whole two-character base "~5" goes, leaving ".txt".
    QTest::newRow("left, two-character base counts as a suffix")
        << "~5.txt" << "1" << true << 1 << "" << false << none << ".txt";
    QTest::newRow("left, no suffix")
        << "bak_photo.jpg" << "4" << true << 2 << "" << false << none << "photo.jpg";
    // A candidate equal to an entry of footerList is kept; the next row shows the comparison is
    // case-sensitive.
    QTest::newRow("candidate is a footer of the list")
        << "photo_bak.jpg" << "4" << false << 2 << "" << false << QStringList{"(bak)", "_bak"} << "";
    QTest::newRow("footer list compares case")
        << "photo_bak.jpg" << "4" << false << 2 << "" << false << QStringList{"_BAK"} << "photo.jpg";
    // The base must be longer than the count, and "abcd" has exactly four characters.
    QTest::newRow("count as long as the base")
        << "abcd.txt" << "4" << false << 2 << "" << false << none << "";
    // A removalClass outside 0 to 3 removes nothing.
    QTest::newRow("unknown recognition item")
        << "photo_bak.jpg" << "4" << false << -1 << "" << false << none << "";
    // clang-format on
}

void TestFooterRemoval::textFooter()
{
    QFETCH(QString, name);
    QFETCH(QString, count);
    QFETCH(bool, left);
    QFETCH(int, recognition);
    QFETCH(QString, customText);
    QFETCH(bool, suffixOnRight);
    QFETCH(QStringList, footerList);
    QFETCH(QString, expected);

    Fixture f;
    f.write(name, "content");
    f.host.removalCount = count;
    f.host.checked[EngineHost::JvCheckBox7] = left;
    f.host.textFooterRight = left; // the box decides, not the adding side
    f.host.checked[EngineHost::FldChkBx9] = suffixOnRight;
    f.host.removalClass = recognition;
    f.host.customText = customText;
    f.host.footerList = footerList;

    f.engine.FileNameTrns2(f.path(name));

    QCOMPARE(f.tree(),
             QStringList{(expected.isEmpty() ? name : expected) + QStringLiteral("=content")});
    // In these rows a footer that is not removed, for whatever reason, sends no notice.
    QCOMPARE(f.notifier.texts(), QStringList());
}

void TestFooterRemoval::textFooterWriteStep_data()
{
    // clang-format off
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QStringList>("tree");

    using FFS = FaultyFileSystem;
    const QString oldFile = QStringLiteral("photo_bak.jpg=old");

    QTest::newRow("file renamed")
        << false << false << false << false << NoFault << false << QStringList{"photo.jpg=old"};
    // As on the date page, a failed rename without a taken name does not fall back to a replacing
    // copy.
    QTest::newRow("file rename fails, overwrite on: nothing copied")
        << false << false << true << false << int(FFS::MoveNoReplace) << true << QStringList{oldFile};
    QTest::newRow("file rename onto a taken name")
        << false << false << false << true << NoFault << true
        << QStringList{oldFile, "photo.jpg=existing"};
    QTest::newRow("file replaces a taken name")
        << false << false << true << true << NoFault << false << QStringList{"photo.jpg=old"};
    QTest::newRow("file replacing a taken name fails")
        << false << false << true << true << int(FFS::MoveReplace) << true
        << QStringList{oldFile, "photo.jpg=existing"};
    QTest::newRow("file backup")
        << false << true << false << false << NoFault << false
        << QStringList{oldFile, "photo.jpg=old"};
    QTest::newRow("file backup onto a taken name")
        << false << true << false << true << NoFault << true
        << QStringList{oldFile, "photo.jpg=existing"};
    QTest::newRow("file backup replaces a taken name")
        << false << true << true << true << NoFault << false
        << QStringList{oldFile, "photo.jpg=old"};
    QTest::newRow("folder renamed")
        << true << false << false << false << NoFault << false
        << QStringList{"photo/", "photo/a.txt=old"};
    // Text removal renames a folder even in backup mode; no copy of the folder is made.
    QTest::newRow("folder renamed in backup mode too")
        << true << true << false << false << NoFault << false
        << QStringList{"photo/", "photo/a.txt=old"};
    // Overwrite is on, yet the folder is not merged into the taken "photo": the rename fails and
    // both folders keep their files.
    QTest::newRow("folder rename onto a taken name, never merged")
        << true << false << true << true << NoFault << true
        << QStringList{"photo/", "photo/b.txt=existing", "photo_bak/", "photo_bak/a.txt=old"};
    // clang-format on
}

void TestFooterRemoval::textFooterWriteStep()
{
    QFETCH(bool, folder);
    QFETCH(bool, backup);
    QFETCH(bool, overwrite);
    QFETCH(bool, targetExists);
    QFETCH(int, fault);
    QFETCH(bool, failed);
    QFETCH(QStringList, tree);

    Fixture f;
    const QString name = folder ? QStringLiteral("photo_bak") : QStringLiteral("photo_bak.jpg");
    f.makeItems(name, folder ? QStringLiteral("photo") : QStringLiteral("photo.jpg"), folder,
                targetExists);
    f.failOn(fault);
    f.host.removalCount = QStringLiteral("4");
    f.host.removalClass = 2;
    f.host.checked[EngineHost::JvCheckBox3] = backup;
    f.host.checked[EngineHost::JvCheckBox4] = overwrite;
    f.host.checked[EngineHost::JvCheckBox6] = true;
    // The boxes of the date page must not count here.
    f.host.checked[EngineHost::JvCheckBox1] = !backup;
    f.host.checked[EngineHost::JvCheckBox2] = !overwrite;

    f.engine.FileNameTrns2(f.path(name));

    tree.sort();
    QCOMPARE(f.tree(), tree);
    // A failure gives one notice, with no code.
    QCOMPARE(f.notifier.texts(), failed ? QStringList{notice(QString())} : QStringList());
    const QStringList checked =
        !failed && !folder ? QStringList{f.path(QStringLiteral("photo.jpg"))} : QStringList();
    QCOMPARE(f.host.propertyChecks, checked);
}

void TestFooterRemoval::longPathRetry_data()
{
    // clang-format off
    QTest::addColumn<bool>("textFooter");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("targetExists"); // with the overwrite option on
    QTest::addColumn<int>("call");

    using FFS = FaultyFileSystem;
    // The rows cover each call that the write steps above reach. The text rows have no merge or
    // folder backup, since the text page renames folders even in backup mode and never merges.
    QTest::newRow("date, file rename") << false << false << false << false << int(FFS::MoveNoReplace);
    QTest::newRow("date, replacing rename") << false << false << false << true << int(FFS::MoveReplace);
    QTest::newRow("date, file backup") << false << false << true << false << int(FFS::CopyFile);
    QTest::newRow("date, folder rename") << false << true << false << false << int(FFS::MoveNoReplace);
    QTest::newRow("date, folder merge") << false << true << false << true << int(FFS::ForEachEntry);
    // An existing folder with overwrite on leads to a merge, and here the removal of the emptied
    // old folder is the call that fails first.
    QTest::newRow("date, old folder removal") << false << true << false << true << int(FFS::RemoveEmptyFolder);
    QTest::newRow("date, folder backup") << false << true << true << false << int(FFS::CopyTree);
    QTest::newRow("text, file rename") << true << false << false << false << int(FFS::MoveNoReplace);
    QTest::newRow("text, replacing rename") << true << false << false << true << int(FFS::MoveReplace);
    QTest::newRow("text, file backup") << true << false << true << false << int(FFS::CopyFile);
    QTest::newRow("text, folder rename") << true << true << false << false << int(FFS::MoveNoReplace);
    // clang-format on
}

// A call that fails is made once more with the long-path prefix, and only that
// second answer counts.
void TestFooterRemoval::longPathRetry()
{
    QFETCH(bool, textFooter);
    QFETCH(bool, folder);
    QFETCH(bool, backup);
    QFETCH(bool, targetExists);
    QFETCH(int, call);

    Fixture f;
    const QString base = textFooter ? QStringLiteral("photo") : QStringLiteral("report");
    // Folders get no extension; files get ".jpg" for text names and ".txt" for date names, both
    // registered in the Fixture.
    const QString ext = folder ? QString()
        : textFooter           ? QStringLiteral(".jpg")
                               : QStringLiteral(".txt");
    const QString oldName =
        base + (textFooter ? QStringLiteral("_bak") : QStringLiteral("_20240115")) + ext;
    f.makeItems(oldName, base + ext, folder, targetExists);
    // Unlike Fixture::failOn, this passes extra arguments. The assertions below expect the first
    // attempt of this call to fail and the removal to end without a notice.
    f.fs.failOn(FaultyFileSystem::Call(call), QString(), true);

    // Overwrite is true in every row, so the targetExists rows take the replacing or merging path.
    QVERIFY(f.removeFooter(textFooter, oldName, backup, true));

    QCOMPARE(f.notifier.texts(), QStringList());
    QVERIFY(QFileInfo::exists(f.path(base + ext)));
    // The old name survives exactly in the backup rows, where a copy is made instead of a move.
    QCOMPARE(QFileInfo::exists(f.path(oldName)), backup);
    // The log must hold the failing call with a path starting with FileSystem::LongPathPrefix,
    // which shows the retry used the prefixed form.
    const auto retried =
        std::find_if(f.fs.log.cbegin(), f.fs.log.cend(), [&](const FaultyFileSystem::Logged &l) {
            return l.call == call && l.path.startsWith(FileSystem::LongPathPrefix);
        });
    QVERIFY(retried != f.fs.log.cend());
}

void TestFooterRemoval::largeBackupLetsEventsThroughPartWay_data()
{
    // clang-format off
    QTest::addColumn<bool>("textFooter");
    QTest::addColumn<bool>("folder");       // a folder holding the large file
    QTest::addColumn<bool>("targetExists"); // with the overwrite option on
    // Only date rows include a folder backup, since the text page renames folders even in backup
    // mode.
    QTest::newRow("date, file backup") << false << false << false;
    QTest::newRow("date, file backup over an existing file") << false << false << true;
    QTest::newRow("date, folder backup") << false << true << false;
    QTest::newRow("text, file backup") << true << false << false;
    // clang-format on
}

// The backup copy of a large file lets events through before it is
// complete, in slices, and comes out whole.
void TestFooterRemoval::largeBackupLetsEventsThroughPartWay()
{
    QFETCH(bool, textFooter);
    QFETCH(bool, folder);
    QFETCH(bool, targetExists);

    Fixture f;
    const QString base = textFooter ? QStringLiteral("photo") : QStringLiteral("report");
    const QString ext = textFooter ? QStringLiteral(".jpg") : QStringLiteral(".txt");
    const QString oldName = base
        + (textFooter ? QStringLiteral("_bak") : QStringLiteral("_20240115"))
        + (folder ? QString() : ext);
    // file is where the large content is written, and copy is where the backup must appear; for
    // folder rows that is inside the copied folder.
    const QString file = folder ? oldName + QStringLiteral("/movie.txt") : oldName;
    const QString copy = folder ? base + QStringLiteral("/movie.txt") : base + ext;
    const QByteArray content = severalPieces();
    if (folder)
        f.makeFolder(oldName);
    f.write(file, content);
    if (targetExists)
        f.write(copy, "existing");
    f.clock.perReading = SlicedEventPump::SliceMs; // each step of the work fills a slice
    bool partWay = false;
    // Runs each time the pump is handed events. partWay becomes true when the copy is missing or
    // its size differs at that moment, and once true it stays true.
    f.pump.onEvents = [&] {
        QFile made(f.path(copy));
        partWay = partWay || !made.open(QIODevice::ReadOnly) || made.size() != content.size();
    };

    // Backup is on. Overwrite is on only where a file already holds the copy's name, and the copy
    // must replace it.
    QVERIFY(f.removeFooter(textFooter, oldName, true, targetExists));

    // At least one event pass saw an incomplete copy, so the work let events through before it
    // finished.
    QVERIFY(partWay);
    QFile made(f.path(copy));
    QVERIFY(made.open(QIODevice::ReadOnly));
    // The finished copy must match the source byte for byte.
    QVERIFY(made.readAll() == content);
    QCOMPARE(f.notifier.texts(), QStringList());
}

// QTEST_GUILESS_MAIN creates a QCoreApplication and runs every slot. The .moc include below
// supplies the meta-object code for the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestFooterRemoval)
#include "tst_footerremoval.moc"
