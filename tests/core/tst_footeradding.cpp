/*
 * Tests RenameEngine's footer adding, with FileNameTrns1 for numbered slots and FileNameTrns3 for
 * free text, against a real temporary folder. Each test builds a fresh Rig, which wires the engine
 * to a FakeEngineHost for settings and check boxes, a FaultyFileSystem that can fail chosen calls,
 * a fixed clock, a recording notifier and a callback pump. Data rows describe the folder
 * beforehand as "name=content" and "name/" items, set host slots and boxes, call the engine once,
 * then compare the sorted tree and the notice texts. Other tests drive the clock or the pump
 * callback to count how often events get through, or to start a second copy part way through the
 * first.
 */
#include "engine/RenameEngine.h"
#include "platform/EventPump.h"
#include "platform/SlicedEventPump.h"
#include "platform/ExtensionRegistry.h"
#include "platform/RunTime.h"

#include "CallbackPump.h"
#include "DiskTree.h"
#include "FakeEngineHost.h"
#include "FaultyFileSystem.h"
#include "FixedClock.h"
#include "RecordingNotifier.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Japanese notices are recorded word for word, so any change to these texts fails every row that
// expects them; English rows, with lang 1, write their texts inline.
const QString RenameFileJa = QStringLiteral("ファイルのリネームができませんでした");
const QString RenameFolderJa = QStringLiteral("フォルダーのリネームができませんでした");
const QString Footer1Ja = QStringLiteral("フッター処理ができませんでした[1]");
const QString Footer2Ja = QStringLiteral("フッター処理ができませんでした[2]");
// The engine shows this when a folder copy passes ten files, the limit the test host gives when
// its defaults are left alone.
const QString LimitJa10 =
    QStringLiteral("コピーファイル数の制限値10を超えました\n制限値を変更してください");

// One temporary folder and an engine over it, dated 1 May 2024 09:30:15,
// ".txt" and ".001" registered, right separator "-", left separator "_".
struct Rig
{
    // Only the separators are set here; every other setting keeps its FakeEngineHost default, and
    // the rows expect Japanese notices unless they set lang.
    Rig()
    {
        // A right footer is joined with "-", so the "yyyymmdd" slot turns Report.txt into
        // "Report-" plus the date plus ".txt".
        host.separatorR = QStringLiteral("-");
        host.separatorL = QStringLiteral("_");
    }

    // Joins with a plain '/', so a name ending in '/' reaches mkpath with its trailing slash and
    // still makes the folder.
    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }

    // Items: "name=content" a file, "name/" a folder, nested with "/".
    void make(const QStringList &items) const
    {
        // Items ending in '/' become folders, made with every parent. All other items are files,
        // split at the first '='.
        for (const QString &item : items) {
            if (item.endsWith(QLatin1Char('/'))) {
                QVERIFY(QDir().mkpath(path(item)));
                continue;
            }
            // Section 0 is the text before the first '='. An item with no '=' at all, such as
            // "a.txt", names an empty file.
            const QString name = item.section(QLatin1Char('='), 0, 0);
            // The parents are made first, so nested names like "Photos/sub/b=2" need no separate
            // folder items.
            QVERIFY(QDir().mkpath(QFileInfo(path(name)).path()));
            QFile file(path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Section 1 with no end field runs to the end of the string, so the content may itself
            // hold '='.
            file.write(item.section(QLatin1Char('='), 1).toUtf8());
        }
    }

    // The folder's tree in the same form, sorted.
    QStringList tree() const
    {
        QStringList items;
        // Hidden is included so that dot files appear in the tree, and NoDotAndDotDot keeps out
        // the "." and ".." entries of each folder.
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info = it.nextFileInfo();
            // Paths are relative to the temporary folder, so they compare directly with the items
            // given to make.
            const QString rel = QDir(dir.path()).relativeFilePath(info.filePath());
            // A folder appears only as "name/". Its contents are separate items further down the
            // walk.
            if (info.isDir()) {
                items << rel + QLatin1Char('/');
                continue;
            }
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            items << rel + QLatin1Char('=') + QString::fromUtf8(file.readAll());
        }
        // QDirIterator gives no fixed order, so the list is sorted. The expected lists are sorted
        // with sorted() before the comparison.
        items.sort();
        return items;
    }

    QTemporaryDir dir;
    FakeEngineHost host;
    FaultyFileSystem fs;
    // ".txt" and ".001" are registered. A registered extension stays last, so the file Data.001
    // becomes Data-<date>.001. An unregistered one, like ".gz" in Archive.tar.gz, counts as part
    // of the base, and the footer goes after it.
    FixedExtensionRegistry registry{{QStringLiteral(".txt"), QStringLiteral(".001")}};
    FixedClock clock;
    RecordingNotifier notifier;
    // The engine calls onEvents through this pump whenever it lets events through. Tests set
    // onEvents to count those times or to act in the middle of the work.
    CallbackPump pump;
    // Members are built in the order they are declared. The engine comes last, so everything it
    // receives by reference already exists when it is built.
    RenameEngine engine{host, fs, registry, clock, notifier, pump};
};

// Takes the list by value, sorts that copy and returns it, so expected rows can be written in any
// order.
QStringList sorted(QStringList items)
{
    items.sort();
    return items;
}

} // namespace

class TestFooterAdding : public QObject
{
    Q_OBJECT

private slots:
    void slotFooterName_data();
    void slotFooterName();
    void textFooterName_data();
    void textFooterName();
    void writeStep_data();
    void writeStep();
    void refusedName_data();
    void refusedName();
    void longPathRetry_data();
    void longPathRetry();
    void shortDateFormatGivenBack();
    void sideIsRememberedForTheSlot();
    void backupBoxClearedDuringTheSearch();
    void backupSearchLetsEventsThroughOncePerSlice_data();
    void backupSearchLetsEventsThroughOncePerSlice();
    void folderCopyCountsItsOwnFilesWhileAnotherRuns();
    void largeBackupLetsEventsThroughPartWay_data();
    void largeBackupLetsEventsThroughPartWay();
};

// Rename mode: what the one file or folder is called afterwards.
void TestFooterAdding::slotFooterName_data()
{
    // clang-format off
    QTest::addColumn<QString>("entry");
    // Only an exact "R" means right; any other value puts the footer on the left.
    QTest::addColumn<QString>("side");
    // Sets the same-form update box. When it is on, an older footer of the same pattern is
    // replaced instead of having another added after it.
    QTest::addColumn<bool>("sameForm");
    // A trailing '/' makes the item a folder. A file gets the content "data".
    QTest::addColumn<QString>("given"); // "name" a file, "name/" a folder
    QTest::addColumn<QString>("expected");

    QTest::newRow("date right") << "yyyymmdd" << "R" << false << "Report.txt" << "Report-20240501.txt";
    QTest::newRow("date left") << "yyyymmdd" << "L" << false << "Report.txt" << "20240501_Report.txt";
    // The "_" in the pattern is literal and stays between the date and the time fields.
    QTest::newRow("date and time") << "yymmdd_hhnn" << "R" << false << "Report.txt" << "Report-240501_0930.txt";
    QTest::newRow("literal gets its separator") << "final" << "R" << false << "Report.txt" << "Report-final.txt";
    // An empty entry still adds the separator, giving "Report-.txt".
    QTest::newRow("no entry: separator alone") << "" << "R" << false << "Report.txt" << "Report-.txt";
    // The name already ends in today's footer, so the guard leaves the file as it is.
    QTest::newRow("same day again: guard, nothing done")
        << "yyyymmdd" << "R" << false << "Report-20240501.txt" << "Report-20240501.txt";
    QTest::newRow("same day again left") << "yyyymmdd" << "L" << false << "20240501_Report.txt"
                                         << "20240501_Report.txt";
    // A "~03" numbering suffix after today's footer is cut off, and the file takes the plain
    // footer name.
    QTest::newRow("guard cuts what follows the footer")
        << "yyyymmdd" << "R" << false << "Report-20240501~03.txt" << "Report-20240501.txt";
    QTest::newRow("left guard takes a short suffix too")
        << "yyyymmdd" << "L" << false << "20240501_Report~ab.txt" << "20240501_Report.txt";
    // With an empty base, the footer sits between the separator and ".txt".
    QTest::newRow("empty base") << "yyyymmdd" << "R" << false << ".txt" << "-20240501.txt";
    QTest::newRow("empty base, update on") << "yyyymmdd" << "R" << true << ".txt" << "-20240501.txt";
    QTest::newRow("no extension") << "yyyymmdd" << "R" << false << "notes" << "notes-20240501";
    QTest::newRow("unregistered extension") << "yyyymmdd" << "R" << false << "Archive.tar.gz"
                                            << "Archive.tar.gz-20240501";
    // A folder takes its footer at the very end; nothing is split off as an extension.
    QTest::newRow("folder") << "yyyymmdd" << "R" << false << "Photos/" << "Photos-20240501";
    // On a folder, even a registered numeric extension stays part of the name.
    QTest::newRow("numeric folder extension right") << "yyyymmdd" << "R" << false << "Data.001/"
                                                    << "Data.001-20240501";
    QTest::newRow("numeric folder extension left") << "yyyymmdd" << "L" << false << "Data.001/"
                                                   << "20240501_Data.001";
    QTest::newRow("file with a numeric extension keeps it last")
        << "yyyymmdd" << "R" << false << "Data.001" << "Data-20240501.001";

    // The same-form update.
    QTest::newRow("older footer replaced") << "yyyymmdd" << "R" << true << "Report-20240415.txt"
                                           << "Report-20240501.txt";
    // With update off, an older footer stays and today's footer is added after it.
    QTest::newRow("update off adds a second footer")
        << "yyyymmdd" << "R" << false << "Report-20240415.txt" << "Report-20240415-20240501.txt";
    // Only a footer older than today's is replaced. A later one is kept, and today's footer
    // follows it.
    QTest::newRow("newer footer kept") << "yyyymmdd" << "R" << true << "Report-20240603.txt"
                                       << "Report-20240603-20240501.txt";
    QTest::newRow("older footer with suffix replaced")
        << "yyyymmdd" << "R" << true << "Report-20240415~02.txt" << "Report-20240501.txt";
    QTest::newRow("newer footer with suffix kept")
        << "yyyymmdd" << "R" << true << "Report-20240603~02.txt" << "Report-20240603~02-20240501.txt";
    // A six-digit footer does not match the eight-digit pattern, so it is not treated as the same
    // form.
    QTest::newRow("footer of another form kept")
        << "yyyymmdd" << "R" << true << "Report-240415.txt" << "Report-240415-20240501.txt";
    // A pattern holding literal characters, here '-', never qualifies for the update.
    QTest::newRow("literal pattern characters stop the update")
        << "yyyy-mm-dd" << "R" << true << "Report-2024-04-15.txt" << "Report-2024-04-15-2024-05-01.txt";
    // A literal entry has no date fields, so no footer is ever recognised as an older form of it.
    QTest::newRow("literal entry is never updated")
        << "final" << "R" << true << "Report-20240415.txt" << "Report-20240415-final.txt";
    // On the left, the update applies only when the base ends in a digit; the next row covers a
    // base that ends in a letter.
    QTest::newRow("left update needs a base ending in a digit")
        << "yyyymmdd" << "L" << true << "20240415_Report2.txt" << "20240501_Report2.txt";
    QTest::newRow("left base ending in a letter is not updated")
        << "yyyymmdd" << "L" << true << "20240415_Report.txt" << "20240501_20240415_Report.txt";
    // The old footer must sit after the right separator. A footer after "_" on a right slot is not
    // recognised.
    QTest::newRow("separator position must match")
        << "yyyymmdd" << "R" << true << "Report_20240415.txt" << "Report_20240415-20240501.txt";
    // clang-format on
}

void TestFooterAdding::slotFooterName()
{
    QFETCH(QString, entry);
    QFETCH(QString, side);
    QFETCH(bool, sameForm);
    QFETCH(QString, given);
    QFETCH(QString, expected);

    Rig rig;
    // Builds the single item, as a folder or as a file holding "data".
    rig.make({given + (given.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("=data"))});
    rig.host.slotEntries[2] = entry;
    rig.host.slotSides[2] = side;
    rig.host.checked[EngineHost::JvCheckBox8] = sameForm;
    QString old = given;
    // The trailing '/' is dropped, so the engine gets the folder's path without a slash.
    old.chop(given.endsWith(QLatin1Char('/')) ? 1 : 0);

    rig.engine.FileNameTrns1(2, rig.path(old));

    const QString content =
        given.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("=data");
    // Exactly one item must remain: the rename moved the original, and no copy was left behind.
    QCOMPARE(rig.tree(), QStringList{expected + content});
    QCOMPARE(rig.notifier.texts(), QStringList());
    QVERIFY(rig.host.propertyChecks.isEmpty());
}

void TestFooterAdding::textFooterName_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");

    // The text is used exactly as given. No separator is added, so "_bak" carries its own.
    QTest::newRow("right") << "_bak" << true << "Report.txt" << "Report_bak.txt";
    QTest::newRow("left, no separator") << "_bak" << false << "Report.txt" << "_bakReport.txt";
    QTest::newRow("used exactly as passed") << " (old) " << true << "Report.txt" << "Report (old) .txt";
    // The match with a footer already present ignores case, so "_BAK" counts as present and
    // nothing is renamed.
    QTest::newRow("case-only change is nothing to do") << "_bak" << true << "Report_BAK.txt"
                                                        << "Report_BAK.txt";
    QTest::newRow("empty text") << "" << true << "Report.txt" << "Report.txt";
    // Only the trailing "_old" is recognised, together with its "~01" suffix. The earlier "_old"
    // inside the base stays.
    QTest::newRow("guard cuts the trailing occurrence only")
        << "_old" << true << "my_old_notes_old~01.txt" << "my_old_notes_old.txt";
    // An occurrence that is not at the end of the base is no duplicate, so the text is added.
    QTest::newRow("earlier occurrence alone is no duplicate")
        << "_old" << true << "my_old_notes.txt" << "my_old_notes_old.txt";
    QTest::newRow("left guard with suffix") << "(bak)" << false << "(BAK)Report~03.txt" << "(bak)Report.txt";
    // The text "ab~" and the "~12" suffix share the single "~" in "AB~12". The row pins that the
    // name becomes the text alone.
    QTest::newRow("left guard, base too short for both") << "ab~" << false << "AB~12" << "ab~";
    QTest::newRow("numeric folder extension") << "_bak" << true << "Data.001/" << "Data.001_bak";
    QTest::newRow("numeric folder extension left") << "_bak" << false << "Data.001/" << "_bakData.001";
    // clang-format on
}

void TestFooterAdding::textFooterName()
{
    QFETCH(QString, text);
    QFETCH(bool, right);
    QFETCH(QString, given);
    QFETCH(QString, expected);

    Rig rig;
    // A trailing '/' marks a folder. The slash is cut before the call and added back for the tree
    // comparison.
    const bool folder = given.endsWith(QLatin1Char('/'));
    rig.make({given + (folder ? QString() : QStringLiteral("=data"))});
    // Sets the side the text footer goes on.
    rig.host.textFooterRight = right;
    QString old = given;
    old.chop(folder ? 1 : 0);

    rig.engine.FileNameTrns3(text, rig.path(old));

    QCOMPARE(rig.tree(),
             QStringList{expected + (folder ? QStringLiteral("/") : QStringLiteral("=data"))});
    QCOMPARE(rig.notifier.texts(), QStringList());
}

// The disk before and after one adding, in rename and backup mode.
void TestFooterAdding::writeStep_data()
{
    // clang-format off
    QTest::addColumn<bool>("textFooter"); // FileNameTrns3 with text instead of slot "yyyymmdd"
    // Used only in textFooter rows. The other rows read slot 1, always "yyyymmdd".
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("overwrite");
    // 0 expects Japanese notices and 1 English ones.
    QTest::addColumn<int>("lang");
    QTest::addColumn<QStringList>("given");
    // The item the engine is called on.
    QTest::addColumn<QString>("old");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("notices");

    const QStringList none;
    // Overwrite on replaces the existing target: its "old" content is gone, and the moved file
    // keeps "new".
    QTest::newRow("overwrite on replaces the target")
        << false << "" << false << true << 0 << QStringList{"Report.txt=new", "Report-20240501.txt=old"} << "Report.txt"
        << QStringList{"Report-20240501.txt=new"} << none;
    // Overwrite off leaves both files as they were and shows the rename-file notice.
    QTest::newRow("overwrite off refuses")
        << false << "" << false << false << 0 << QStringList{"Report.txt=new", "Report-20240501.txt=old"} << "Report.txt"
        << QStringList{"Report-20240501.txt=old", "Report.txt=new"} << QStringList{RenameFileJa};
    QTest::newRow("overwrite off refuses, English")
        << false << "" << false << false << 1 << QStringList{"Report.txt=new", "Report-20240501.txt=old"} << "Report.txt"
        << QStringList{"Report-20240501.txt=old", "Report.txt=new"} << QStringList{"Unable to rename file"};
    // Even with overwrite on, a folder that holds the new name is not replaced by the file.
    QTest::newRow("a folder holds the file's new name")
        << false << "" << false << true << 0 << QStringList{"Report.txt=new", "Report-20240501.txt/"} << "Report.txt"
        << QStringList{"Report-20240501.txt/", "Report.txt=new"} << QStringList{RenameFileJa};
    // A folder is not merged into an existing folder. Both stay apart, and the rename-folder
    // notice is shown.
    QTest::newRow("folder onto an existing folder")
        << false << "" << false << true << 0 << QStringList{"Photos/a=1", "Photos-20240501/b=2"} << "Photos"
        << QStringList{"Photos-20240501/", "Photos-20240501/b=2", "Photos/", "Photos/a=1"}
        << QStringList{RenameFolderJa};
    QTest::newRow("folder onto an existing folder, English")
        << false << "" << false << true << 1 << QStringList{"Photos/", "Photos-20240501/"} << "Photos"
        << QStringList{"Photos-20240501/", "Photos/"} << QStringList{"Unable to rename folder"};
    QTest::newRow("folder onto an existing file")
        << false << "" << false << true << 0 << QStringList{"Photos/", "Photos-20240501=x"} << "Photos"
        << QStringList{"Photos-20240501=x", "Photos/"} << QStringList{RenameFolderJa};
    QTest::newRow("missing file") << false << "" << false << false << 0 << QStringList{} << "Report.txt"
                                  << QStringList{} << QStringList{RenameFileJa};

    QTest::newRow("backup copy of a file")
        << false << "" << true << false << 0 << QStringList{"Report.txt=a"} << "Report.txt"
        << QStringList{"Report-20240501.txt=a", "Report.txt=a"} << none;
    // The source already carries today's footer, so its backup takes the first numbered name,
    // "~01".
    QTest::newRow("backup of the same day numbers the copy")
        << false << "" << true << false << 0 << QStringList{"Report-20240501.txt=a"} << "Report-20240501.txt"
        << QStringList{"Report-20240501.txt=a", "Report-20240501~01.txt=a"} << none;
    // "~01" and "~02" are taken, so the copy lands at "~03", and the original stays.
    QTest::newRow("backup numbering continues")
        << false << "" << true << false << 0
        << QStringList{"Report.txt=a", "Report-20240501.txt=0", "Report-20240501~01.txt=1",
                       "Report-20240501~02.txt=2"}
        << "Report.txt"
        << QStringList{"Report-20240501.txt=0", "Report-20240501~01.txt=1", "Report-20240501~02.txt=2",
                       "Report-20240501~03.txt=a", "Report.txt=a"}
        << none;
    // A folder that holds the plain footer name counts as taken, so the file's backup goes to
    // "~01".
    QTest::newRow("backup, a folder holds the new name: counted as taken")
        << false << "" << true << false << 0 << QStringList{"Report.txt=a", "Report-20240501.txt/"} << "Report.txt"
        << QStringList{"Report-20240501.txt/", "Report-20240501~01.txt=a", "Report.txt=a"} << none;
    // A folder backup copies the whole tree, empty sub-folders included.
    QTest::newRow("backup of a folder copies the tree")
        << false << "" << true << false << 0 << QStringList{"Photos/a=1", "Photos/sub/b=2", "Photos/empty/"}
        << "Photos"
        << QStringList{"Photos-20240501/", "Photos-20240501/a=1", "Photos-20240501/empty/",
                       "Photos-20240501/sub/", "Photos-20240501/sub/b=2", "Photos/", "Photos/a=1",
                       "Photos/empty/", "Photos/sub/", "Photos/sub/b=2"}
        << none;
    QTest::newRow("backup, a file holds the folder's new name: counted as taken")
        << false << "" << true << false << 0 << QStringList{"Photos/a=1", "Photos-20240501=x"} << "Photos"
        << QStringList{"Photos-20240501=x", "Photos-20240501~01/", "Photos-20240501~01/a=1", "Photos/",
                       "Photos/a=1"}
        << none;
    QTest::newRow("backup numbering of a numeric folder extension")
        << false << "" << true << false << 0 << QStringList{"Data.001/", "Data.001-20240501/"} << "Data.001"
        << QStringList{"Data.001-20240501/", "Data.001-20240501~01/", "Data.001/"} << none;
    // The numbering suffix goes after the text footer and before the extension.
    QTest::newRow("text footer backup left of the suffix")
        << true << "_bak" << true << false << 0 << QStringList{"Report.txt=a", "Report_bak.txt=b"} << "Report.txt"
        << QStringList{"Report.txt=a", "Report_bak.txt=b", "Report_bak~01.txt=a"} << none;
    // With empty text, the plain name is the source itself, so the backup starts at "~01".
    QTest::newRow("empty text footer, backup")
        << true << "" << true << false << 0 << QStringList{"Report.txt=a"} << "Report.txt"
        << QStringList{"Report.txt=a", "Report~01.txt=a"} << none;
    QTest::newRow("text footer overwrite on")
        << true << "_bak" << false << true << 0 << QStringList{"Report.txt=a", "Report_bak.txt=b"} << "Report.txt"
        << QStringList{"Report_bak.txt=a"} << none;
    // clang-format on
}

void TestFooterAdding::writeStep()
{
    QFETCH(bool, textFooter);
    QFETCH(QString, text);
    QFETCH(bool, backup);
    QFETCH(bool, overwrite);
    QFETCH(int, lang);
    QFETCH(QStringList, given);
    QFETCH(QString, old);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, notices);

    Rig rig;
    rig.make(given);
    rig.host.lang = lang;
    rig.host.slotEntries[1] = QStringLiteral("yyyymmdd");
    // FileNameTrns1 reads backup and overwrite from JvCheckBox1 and JvCheckBox2, and FileNameTrns3
    // reads them from JvCheckBox3 and JvCheckBox4.
    rig.host.checked[textFooter ? EngineHost::JvCheckBox3 : EngineHost::JvCheckBox1] = backup;
    rig.host.checked[textFooter ? EngineHost::JvCheckBox4 : EngineHost::JvCheckBox2] = overwrite;

    if (textFooter)
        rig.engine.FileNameTrns3(text, rig.path(old));
    else
        rig.engine.FileNameTrns1(1, rig.path(old));

    QCOMPARE(rig.tree(), sorted(expected));
    // Notices are compared in full and in order, so an extra notice fails the row as well.
    QCOMPARE(rig.notifier.texts(), notices);
}

// A footer must keep the new name one name in the same folder; otherwise the
// operation's own failure notice and nothing touched.
void TestFooterAdding::refusedName_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("notice");

    // A folder named "Report" exists, so a footer containing "/" would name a path inside it. The
    // rows check that such a name is refused instead.
    const QStringList file{"Report.txt=a", "Report/"};
    const QStringList folder{"Photos/a=1", "Photos-x/"};
    QTest::newRow("slash, file") << "/x" << true << false << file << "Report.txt" << RenameFileJa;
    // When the backup box is on, the refusal shows Footer1Ja for a file and Footer2Ja for a
    // folder, not the rename notices.
    QTest::newRow("slash, file, backup") << "/x" << true << true << file << "Report.txt" << Footer1Ja;
    QTest::newRow("slash, folder") << "-x/" << false << false << folder << "Photos" << RenameFolderJa;
    QTest::newRow("slash, folder, backup") << "-x/" << false << true << folder << "Photos" << Footer2Ja;
    // A footer containing a NUL character is refused the same way.
    QTest::newRow("NUL") << QStringLiteral("a%1b").arg(QChar(0)) << true << false << file << "Report.txt"
                         << RenameFileJa;
    // The texts "." and ".." on this folder path are refused as well.
    QTest::newRow("dot") << "." << true << false << folder << "Photos-x/" << RenameFolderJa;
    QTest::newRow("dot dot") << ".." << true << false << folder << "Photos-x/" << RenameFolderJa;
    // clang-format on
}

void TestFooterAdding::refusedName()
{
    QFETCH(QString, text);
    QFETCH(bool, right);
    QFETCH(bool, backup);
    QFETCH(QStringList, given);
    QFETCH(QString, old);
    QFETCH(QString, notice);

    Rig rig;
    rig.make(given);
    // The tree is taken before the call, so the check can prove that nothing at all was touched.
    const QStringList before = rig.tree();
    rig.host.textFooterRight = right;
    rig.host.checked[EngineHost::JvCheckBox3] = backup;

    rig.engine.FileNameTrns3(text, rig.path(old));

    QCOMPARE(rig.tree(), before);
    QCOMPARE(rig.notifier.texts(), QStringList{notice});
}

// A failed call is made once more with the long-path prefix; only when that
// fails too does the operation fail.
void TestFooterAdding::longPathRetry_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<int>("call");
    QTest::addColumn<QString>("failing"); // the path the call fails on
    // When true, only the first attempt fails and the retry succeeds. When false, every attempt
    // fails.
    QTest::addColumn<bool>("once");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("notices");

    const QStringList file{"Report.txt=a"};
    const QStringList target{"Report.txt=a", "Report-20240501.txt=b"};
    const QStringList folder{"Photos/a=1"};
    QTest::newRow("move, retry succeeds") << file << false << false << int(FaultyFileSystem::MoveNoReplace)
                                          << "Report.txt" << true << QStringList{"Report-20240501.txt=a"}
                                          << QStringList();
    QTest::newRow("move fails twice") << file << false << false << int(FaultyFileSystem::MoveNoReplace)
                                      << "Report.txt" << false << QStringList{"Report.txt=a"}
                                      << QStringList{RenameFileJa};
    // With overwrite on and no target present, the failing call is still the no-replace move, and
    // its failure leaves no copy behind.
    QTest::newRow("move fails twice, overwrite on: nothing copied")
        << file << false << true << int(FaultyFileSystem::MoveNoReplace) << "Report.txt" << false
        << QStringList{"Report.txt=a"} << QStringList{RenameFileJa};
    QTest::newRow("folder move fails twice") << folder << false << false << int(FaultyFileSystem::MoveNoReplace)
                                             << "Photos" << false << QStringList{"Photos/", "Photos/a=1"}
                                             << QStringList{RenameFolderJa};
    // Overwrite on with an existing target goes through the replacing move instead.
    QTest::newRow("replacing rename, retry succeeds")
        << target << false << true << int(FaultyFileSystem::MoveReplace) << "Report.txt" << true
        << QStringList{"Report-20240501.txt=a"} << QStringList();
    QTest::newRow("replacing rename fails twice")
        << target << false << true << int(FaultyFileSystem::MoveReplace) << "Report.txt" << false
        << QStringList{"Report-20240501.txt=b", "Report.txt=a"} << QStringList{RenameFileJa};
    QTest::newRow("backup copy, retry succeeds")
        << file << true << false << int(FaultyFileSystem::CopyFile) << "Report.txt" << true
        << QStringList{"Report-20240501.txt=a", "Report.txt=a"} << QStringList();
    QTest::newRow("backup copy fails twice") << file << true << false << int(FaultyFileSystem::CopyFile)
                                             << "Report.txt" << false << QStringList{"Report.txt=a"}
                                             << QStringList{Footer1Ja};
    // A folder backup makes its target folder first, and that call is retried as well.
    QTest::newRow("backup folder, retry creates it")
        << folder << true << false << int(FaultyFileSystem::MakeFolder) << "Photos-20240501" << true
        << QStringList{"Photos-20240501/", "Photos-20240501/a=1", "Photos/", "Photos/a=1"} << QStringList();
    QTest::newRow("backup folder cannot be created")
        << folder << true << false << int(FaultyFileSystem::MakeFolder) << "Photos-20240501" << false
        << QStringList{"Photos/", "Photos/a=1"} << QStringList{Footer2Ja};
    // The source's first copy fails once, the existing "b" copy stays, and the backup lands at
    // "~01".
    QTest::newRow("taken candidate answered by the retried copy")
        << QStringList{"Report.txt=a", "Report-20240501.txt=b"} << true << false
        << int(FaultyFileSystem::CopyFile) << "Report.txt" << true
        << QStringList{"Report-20240501.txt=b", "Report-20240501~01.txt=a", "Report.txt=a"} << QStringList();
    // clang-format on
}

void TestFooterAdding::longPathRetry()
{
    QFETCH(QStringList, given);
    QFETCH(bool, backup);
    QFETCH(bool, overwrite);
    QFETCH(int, call);
    QFETCH(QString, failing);
    QFETCH(bool, once);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, notices);

    Rig rig;
    rig.make(given);
    rig.host.slotEntries[1] = QStringLiteral("yyyymmdd");
    rig.host.checked[EngineHost::JvCheckBox1] = backup;
    rig.host.checked[EngineHost::JvCheckBox2] = overwrite;
    // The failure is matched on the full path the test builds, before any long-path prefix.
    rig.fs.failOn(FaultyFileSystem::Call(call), rig.path(failing), once);

    // The first part of the first item, without its content, is the name to act on: "Photos/a=1"
    // gives "Photos".
    const QString old =
        given.first().section(QLatin1Char('/'), 0, 0).section(QLatin1Char('='), 0, 0);
    rig.engine.FileNameTrns1(1, rig.path(old));

    QCOMPARE(rig.tree(), sorted(expected));
    QCOMPARE(rig.notifier.texts(), notices);
    // At least two calls on the failing path show that the retry was made.
    QVERIFY(rig.fs.count(FaultyFileSystem::Call(call), rig.path(failing)) >= 2);
}

void TestFooterAdding::shortDateFormatGivenBack()
{
    Rig rig;
    rig.make({"Report.txt=a", "Notes.txt=b"});
    rig.host.slotEntries[1] = QStringLiteral("yyyymmdd");
    rig.host.slotEntries[2] = QStringLiteral("yyyy/mm/dd"); // refused: the footer holds "/"
    // The engine changes the short date format while it works. Both checks require it back as it
    // was, even after a refused name.
    RunTime::setShortDateFormat(QStringLiteral("yyyy/mm/DD"));

    rig.engine.FileNameTrns1(1, rig.path(QStringLiteral("Report.txt")));
    QCOMPARE(RunTime::shortDateFormat(), QStringLiteral("yyyy/mm/DD"));
    rig.engine.FileNameTrns1(2, rig.path(QStringLiteral("Notes.txt")));
    QCOMPARE(RunTime::shortDateFormat(), QStringLiteral("yyyy/mm/DD"));

    // Nothing was made for the refused name, not even a folder on the way.
    QCOMPARE(rig.tree(), (QStringList{"Notes.txt=b", "Report-20240501.txt=a"}));
    // Only the refused slot 2 name gives a notice; slot 1 renames without one.
    QCOMPARE(rig.notifier.texts(), QStringList{RenameFileJa});
}

void TestFooterAdding::sideIsRememberedForTheSlot()
{
    Rig rig;
    rig.make({"a.txt", "b.txt"});
    // Slot 3 puts "x" on the left. Slot 4 has an empty entry and the side "r", which also means
    // left.
    rig.host.slotEntries[3] = QStringLiteral("x");
    rig.host.slotSides[3] = QStringLiteral("L");
    rig.host.slotSides[4] = QStringLiteral("r"); // only an exact "R" means right
    // The flag starts true, and both checks pin that it reads false after each call.
    rig.engine.QorRMode = true;

    rig.engine.FileNameTrns1(3, rig.path(QStringLiteral("a.txt")));
    QCOMPARE(rig.engine.QorRMode, false);
    rig.engine.FileNameTrns1(4, rig.path(QStringLiteral("b.txt")));
    QCOMPARE(rig.engine.QorRMode, false);
    // Both names took the left separator "_": slot 4 added it with an empty entry.
    QCOMPARE(rig.tree(), (QStringList{"_b.txt=", "x_a.txt="}));
}

// The backup box is read again before the copy: a user who clears it while
// the search lets events through gets no copy and the notice.
void TestFooterAdding::backupBoxClearedDuringTheSearch()
{
    Rig rig;
    // The name already carries today's footer, so the backup has to look for a numbered name.
    rig.make({"Report-20240501.txt=a"});
    rig.host.slotEntries[1] = QStringLiteral("yyyymmdd");
    rig.host.checked[EngineHost::JvCheckBox1] = true;
    // A whole slice has passed, so the first check lets events through and runs onEvents.
    rig.clock.ticks = SlicedEventPump::SliceMs; // the search has run a whole slice
    // Clears the backup box at that moment, which is the user's action during the search.
    rig.pump.onEvents = [&rig] { rig.host.checked[EngineHost::JvCheckBox1] = false; };

    rig.engine.FileNameTrns1(1, rig.path(QStringLiteral("Report-20240501.txt")));

    // The box is read again, so no copy is made, and Footer1Ja is shown.
    QCOMPARE(rig.tree(), QStringList{"Report-20240501.txt=a"});
    QCOMPARE(rig.notifier.texts(), QStringList{Footer1Ja});
}

void TestFooterAdding::backupSearchLetsEventsThroughOncePerSlice_data()
{
    // clang-format off
    QTest::addColumn<int>("taken");      // numbered names already taken
    QTest::addColumn<int>("copyMs");     // what each copy attempt takes
    QTest::addColumn<int>("letThrough"); // times events went through

    // The clock never moves, so no slice ever fills and events never go through.
    QTest::newRow("quick search") << 5 << 0 << 0;
    QTest::newRow("several attempts a slice") << 5 << 3 << 2;
    QTest::newRow("each attempt longer than a slice") << 2 << 10 << 3;
    // clang-format on
}

// A search for a free backup name lets events through once a slice of work
// has run, not after every attempt.
void TestFooterAdding::backupSearchLetsEventsThroughOncePerSlice()
{
    QFETCH(int, taken);
    QFETCH(int, copyMs);
    Rig rig;
    QStringList items{"Report.txt=a", "Report-20240501.txt=b"};
    // Makes "~01" up to one below taken, two digits wide. With the plain footer name, that is
    // taken names in all.
    for (int n = 1; n < taken; ++n)
        items << QStringLiteral("Report-20240501~%1.txt=b").arg(n, 2, 10, QLatin1Char('0'));
    rig.make(items);
    rig.host.slotEntries[1] = QStringLiteral("yyyymmdd");
    rig.host.checked[EngineHost::JvCheckBox1] = true;
    // Only copy calls move the clock, so the time of the work is set by how many copies the search
    // attempts.
    rig.fs.eachCall = [&](FaultyFileSystem::Call call) {
        if (call == FaultyFileSystem::CopyFile)
            rig.clock.ticks += copyMs;
    };
    int letThrough = 0;
    rig.pump.onEvents = [&] { ++letThrough; };

    rig.engine.FileNameTrns1(1, rig.path(QStringLiteral("Report.txt")));

    // The new copy, holding "a", sits at the first free numbered name.
    QVERIFY(rig.tree().contains(
        QStringLiteral("Report-20240501~%1.txt=a").arg(taken, 2, 10, QLatin1Char('0'))));
    QTEST(letThrough, "letThrough");
}

// A backup folder copy lets events through after every file here; at the
// fifth, another backup folder copy starts and ends (a drop the user made
// meanwhile). The first still stops at its eleventh file, over the limit of
// ten, and takes back what it made; the other copy stands.
void TestFooterAdding::folderCopyCountsItsOwnFilesWhileAnotherRuns()
{
    Rig rig;
    QStringList items{"Small/g=y"};
    // Eleven files: one more than the limit of ten.
    for (int n = 1; n <= 11; ++n)
        items << QStringLiteral("Big/f%1=x").arg(n);
    rig.make(items);
    // The backup box read by FileNameTrns3.
    rig.host.checked[EngineHost::JvCheckBox3] = true;
    // Each file copy fills a whole slice, so events go through after every file.
    rig.fs.eachCall = [&](FaultyFileSystem::Call call) {
        if (call == FaultyFileSystem::CopyFile)
            rig.clock.ticks += SlicedEventPump::SliceMs;
    };
    int letThrough = 0;
    rig.pump.onEvents = [&] {
        // At the fifth time, a backup of Small starts in the middle of Big's copy and finishes
        // before Big resumes.
        if (++letThrough == 5)
            rig.engine.FileNameTrns3(QStringLiteral("_bak"), rig.path(QStringLiteral("Small")));
    };

    rig.engine.FileNameTrns3(QStringLiteral("_bak"), rig.path(QStringLiteral("Big")));

    QVERIFY(letThrough >= 5);
    // Only one limit notice: Small's single file did not add to Big's count.
    QCOMPARE(rig.notifier.texts(), QStringList{LimitJa10});
    // Big's partial copy was taken back.
    QVERIFY(!QFileInfo::exists(rig.path(QStringLiteral("Big_bak"))));
    // Small's copy, made while Big's was running, stays.
    QVERIFY(rig.tree().contains(QStringLiteral("Small_bak/g=y")));
}

void TestFooterAdding::largeBackupLetsEventsThroughPartWay_data()
{
    // clang-format off
    QTest::addColumn<QString>("dropped"); // the large file, or a folder holding it
    QTest::addColumn<QString>("file");    // the large file
    QTest::addColumn<QString>("copy");    // its copy
    QTest::newRow("file") << "Movie.txt" << "Movie.txt" << "Movie-20240501.txt";
    QTest::newRow("folder") << "Holiday" << "Holiday/Movie.txt" << "Holiday-20240501/Movie.txt";
    // clang-format on
}

// The backup of a large file lets events through while it is being copied,
// in the same slices as between files, and the copy comes out whole.
void TestFooterAdding::largeBackupLetsEventsThroughPartWay()
{
    QFETCH(QString, dropped);
    QFETCH(QString, file);
    QFETCH(QString, copy);
    Rig rig;
    const QByteArray content = severalPieces();
    // Makes the file empty, along with its folder in the folder row. The content is written just
    // below.
    rig.make({file + "="});
    QFile source(rig.path(file));
    QVERIFY(source.open(QIODevice::WriteOnly) && source.write(content) == content.size());
    source.close();
    rig.host.slotEntries[1] = QStringLiteral("yyyymmdd");
    rig.host.checked[EngineHost::JvCheckBox1] = true;
    // The clock moves a whole slice at every reading, so every check lets events through.
    rig.clock.perReading = SlicedEventPump::SliceMs; // each step of the work fills a slice
    bool partWay = false;
    // Reads the copy's size each time events go through. partWay becomes true once a size strictly
    // between zero and full is seen.
    rig.pump.onEvents = [&] {
        const qint64 copied = QFileInfo(rig.path(copy)).size();
        partWay = partWay || (copied > 0 && copied < content.size());
    };

    // Drops the file itself, or the folder that holds it.
    rig.engine.FileNameTrns1(1, rig.path(dropped));

    QVERIFY(partWay);
    QFile backup(rig.path(copy));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    // The finished copy must hold the whole content, byte for byte.
    QVERIFY(backup.readAll() == content);
    QCOMPARE(rig.notifier.texts(), QStringList());
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is in this .cpp file.
QTEST_GUILESS_MAIN(TestFooterAdding)
#include "tst_footeradding.moc"
