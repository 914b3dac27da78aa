/*
 * Drives a DropDispatcher against a fake panel host that records each operation it is asked for as
 * a call string, while a recording notifier collects the message boxes shown. Table-driven cases
 * cover choosing an operation by area and slot, the FooterExistCheck matcher, drops that arrive
 * while an operation pumps events, time-sliced pumping measured on a fixed clock, text/uri-list
 * decoding, and HoverTracker highlighting. Several cases put a real RenameEngine behind the fake
 * host and compare a folder's raw bytes before and after, so a file touched by mistake shows up.
 * The test-wide m_tmp folder is built once in initTestCase, and m_pump and m_clock are shared by
 * the tests that don't inspect them. Tests that change the environment or the global LangNum put
 * the old value back right after submit.
 */
#include "CallbackPump.h"
#include "DiskTree.h"
#include "FakeDropPanelHost.h"
#include "FakeEngineHost.h"
#include "FixedClock.h"
#include "RecordingNotifier.h"
#include "ScratchFolder.h"
#include "droppanel/core/DropDispatcher.h"
#include "droppanel/core/HoverTracker.h"
#include "droppanel/core/PanelAreas.h"
#include "platform/EventPump.h"
#include "platform/FileSystem.h"
#include "settings/SharedState.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

using IntList = QList<int>;

namespace {

// A folder's files by their names as bytes, with their content: names that
// are no UTF-8 text would fold together as text.
QMap<QByteArray, QByteArray> rawFolder(const QByteArray &folder)
{
    QMap<QByteArray, QByteArray> out;
    // A folder that can't be opened gives an empty map, which then differs from any non-empty
    // snapshot it is compared with.
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return out;
    // readdir lists entries in no fixed order, but QMap sorts its keys by bytes, so two snapshots
    // of the same folder compare equal.
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        // Only the first 64 bytes are read; every file the tests write holds its own short name or
        // "x".
        QByteArray content(64, '\0');
        const int fd = ::open((folder + '/' + name).constData(), O_RDONLY);
        // A failed open leaves the content empty, and std::max turns read's -1 into 0 so resize
        // never gets a negative size. A short read shrinks the buffer to the bytes actually read.
        content.resize(fd < 0 ? 0
                              : std::max<ssize_t>(0, ::read(fd, content.data(), content.size())));
        if (fd >= 0)
            ::close(fd);
        out.insert(name, content);
    }
    ::closedir(dir);
    return out;
}

// Creates a file from a byte path with no text conversion. O_EXCL makes it fail if the name
// already exists, so two names that a decoder could fold together can't silently overwrite each
// other.
bool writeRawFile(const QByteArray &path, const QByteArray &content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    // The result is true only when every byte was written in one call and close also succeeded.
    const bool written = ::write(fd, content.constData(), content.size()) == content.size();
    // close runs even after a short write, so the descriptor is always released.
    return ::close(fd) == 0 && written;
}

} // namespace

// Each slot with a _data partner runs once per row of that table, and the private members are
// shared by every row and test.
class TestDropDispatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void dispatch_data();
    void dispatch();

    void footerExistCheck_data();
    void footerExistCheck();

    void dropArrivingDuringADrop_data();
    void dropArrivingDuringADrop();
    void hoverDuringADropKeepsTheDropsArea();
    void eventsGoThroughEverySlice_data();
    void eventsGoThroughEverySlice();
    void dropArrivingWhileEventsGoThroughWaitsForItsTurn();

    void uriList_data();
    void uriList();
    void unreadableNameTouchesNothing_data();
    void unreadableNameTouchesNothing();
    void unescapedNameLeavesItsLookAlike();
    void trashedFileIsLeftAsItIs_data();
    void trashedFileIsLeftAsItIs();
    void countThatIsNoNumberEndsTheDrop_data();
    void countThatIsNoNumberEndsTheDrop();

    void hoverSequence_data();
    void hoverSequence();
    void leavingRestoresTheColourSetLast();

private:
    // Created once in initTestCase. It holds PROGRA~1 with a.txt and sub, plus an empty "folder",
    // and the dispatch rows refer to it as "$T".
    QTemporaryDir m_tmp;
    // Shared by the tests that don't check when events are pumped or how much time passes.
    NullEventPump m_pump;
    FixedClock m_clock;
};

void TestDropDispatch::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    // mkpath also creates the PROGRA~1 parent, so both the "~" folder part and its file exist for
    // the dispatch rows.
    QVERIFY(QDir(m_tmp.path()).mkpath(QStringLiteral("PROGRA~1/sub")));
    QVERIFY(QDir(m_tmp.path()).mkpath(QStringLiteral("folder")));
    QFile file(m_tmp.filePath(QStringLiteral("PROGRA~1/a.txt")));
    // Opening for writing creates a.txt empty, and the QFile closes it when it goes out of scope.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Slots are set up as "side:pattern" per slot 1..5 ("-" leaves a slot empty);
// "$T" in a path stands for a temporary folder with a "PROGRA~1" folder
// holding a.txt and an empty folder "folder".
void TestDropDispatch::dispatch_data()
{
    // clang-format off
    QTest::addColumn<int>("area");
    // enabledAreas lists the areas whose box is on. A row whose area isn't listed expects no call
    // at all, but the list does not limit which slots a removal tries.
    QTest::addColumn<IntList>("enabledAreas");
    QTest::addColumn<QStringList>("slotSetup");
    // Slots whose FileNameTrns1R call the fake host reports as a removal. Any other slot that is
    // tried counts as a failure, and the search moves on to the next slot.
    QTest::addColumn<IntList>("removingSlots");
    QTest::addColumn<bool>("propertyCheckAfterRemoval"); // JvCheckBox5 and JvCheckBox6
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("failingPaths");
    // The fake host's call log in order, with "$T" expanded, as in "FileNameTrns3 _bak /d/a.txt".
    QTest::addColumn<QStringList>("expectedCalls");
    // Number of boxes the notifier must hold; dispatch() also requires every one of them to be an
    // Error.
    QTest::addColumn<int>("expectedErrors");
    // The host starts each row with the window open, so true means no ClosePropertyWindow took
    // effect.
    QTest::addColumn<bool>("propertyWindowStillOpen");

    // Area 9 rows expect slot 5's "_bak" as the text passed to FileNameTrns3.
    const QStringList plainSlots{QStringLiteral("R:yyyymmdd"), QStringLiteral("R:yymmdd"), QStringLiteral("L:yyyymmdd"),
                                 QStringLiteral("R:hhnn"), QStringLiteral("R:_bak")};
    const QStringList none;

    // Each file gets its own operation followed by ClosePropertyWindow, and "/d/c" with no
    // extension is handled the same way. None of the /d paths exist on disk, yet they are handed
    // on; only a "~" in a folder part triggers a lookup (last three rows).
    QTest::newRow("area 9: three files in list order, window closed after each")
        << 9 << IntList{9} << plainSlots << IntList{} << false
        << QStringList{"/d/a.txt", "/d/b.txt", "/d/c"} << none
        << QStringList{"FileNameTrns3 _bak /d/a.txt", "ClosePropertyWindow", "FileNameTrns3 _bak /d/b.txt",
                       "ClosePropertyWindow", "FileNameTrns3 _bak /d/c", "ClosePropertyWindow"}
        << 0 << false;
    // Area 2 passes its own slot number, 2, as the argument of FileNameTrns1.
    QTest::newRow("area 2 adds its own slot's footer")
        << 2 << IntList{1, 2} << plainSlots << IntList{} << false << QStringList{"/d/a.txt"} << none
        << QStringList{"FileNameTrns1 2 /d/a.txt", "ClosePropertyWindow"} << 0 << false;
    // Area 2 is missing from enabledAreas, so there is no call, and the window the host opened
    // stays open.
    QTest::newRow("area whose box is off: nothing")
        << 2 << IntList{1} << plainSlots << IntList{} << false << QStringList{"/d/a.txt"} << none
        << QStringList{} << 0 << true;
    // Area 0 is the background, so nothing is called even with every box on.
    QTest::newRow("background: nothing")
        << 0 << IntList{1, 2, 7, 8, 9} << plainSlots << IntList{} << false << QStringList{"/d/a.txt"} << none
        << QStringList{} << 0 << true;

    // Slot 1 holds a text that is no date pattern; slots 2 to 5 hold the same right-side pattern.
    const QStringList removal1{QStringLiteral("R:（なし）"), QStringLiteral("R:yyyymmdd"), QStringLiteral("R:yyyymmdd"),
                               QStringLiteral("R:yyyymmdd"), QStringLiteral("R:yyyymmdd")};
    // Worked order: slot 2 matches but is not in removingSlots, so the search goes on; slot 3 is
    // in the set, so it stops and slots 4 and 5 are never called. Only area 1's box is on, yet
    // slots 3 and 4 still take part.
    QTest::newRow("removal: slot 2 fails, slot 3 removes, 4 and 5 not tried, boxes off count too")
        << 1 << IntList{1} << removal1 << IntList{3, 4} << false << QStringList{"/d/report_20240115.txt"} << none
        << QStringList{"FileNameTrns1R 2 /d/report_20240115.txt", "FileNameTrns1R 3 /d/report_20240115.txt",
                       "ClosePropertyWindow"}
        << 0 << false;
    // The removal still runs, but with both boxes checked no ClosePropertyWindow follows, so the
    // window stays open.
    QTest::newRow("removal with the property check on leaves the window open")
        << 1 << IntList{1} << removal1 << IntList{3} << true << QStringList{"/d/report_20240115.txt"} << none
        << QStringList{"FileNameTrns1R 2 /d/report_20240115.txt", "FileNameTrns1R 3 /d/report_20240115.txt"}
        << 0 << true;
    // A base ending in "~01" puts the pattern before a sequence suffix, and the call gets a
    // trailing " ~" argument.
    QTest::newRow("removal passes the sequence suffix on")
        << 1 << IntList{1} << removal1 << IntList{2} << false << QStringList{"/d/report_20240115~01.txt"} << none
        << QStringList{"FileNameTrns1R 2 /d/report_20240115~01.txt ~", "ClosePropertyWindow"} << 0 << false;
    // Area 4 still starts the search at slot 2. Slot 2 here is left-sided and the footer leads the
    // name, so it matches and removes on the first try.
    QTest::newRow("removal on area 4 checks slot 2 with slot 2's side and pattern")
        << 4 << IntList{4}
        << QStringList{"R:yyyymmdd", "L:yyyymmdd", "R:hhnn", "R:（None）", "R:yy"} << IntList{2} << false
        << QStringList{"/d/20240115_report.txt"} << none
        << QStringList{"FileNameTrns1R 2 /d/20240115_report.txt", "ClosePropertyWindow"} << 0 << false;
    // Slot 2 is left-sided, so the first file, whose footer is on the right, only matches slot 3.
    // The second file starts again at slot 2 and matches there rather than resuming at slot 3.
    QTest::newRow("each file searched from the first candidate again")
        << 1 << IntList{1} << QStringList{"R:Delete", "L:yyyymmdd", "R:yyyymmdd", "-", "-"} << IntList{2, 3} << false
        << QStringList{"/d/report_20240115.txt", "/d/20240115_report.txt"} << none
        << QStringList{"FileNameTrns1R 3 /d/report_20240115.txt", "ClosePropertyWindow",
                       "FileNameTrns1R 2 /d/20240115_report.txt", "ClosePropertyWindow"}
        << 0 << false;
    // The ".xyz" file gets only ClosePropertyWindow: its extension stays in the base, so no
    // pattern ends the base and no slot is called.
    QTest::newRow("unregistered extension stays in the base")
        << 1 << IntList{1} << removal1 << IntList{2} << false
        << QStringList{"/d/report_20240115.xyz", "/d/report_20240115.txt"} << none
        << QStringList{"ClosePropertyWindow", "FileNameTrns1R 2 /d/report_20240115.txt", "ClosePropertyWindow"}
        << 0 << false;
    // A base exactly as long as the pattern has no room for a separator, and ".txt" has an empty
    // base. Each gets a close without an error, and the third file is still handled.
    QTest::newRow("base too short for a pattern: no match, no error, next paths handled")
        << 1 << IntList{1} << removal1 << IntList{2} << false
        << QStringList{"/d/20240115.txt", "/d/.txt", "/d/report_20240115.txt"} << none
        << QStringList{"ClosePropertyWindow", "ClosePropertyWindow", "FileNameTrns1R 2 /d/report_20240115.txt",
                       "ClosePropertyWindow"}
        << 0 << false;

    // Area 7 needs no enabled box. The folder under $T gets no call, and with no close recorded
    // the window stays open.
    QTest::newRow("area 7 reports files and passes folders over")
        << 7 << IntList{} << plainSlots << IntList{} << false
        << QStringList{"/d/a.txt", "$T/folder", "/d/b.txt"} << none
        << QStringList{"FilePropertyCheck /d/a.txt", "FilePropertyCheck /d/b.txt"} << 0 << true;
    // Area 8 uses FileNameTrns2, with no slot or text argument, followed by a close.
    QTest::newRow("area 8 closes the window after each removal")
        << 8 << IntList{8} << plainSlots << IntList{} << false << QStringList{"/d/a.txt"} << none
        << QStringList{"FileNameTrns2 /d/a.txt", "ClosePropertyWindow"} << 0 << false;
    QTest::newRow("area 8 with the property check on leaves the window open")
        << 8 << IntList{8} << plainSlots << IntList{} << true << QStringList{"/d/a.txt"} << none
        << QStringList{"FileNameTrns2 /d/a.txt"} << 0 << true;

    // The failing call for b is still recorded, but no close follows it and c is never tried. The
    // window reads closed only because a's close already ran.
    QTest::newRow("an error ends the drop: earlier items stay done, later ones are not handled")
        << 9 << IntList{9} << plainSlots << IntList{} << false
        << QStringList{"/d/a.txt", "/d/b.txt", "/d/c.txt"} << QStringList{"/d/b.txt"}
        << QStringList{"FileNameTrns3 _bak /d/a.txt", "ClosePropertyWindow", "FileNameTrns3 _bak /d/b.txt"}
        << 1 << false;
    // The first failure ends the drop, so there is one box, and since no close ran the window
    // stays open.
    QTest::newRow("every item would fail: one box")
        << 9 << IntList{9} << plainSlots << IntList{} << false
        << QStringList{"/d/a.txt", "/d/b.txt", "/d/c.txt"} << QStringList{"/d/a.txt", "/d/b.txt", "/d/c.txt"}
        << QStringList{"FileNameTrns3 _bak /d/a.txt"} << 1 << true;
    // A path whose folder part holds "~" is looked up on disk; because it exists, it is handed on
    // unchanged.
    QTest::newRow("\"~\" in the folder part: an existing path goes on unchanged")
        << 9 << IntList{9} << plainSlots << IntList{} << false << QStringList{"$T/PROGRA~1/a.txt"} << none
        << QStringList{"FileNameTrns3 _bak $T/PROGRA~1/a.txt", "ClosePropertyWindow"} << 0 << false;
    // The missing file ends the drop with one error before any call for it is made, so b is never
    // handled.
    QTest::newRow("\"~\" in the folder part of a missing path: the drop ends")
        << 9 << IntList{9} << plainSlots << IntList{} << false
        << QStringList{"/d/a.txt", "$T/PROGRA~1/gone.txt", "/d/b.txt"} << none
        << QStringList{"FileNameTrns3 _bak /d/a.txt", "ClosePropertyWindow"} << 1 << false;
    // A "~" only in the file name triggers no lookup, so this non-existent path is still handed
    // on.
    QTest::newRow("\"~\" in the last component alone is not looked up")
        << 9 << IntList{9} << plainSlots << IntList{} << false << QStringList{"/d/REPORT~1.TXT"} << none
        << QStringList{"FileNameTrns3 _bak /d/REPORT~1.TXT", "ClosePropertyWindow"} << 0 << false;
    // clang-format on
}

void TestDropDispatch::dispatch()
{
    QFETCH(int, area);
    QFETCH(IntList, enabledAreas);
    QFETCH(QStringList, slotSetup);
    QFETCH(IntList, removingSlots);
    QFETCH(bool, propertyCheckAfterRemoval);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, failingPaths);
    QFETCH(QStringList, expectedCalls);
    QFETCH(int, expectedErrors);
    QFETCH(bool, propertyWindowStillOpen);

    FakeDropPanelHost host;
    host.enabledAreas = QSet<int>(enabledAreas.begin(), enabledAreas.end());
    // Slot numbers start at 1, so slot n reads entry n-1 of the row's list.
    for (int slot = 1; slot <= slotSetup.size(); ++slot) {
        const QString &setup = slotSetup.at(slot - 1);
        // A "-" slot gets no side and no text entry at all, which is different from an empty text.
        if (setup == QLatin1String("-"))
            continue;
        // section(0, 0) takes the text before the first ":", and section(1) takes everything after
        // it, so a pattern containing ":" would stay whole.
        host.slotSides[slot] = setup.section(QLatin1Char(':'), 0, 0);
        host.slotTexts[slot] = setup.section(QLatin1Char(':'), 1);
    }
    host.removingSlots = QSet<int>(removingSlots.begin(), removingSlots.end());
    if (propertyCheckAfterRemoval)
        host.checked = {DropPanelHost::JvCheckBox5, DropPanelHost::JvCheckBox6};
    // The list is taken by value, so replaceInStrings edits a copy and the fetched columns stay as
    // they are.
    const auto expand = [this](QStringList list) {
        return list.replaceInStrings(QStringLiteral("$T"), m_tmp.path());
    };
    const QStringList failing = expand(failingPaths);
    host.failingPaths = QSet<QString>(failing.begin(), failing.end());
    // Starting open lets the final value show whether any ClosePropertyWindow ran.
    host.propertyWindowOpen = true;
    FileSystem fs;
    RecordingNotifier notifier;

    // The checks follow submit directly, so the row expects the whole drop to be finished, with
    // the dispatcher no longer busy, by the time submit returns.
    DropDispatcher dispatcher(host, fs, notifier, m_pump, m_clock);
    dispatcher.submit(area, expand(paths));

    QCOMPARE(host.calls, expand(expectedCalls));
    QCOMPARE(notifier.shown.size(), expectedErrors);
    for (const RecordingNotifier::Shown &shown : notifier.shown)
        QCOMPARE(shown.kind, RecordingNotifier::Error);
    QCOMPARE(host.propertyWindowOpen, propertyWindowStillOpen);
    QVERIFY(!dispatcher.busy());
}

void TestDropDispatch::footerExistCheck_data()
{
    // clang-format off
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("pattern");
    // The name without its folder or extension, in the form the dispatch rows produce for their
    // files.
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("match");
    QTest::addColumn<bool>("suffix");

    // "R" wants the pattern at the end of the base, with a separator such as "_" directly before
    // it.
    QTest::newRow("right, separator before the footer") << "R" << "yyyymmdd" << "report_20240115" << true << false;
    // The "~01" after the pattern still counts as a match, and it also sets the suffix flag.
    QTest::newRow("right, footer before a suffix") << "R" << "yyyymmdd" << "report_20240115~01" << true << true;
    // With no separator, a blank, or a digit in front of the pattern, none of these three rows
    // count as a match.
    QTest::newRow("right, no separator") << "R" << "yyyymmdd" << "report20240115" << false << false;
    QTest::newRow("right, blank separator") << "R" << "yyyymmdd" << "report 20240115" << false << false;
    QTest::newRow("right, digit before the footer") << "R" << "yyyymmdd" << "2024011599" << false << false;
    // The full-width digit in front of the pattern blocks a match just as an ASCII digit does.
    QTest::newRow("right, full-width digit counts as a digit") << "R" << "yyyymmdd" << "a２20240115" << false << false;
    QTest::newRow("right, \"@\" and \"-\" are separators") << "R" << "yymmdd" << "a@240115" << true << false;
    // A pattern's non-letter first and last characters must appear literally, and the next row
    // fails on the first one.
    QTest::newRow("right, first and last characters of the pattern")
        << "R" << "(yyyymmdd)" << "report(20240115)" << true << false;
    QTest::newRow("right, first character differs") << "R" << "(yyyymmdd)" << "report[20240115)" << false << false;
    // "L" wants the pattern at the start, followed by a separator.
    QTest::newRow("left, separator after the footer") << "L" << "yyyymmdd" << "20240115_report" << true << false;
    QTest::newRow("left, first and last characters of the pattern")
        << "L" << "[yymmdd]" << "[240115]report" << true << false;
    // Only an upper-case "R" selects the right side in these rows; "r" matches a leading footer.
    QTest::newRow("lower-case \"r\" is the left side") << "r" << "yyyymmdd" << "20240115_report" << true << false;
    // Letters after "~" are taken neither as a suffix nor as the pattern.
    QTest::newRow("two letters after \"~\" are no suffix") << "R" << "yy" << "x~ab" << false << false;
    // A base no longer than the pattern leaves no room for a separator on either side, so neither
    // row matches.
    QTest::newRow("right, base shorter than the pattern") << "R" << "yyyymmdd" << "20240115" << false << false;
    QTest::newRow("left, base no longer than the pattern") << "L" << "yyyymmdd" << "20240115" << false << false;
    QTest::newRow("empty base") << "R" << "yyyymmdd" << "" << false << false;
    // An empty pattern matches on the right only when the base ends in a separator, and never on
    // the left.
    QTest::newRow("empty pattern, separator at the end") << "R" << "" << "report_" << true << false;
    QTest::newRow("empty pattern, letter at the end") << "R" << "" << "report" << false << false;
    QTest::newRow("empty pattern on the left") << "L" << "" << "report" << false << false;
    // clang-format on
}

void TestDropDispatch::footerExistCheck()
{
    QFETCH(QString, side);
    QFETCH(QString, pattern);
    QFETCH(QString, base);
    QFETCH(bool, match);
    QFETCH(bool, suffix);

    bool matchFound = !match; // both flags are always written
    bool suffixFound = !suffix;
    // Both flags are out-parameters. Each starts at the opposite of its expected value, so a flag
    // that was never written fails its compare.
    FooterExistCheck(side, pattern, base, matchFound, suffixFound);
    QCOMPARE(matchFound, match);
    QCOMPARE(suffixFound, suffix);
}

// The operations can pump events, so a second drop can arrive inside a first:
// it waits for its turn, as does one dropped while that one waits. When the
// program ends meanwhile (its exit accepted), the drop under way goes on; one
// waiting, or dropped afterwards, never starts.
void TestDropDispatch::dropArrivingDuringADrop_data()
{
    // clang-format off
    QTest::addColumn<bool>("programEnds");
    // Both rows expect the first drop of a and b to finish completely.
    QTest::addColumn<QStringList>("calls");
    // second and third are submitted during a's operation and run only after b. after.txt is
    // submitted once the outer submit returns, yet the log places it last, which shows the outer
    // submit handled the waiting drops before returning.
    QTest::newRow("waits for its turn")
        << false
        << QStringList{"FileNameTrns3 _bak /d/a.txt", "ClosePropertyWindow",
                       "FileNameTrns3 _bak /d/b.txt", "ClosePropertyWindow",
                       "FileNameTrns2 /d/second.txt", "ClosePropertyWindow",
                       "FileNameTrns2 /d/third.txt", "ClosePropertyWindow",
                       "FileNameTrns2 /d/after.txt", "ClosePropertyWindow"};
    // close() comes between the two nested submits. b still finishes, but second (queued before
    // close), third and after.txt never start.
    QTest::newRow("the program ends before its turn")
        << true
        << QStringList{"FileNameTrns3 _bak /d/a.txt", "ClosePropertyWindow",
                       "FileNameTrns3 _bak /d/b.txt", "ClosePropertyWindow"};
    // clang-format on
}

void TestDropDispatch::dropArrivingDuringADrop()
{
    QFETCH(bool, programEnds);
    FakeDropPanelHost host;
    FileSystem fs;
    RecordingNotifier notifier;
    DropDispatcher dispatcher(host, fs, notifier, m_pump, m_clock);
    // The hook runs inside the host's operation for each path; only a.txt triggers the nested
    // submits, so they happen once.
    host.duringOperation = [&](const QString &path) {
        if (path != QLatin1String("/d/a.txt"))
            return;
        dispatcher.submit(8, {QStringLiteral("/d/second.txt")});
        // Closing between the two nested submits covers both a drop already waiting and one
        // dropped after close.
        if (programEnds)
            dispatcher.close();
        dispatcher.submit(8, {QStringLiteral("/d/third.txt")});
    };

    dispatcher.submit(9, {QStringLiteral("/d/a.txt"), QStringLiteral("/d/b.txt")});
    dispatcher.submit(8, {QStringLiteral("/d/after.txt")});

    QTEST(host.calls, "calls");
    // Both rows expect nothing left queued and the dispatcher idle.
    QVERIFY(!dispatcher.busy());
}

void TestDropDispatch::hoverDuringADropKeepsTheDropsArea()
{
    // The tracker writes the hovered area into this variable, as the check after the drop shows.
    int dropAreaNum = 0;
    HoverTracker hover(dropAreaNum);
    FakeDropPanelHost host;
    FileSystem fs;
    RecordingNotifier notifier;
    DropDispatcher dispatcher(host, fs, notifier, m_pump, m_clock);
    // Every operation moves the pointer to area 8 while the drop is under way.
    host.duringOperation = [&](const QString &) { hover.pointerAt(8); };

    hover.pointerAt(9);
    // submit receives 9 at the moment of the call. Both files get area 9's operation even though
    // the variable reads 8 afterwards.
    dispatcher.submit(dropAreaNum, {QStringLiteral("/d/a.txt"), QStringLiteral("/d/b.txt")});

    QCOMPARE(dropAreaNum, 8);
    QCOMPARE(host.calls,
             (QStringList{"FileNameTrns3 _bak /d/a.txt", "ClosePropertyWindow",
                          "FileNameTrns3 _bak /d/b.txt", "ClosePropertyWindow"}));
}

// Each file's operation takes opMs on the clock; events go through once a
// slice's worth of work has passed, and not at all in a quick drop.
void TestDropDispatch::eventsGoThroughEverySlice_data()
{
    // clang-format off
    QTest::addColumn<int>("opMs");
    // Each file adds opMs to the clock during its operation, and pumpedAt lists the elapsed
    // milliseconds at each pump.
    QTest::addColumn<int>("files");
    QTest::addColumn<IntList>("pumpedAt");
    QTest::newRow("quick drop") << 0 << 200 << IntList{};
    QTest::newRow("just under a slice") << 1 << 7 << IntList{};
    // Elapsed time after each file is 3, 6, 9, ... The pumps at 9, 18 and 27, with none at 30,
    // show that counting restarts at each pump.
    QTest::newRow("several files a slice") << 3 << 10 << IntList{9, 18, 27};
    // Each file outruns a slice on its own, so a pump follows every file, including the last one.
    QTest::newRow("each file longer than a slice") << 40 << 3 << IntList{40, 80, 120};
    // clang-format on
}

void TestDropDispatch::eventsGoThroughEverySlice()
{
    QFETCH(int, opMs);
    QFETCH(int, files);
    FakeDropPanelHost host;
    FileSystem fs;
    RecordingNotifier notifier;
    FixedClock clock;
    // Starting at 1000 rather than 0 shows that slices are measured from the drop's start:
    // otherwise the first pump would already come at 3 in the "several files" row.
    clock.ticks = 1000;
    CallbackPump pump;
    IntList pumpedAt;
    // Records the time since the start, taken at the moment the pump lets events through.
    pump.onEvents = [&] { pumpedAt << int(clock.ticks - 1000); };
    host.duringOperation = [&](const QString &) { clock.ticks += opMs; };
    DropDispatcher dispatcher(host, fs, notifier, pump, clock);

    QStringList paths;
    for (int i = 0; i < files; ++i)
        paths << QStringLiteral("/d/%1.txt").arg(i);
    dispatcher.submit(9, paths);

    QTEST(pumpedAt, "pumpedAt");
    // Each file yields two calls: its operation and a ClosePropertyWindow.
    QCOMPARE(host.calls.size(), 2 * files);
}

void TestDropDispatch::dropArrivingWhileEventsGoThroughWaitsForItsTurn()
{
    FakeDropPanelHost host;
    FileSystem fs;
    RecordingNotifier notifier;
    FixedClock clock;
    CallbackPump pump;
    DropDispatcher dispatcher(host, fs, notifier, pump, clock);
    // Each operation takes exactly one slice, so a pump follows each file.
    host.duringOperation = [&](const QString &) { clock.ticks += SlicedEventPump::SliceMs; };
    bool dropped = false;
    // std::exchange returns the old value and sets the flag, so only the first pump submits a
    // drop.
    pump.onEvents = [&] {
        if (!std::exchange(dropped, true))
            dispatcher.submit(8, {QStringLiteral("/d/second.txt")});
    };

    // second.txt is submitted during the pump after a, but its call comes only after b is done.
    dispatcher.submit(9, {QStringLiteral("/d/a.txt"), QStringLiteral("/d/b.txt")});

    QCOMPARE(host.calls,
             (QStringList{"FileNameTrns3 _bak /d/a.txt", "ClosePropertyWindow",
                          "FileNameTrns3 _bak /d/b.txt", "ClosePropertyWindow",
                          "FileNameTrns2 /d/second.txt", "ClosePropertyWindow"}));
    // Confirms that a pump did happen, so the ordering checked above was actually exercised.
    QVERIFY(dropped);
    QVERIFY(!dispatcher.busy());
}

// The lines of a drag's text/uri-list (joined with CRLF); "$HOST" stands for
// this machine's host name and "$UPPERHOST" for it in capitals. A path of "!"
// marks a file whose name is no UTF-8 text, or could name another file.
void TestDropDispatch::uriList_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("lines");
    // The paths the reader yields, in order; "!" marks an entry whose readableName is false.
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("plain") << QStringList{"file:///d/a.txt"} << QStringList{"/d/a.txt"};
    // Escapes are decoded as UTF-8, and "%23" and "%25" become a literal "#" and "%".
    QTest::newRow("Japanese, space, hash, percent")
        << QStringList{"file:///d/%E6%97%A5%E5%A0%B1%20%23100%25.txt"} << QStringList{"/d/日報 #100%.txt"};
    // The trailing slash is dropped from a folder's path.
    QTest::newRow("folder with a trailing slash") << QStringList{"file:///d/folder/"} << QStringList{"/d/folder"};
    // A non-file URI is skipped, and the lines after it are still read.
    QTest::newRow("not a local file") << QStringList{"http://host/a.txt", "file:///d/b.txt"}
                                      << QStringList{"/d/b.txt"};
    // A file on another host yields nothing, and holdsLocalFile is then false.
    QTest::newRow("another machine's file") << QStringList{"file://host/d/a.txt"} << QStringList{};
    QTest::newRow("this machine by name, scheme in capitals")
        << QStringList{"file://localhost/d/a.txt", "FILE:///d/b.txt"} << QStringList{"/d/a.txt", "/d/b.txt"};
    // Both the authority-less form and a doubled root slash give the same absolute path.
    QTest::newRow("no authority, doubled root slash")
        << QStringList{"file:/d/a.txt", "file:////d/b.txt"} << QStringList{"/d/a.txt", "/d/b.txt"};
    // A relative path and an empty file URI both yield nothing.
    QTest::newRow("relative path") << QStringList{"file:a.txt", "file://"} << QStringList{};
    // Unescaped "#", "?", trailing spaces and a tab are kept as part of the name rather than read
    // as a fragment, a query or padding.
    QTest::newRow("raw \"#\", \"?\" and space are the name's own")
        << QStringList{"file:///d/x#y.txt", "file:///d/q?u.txt", "file:///d/a.txt?x#y", "file:///d/tsp.txt ",
                       "file:///d/two  ", "file:///d/tab\t"}
        << QStringList{"/d/x#y.txt", "/d/q?u.txt", "/d/a.txt?x#y", "/d/tsp.txt ", "/d/two  ", "/d/tab\t"};
    // When an escape sits beside a raw "#", "?" or space, the entry is still listed but marked
    // unreadable, and the following line is read normally.
    QTest::newRow("escape beside a raw \"#\", \"?\" or space")
        << QStringList{"file:///d/50%25 #1.txt", "file:///d/x%23y#z.txt", "file:///d/q%3F?.txt",
                       "file:///d/a%20b .txt", "file:///d/%E6%97%A5 報.txt", "file:///d/b.txt"}
        << QStringList{"!", "!", "!", "!", "!", "/d/b.txt"};
    // A "%" not followed by two hex digits makes the entry unreadable without ending the list.
    QTest::newRow("percent that escapes no byte")
        << QStringList{"file:///d/%41%.txt", "file:///d/100%.txt", "file:///d/%4g", "file:///d/a%",
                       "file:///d/a%4", "file:///d/b.txt"}
        << QStringList{"!", "!", "!", "!", "!", "/d/b.txt"};
    // An escaped slash, in either hex case, makes the entry unreadable instead of splitting the
    // path.
    QTest::newRow("escaped slash") << QStringList{"file:///d/sub%2Fdeep.txt", "file:///d/sub%2fdeep.txt"}
                                   << QStringList{"!", "!"};
    QTest::newRow("replacement character, escaped and raw")
        << QStringList{"file:///d/caf%EF%BF%BD.txt", "file:///d/caf\uFFFD.txt"} << QStringList{"!", "!"};
    // Host names compare in any case, but a longer name is another machine, so c is skipped.
    QTest::newRow("this machine's host name, any case")
        << QStringList{"file://$HOST/d/a.txt", "file://$UPPERHOST/d/b.txt", "file://$HOSTx/d/c.txt"}
        << QStringList{"/d/a.txt", "/d/b.txt"};
    // A "#" line is a comment, and blank lines and bare line feeds separate entries. Leading
    // blanks are trimmed, but b keeps its trailing space, and the " \t" line yields nothing.
    QTest::newRow("comments, blanks and bare line feeds")
        << QStringList{"# from a file manager", "", "  file:///d/a.txt\n\nfile:///d/b.txt \n \t"}
        << QStringList{"/d/a.txt", "/d/b.txt "};
    // A "\r" at the very end of the text is dropped, but the space before it stays part of b's
    // name.
    QTest::newRow("line end at the end of the list")
        << QStringList{"file:///d/a.txt", "file:///d/b.txt \r"} << QStringList{"/d/a.txt", "/d/b.txt "};
    // Bytes that don't decode as UTF-8 make the entry unreadable, and the next line is still read.
    QTest::newRow("Latin-1 byte") << QStringList{"file:///d/caf%E9.txt", "file:///d/b.txt"}
                                  << QStringList{"!", "/d/b.txt"};
    // The remaining rows are byte sequences the reader rejects, each expected to give one
    // unreadable entry.
    QTest::newRow("overlong slash") << QStringList{"file:///d/a%C0%AFb.txt"} << QStringList{"!"};
    QTest::newRow("cut-off sequence in a folder name") << QStringList{"file:///d/%E6%97/a.txt"}
                                                       << QStringList{"!"};
    QTest::newRow("NUL in the name") << QStringList{"file:///d/a%00b.txt"} << QStringList{"!"};
    QTest::newRow("C1 byte alone") << QStringList{"file:///d/a%80.txt"} << QStringList{"!"};
    // clang-format on
}

void TestDropDispatch::uriList()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, paths);
    const QString host = QSysInfo::machineHostName();
    // The $HOST rows need a real host name to substitute.
    QVERIFY(!host.isEmpty());
    // Lines are joined with CRLF as a drag delivers them. "$HOSTx" becomes the host name followed
    // by "x", which names another machine.
    const QString text = lines.join(QStringLiteral("\r\n"))
                             .replace(QStringLiteral("$UPPERHOST"), host.toUpper())
                             .replace(QStringLiteral("$HOST"), host);
    const UriList list(text.toUtf8());
    QStringList read;
    UriList::Reader reader(list);
    // The reader yields optionals until one is empty, keeping the path for readable names and "!"
    // otherwise.
    while (const std::optional<DroppedFile> file = reader.next())
        read << (file->readableName ? file->path : QStringLiteral("!"));
    QCOMPARE(read, paths);
    // Entries marked unreadable still count, so holdsLocalFile is true whenever any entry was
    // produced, and false only in the rows that produce none.
    QCOMPARE(list.holdsLocalFile(), !paths.isEmpty());
}

// Files whose names can't be known from their URIs are dropped, beside files
// whose names look like what a text made of those URIs could be: a name with
// the byte 0xE9 (sent escaped, or as U+FFFD), one sent with its "%" left
// unescaped, and one whose only byte above ASCII is 0x80.
void TestDropDispatch::unreadableNameTouchesNothing_data()
{
    // clang-format off
    QTest::addColumn<int>("area");
    // The same text goes into slots 1 and 2, both on the fake panel host and on the engine host.
    QTest::addColumn<QString>("slotText");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("english");
    // Notices expected for one dropped file; the test repeats them once per file.
    QTest::addColumn<QStringList>("notices");
    QTest::newRow("adding a footer") << 1 << "yyyymmdd" << false << false
                                     << QStringList{"ファイルのリネームができませんでした"};
    QTest::newRow("adding a footer, English") << 1 << "yyyymmdd" << false << true
                                              << QStringList{"Unable to rename file"};
    QTest::newRow("adding a footer, backup") << 1 << "yyyymmdd" << true << false
                                             << QStringList{"フッター処理ができませんでした[1]"};
    QTest::newRow("removing a date footer") << 1 << "削除" << false << false
                                            << QStringList{"フッター削除ができませんでした（1b）"};
    QTest::newRow("removing a date footer, backup") << 1 << "削除" << true << false
                                                    << QStringList{"フッター削除ができませんでした（1a）"};
    // Area 2's box is off, so there are no notices.
    QTest::newRow("switched-off area") << 2 << "yyyymmdd" << false << false << QStringList{};
    QTest::newRow("removing a text footer") << 8 << "" << false << false
                                            << QStringList{"フッター削除ができませんでした"};
    QTest::newRow("adding a text footer") << 9 << "" << false << false
                                          << QStringList{"ファイルのリネームができませんでした"};
    // Area 7 shows no notice and makes no call for these files either.
    QTest::newRow("property check") << 7 << "" << false << false << QStringList{};
    // clang-format on
}

void TestDropDispatch::unreadableNameTouchesNothing()
{
    QFETCH(int, area);
    QFETCH(QString, slotText);
    QFETCH(bool, backup);
    QFETCH(bool, english);
    const ScratchFolder dir(QStringLiteral("tst_dropdispatch"));
    QVERIFY(dir.isValid());
    // encodeName gives the bytes used by the POSIX calls and by the URL built below.
    const QByteArray folder = QFile::encodeName(dir.path());
    // Each file holds its own name as content, so the snapshot would reveal a file that ended up
    // under another name.
    const QList<QByteArray> names{
        "caf\xE9.txt", "caf\xEF\xBF\xBD.txt", "caf%E9.txt",   "caf.txt", "%41%.txt",
        "A%.txt",      "a\x80.txt",           "a\xC2\x80.txt"};
    for (const QByteArray &name : names)
        QVERIFY(writeRawFile(folder + '/' + name, name));
    const auto before = rawFolder(folder);
    // All eight names must exist as separate entries before the drop, proving the filesystem kept
    // them apart.
    QCOMPARE(before.size(), names.size());

    FakeDropPanelHost host;
    // Area 2 is left off to cover the switched-off row.
    host.enabledAreas = {1, 7, 8, 9};
    host.slotTexts[1] = slotText;
    host.slotTexts[2] = slotText;
    if (backup)
        host.checkedActions << DropPanelHost::BkupMode;
    FakeEngineHost engineHost;
    engineHost.slotEntries[1] = slotText;
    engineHost.slotEntries[2] = slotText;
    engineHost.checked[EngineHost::JvCheckBox1] = backup;
    engineHost.checked[EngineHost::JvCheckBox3] = backup;
    FileSystem fs;
    RecordingNotifier notifier;
    // A real RenameEngine sits behind the host, so any missed check would rename real files.
    RenameEngine engine(engineHost, fs, host.registry, m_clock, notifier, m_pump);
    host.engine = &engine;
    // LangNum is global. It is put back right after submit, before any QCOMPARE can return early.
    const int savedLang = std::exchange(sharedState().LangNum, english ? 1 : 0);
    engineHost.lang = sharedState().LangNum;
    DropDispatcher dispatcher(host, fs, notifier, m_pump, m_clock);

    // The folder is percent-encoded with only "/" left bare, so its own bytes can't be read as
    // part of a file name.
    const QString url =
        QStringLiteral("file://") + QString::fromLatin1(folder.toPercentEncoding("/"));
    const QStringList dropped{"/caf%E9.txt", "/caf%EF%BF%BD.txt", "/%41%.txt", "/a%80.txt"};
    // Each name is joined with CRLF plus the folder URL, so every line is a complete URI.
    dispatcher.submit(area, UriList((url + dropped.join("\r\n" + url)).toUtf8()));
    sharedState().LangNum = savedLang;

    QFETCH(QStringList, notices);
    QStringList noticeForEachFile;
    // A row with one notice expects it four times, once for each dropped file.
    for (qsizetype i = 0; i < dropped.size(); ++i)
        noticeForEachFile += notices;
    QCOMPARE(notifier.texts(), noticeForEachFile);
    QCOMPARE(host.calls, QStringList());
    // The folder must be unchanged byte for byte after the drop.
    QCOMPARE(rawFolder(folder), before);
}

// A source that leaves "#", "?" and a trailing space unescaped sends these
// lines raw; beside each dragged file lies the file a cut or trimmed line
// would name. A raw "#" beside an escape can't tell which of two names is meant.
void TestDropDispatch::unescapedNameLeavesItsLookAlike()
{
    const ScratchFolder dir(QStringLiteral("tst_dropdispatch"));
    QVERIFY(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    // The list below is built with the folder path unescaped, where a "%" or space would change
    // what the lines mean.
    QVERIFY(!folder.contains('%') && !folder.contains(' '));
    // Each dragged name is written beside the names a cut or trimmed line would give.
    for (const QByteArray name : {"x#y.txt", "x", "q?u.txt", "q", "tsp.txt ", "tsp.txt",
                                  "50%25 #1.txt", "50% #1.txt", "50%"})
        QVERIFY(writeRawFile(folder + '/' + name, name));

    FakeDropPanelHost host;
    host.enabledAreas = {9};
    FakeEngineHost engineHost;
    FileSystem fs;
    RecordingNotifier notifier;
    RenameEngine engine(engineHost, fs, host.registry, m_clock, notifier, m_pump);
    host.engine = &engine;
    DropDispatcher dispatcher(host, fs, notifier, m_pump, m_clock);

    QByteArray list;
    // The lines go out raw, with no escaping, as the source described in the comment above would
    // send them.
    for (const QByteArray name : {"x#y.txt", "q?u.txt", "tsp.txt ", "50%25 #1.txt"})
        list += "file://" + folder + '/' + name + "\r\n";
    dispatcher.submit(9, UriList(list));

    // Only "50%25 #1.txt" fails. It is dropped last, so the drop ending on it skips nothing else.
    QCOMPARE(notifier.texts(), QStringList{"ファイルのリネームができませんでした"});
    // Area 9 puts "_bak" before the extension. With the trailing space, "tsp.txt " gets no
    // extension, so "_bak" goes at the very end, and every look-alike file is left as it was.
    const QMap<QByteArray, QByteArray> after{{"x#y_bak.txt", "x#y.txt"},
                                             {"x", "x"},
                                             {"q?u_bak.txt", "q?u.txt"},
                                             {"q", "q"},
                                             {"tsp.txt _bak", "tsp.txt "},
                                             {"tsp.txt", "tsp.txt"},
                                             {"50%25 #1.txt", "50%25 #1.txt"},
                                             {"50% #1.txt", "50% #1.txt"},
                                             {"50%", "50%"}};
    QCOMPARE(rawFolder(folder), after);
}

// Files dragged out of the user's trash, a trashed folder, files of a
// volume's trashes, and one of a folder named like the trash that is none.
void TestDropDispatch::trashedFileIsLeftAsItIs_data()
{
    // clang-format off
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("slotText");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QStringList>("notices");
    // Compared with the recorded call paths after stripping the scratch folder prefix.
    QTest::addColumn<QStringList>("handedOver"); // the dropped paths the operation got
    QTest::addColumn<QStringList>("lookAlikeAfter");

    // The third dropped item is the folder.
    const auto notices = [](const QString &file, const QString &folder) {
        return QStringList{file, file, folder, file, file};
    };
    // Only the look-alike outside any trash is handed over to the operations below.
    const QStringList lookAlike{"Trash/files/e_20240115.txt"};
    QTest::newRow("adding a text footer") << 9 << "" << false
        << notices("ファイルのリネームができませんでした", "フォルダーのリネームができませんでした")
        << lookAlike << QStringList{"e_20240115_bak.txt"};
    // With backup on, the original stays and a second file holding the footer appears.
    QTest::newRow("adding a date footer, backup") << 1 << "yyyymmdd" << true
        << notices("フッター処理ができませんでした[1]", "フッター処理ができませんでした[2]")
        << lookAlike << QStringList{"e_20240115.txt", "e_20240115@20240501.txt"};
    QTest::newRow("removing a date footer") << 1 << "削除" << false
        << notices("フッター削除ができませんでした（1b）", "フッター削除ができませんでした（2b）")
        << lookAlike << QStringList{"e.txt"};
    QTest::newRow("removing a text footer") << 8 << "" << false
        << notices("フッター削除ができませんでした", "フッター削除ができませんでした")
        << lookAlike << QStringList{"e_2024.txt"};
    // Area 7 hands over every trashed file and shows no notices. The trashed folder is not among
    // them, since area 7 passes folders over.
    QTest::newRow("property check reads them") << 7 << "" << false << QStringList{}
        << QStringList{"data/Trash/files/a_20240115.txt", "data/Trash/files/dir/b_20240115.txt",
                       "vol/.Trash-$UID/files/c_20240115.txt", "vol/.Trash/$UID/files/d_20240115.txt",
                       "Trash/files/e_20240115.txt"}
        << QStringList{"e_20240115.txt"};
    // clang-format on
}

void TestDropDispatch::trashedFileIsLeftAsItIs()
{
    QFETCH(int, area);
    QFETCH(QString, slotText);
    QFETCH(bool, backup);
    const ScratchFolder dir(QStringLiteral("tst_dropdispatch"));
    QVERIFY(dir.isValid());
    // The volume trashes are named after the user id, in both the ".Trash-uid" and ".Trash/uid"
    // layouts.
    const QString uid = QString::number(::getuid());
    const QStringList dropped{
        "data/Trash/files/a_20240115.txt",      "data/Trash/files/dir/b_20240115.txt",
        "data/Trash/files/f_20240115",          "vol/.Trash-$UID/files/c_20240115.txt",
        "vol/.Trash/$UID/files/d_20240115.txt", "Trash/files/e_20240115.txt"};
    QStringList paths;
    // Creates each item's parent folders; ".txt" items become files, and the one without an
    // extension becomes a folder.
    for (const QString &name : dropped) {
        paths << dir.filePath(QString(name).replace(QStringLiteral("$UID"), uid));
        QVERIFY(QDir().mkpath(QFileInfo(paths.last()).path()));
        if (name.endsWith(QLatin1String(".txt")))
            QVERIFY(writeRawFile(QFile::encodeName(paths.last()), "x"));
        else
            QVERIFY(QDir().mkpath(paths.last()));
    }
    // Snapshots of both trash trees. The look-alike "Trash/files" at the scratch root is checked
    // separately.
    const auto trashes = [&] {
        return std::pair(treeOf(dir.filePath("data")), treeOf(dir.filePath("vol")));
    };
    const auto trashesBefore = trashes();
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    // Points the user's data folder at "data", so that "data/Trash" is the user's trash; it is
    // restored right after submit.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));

    FakeDropPanelHost host;
    host.enabledAreas = {1, 7, 8, 9};
    host.slotTexts = {{1, slotText}, {2, QStringLiteral("yyyymmdd")}};
    if (backup)
        host.checkedActions << DropPanelHost::BkupMode;
    FakeEngineHost engineHost;
    // The engine host sees the same slot texts as the panel host.
    engineHost.slotEntries = host.slotTexts;
    engineHost.checked[EngineHost::JvCheckBox1] = backup;
    FileSystem fs;
    RecordingNotifier notifier;
    RenameEngine engine(engineHost, fs, host.registry, m_clock, notifier, m_pump);
    host.engine = &engine;
    DropDispatcher dispatcher(host, fs, notifier, m_pump, m_clock);
    dispatcher.submit(area, paths);
    qputenv("XDG_DATA_HOME", savedDataHome);

    QTEST(notifier.texts(), "notices");
    QStringList operated;
    // Each operation call ends with the path, so its last space-separated field, minus the scratch
    // prefix, is the dropped item.
    for (const QString &call : std::as_const(host.calls)) {
        if (call != QLatin1String("ClosePropertyWindow"))
            operated << call.section(QLatin1Char(' '), -1).mid(dir.path().size() + 1);
    }
    QFETCH(QStringList, handedOver);
    QCOMPARE(operated, handedOver.replaceInStrings(QStringLiteral("$UID"), uid));
    // Neither trash tree may change, whatever the operation.
    QCOMPARE(trashes(), trashesBefore);
    QTEST(treeOf(dir.filePath("Trash/files")).keys(), "lookAlikeAfter");
}

void TestDropDispatch::countThatIsNoNumberEndsTheDrop_data()
{
    // clang-format off
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("error");

    // An empty count is also rejected as not a number.
    QTest::newRow("no count chosen") << "" << false << "'' は整数ではありません";
    QTest::newRow("not a number") << "four" << false << "'four' は整数ではありません";
    QTest::newRow("not a number, English") << "four" << true << "'four' is not a valid integer value";
    // clang-format on
}

// Three files dropped on the text-footer removal whose count does not convert:
// one box with the conversion error, and no file touched.
void TestDropDispatch::countThatIsNoNumberEndsTheDrop()
{
    QFETCH(QString, count);
    QFETCH(bool, english);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList paths;
    // The names end in "_bak", so a removal that ran would rename them.
    for (const QString &name :
         {QStringLiteral("a_bak.txt"), QStringLiteral("b_bak.txt"), QStringLiteral("c_bak.txt")}) {
        paths << dir.filePath(name);
        QVERIFY(writeRawFile(QFile::encodeName(paths.last()), "x"));
    }
    const auto before = rawFolder(QFile::encodeName(dir.path()));

    FakeDropPanelHost host;
    host.enabledAreas = {8};
    FakeEngineHost engineHost;
    engineHost.removalCount = count;
    engineHost.removalClass = 2;
    engineHost.lang = english ? 1 : 0;
    FileSystem fs;
    RecordingNotifier notifier;
    RenameEngine engine(engineHost, fs, host.registry, m_clock, notifier, m_pump);
    host.engine = &engine;
    DropDispatcher dispatcher(host, fs, notifier, m_pump, m_clock);

    dispatcher.submit(8, paths);

    // Three files, but only one box.
    QCOMPARE(notifier.texts(), QStringList{error});
    QCOMPARE(notifier.shown.first().kind, RecordingNotifier::Error);
    // Only the first file's operation is recorded and no close follows it, so the conversion error
    // ends the drop before the second file.
    QCOMPARE(host.calls, QStringList{"FileNameTrns2 " + paths.first()});
    // All three files are left exactly as they were.
    QCOMPARE(rawFolder(QFile::encodeName(dir.path())), before);
}

// Positions: an area number, 0 the background, -1 outside the panel.
void TestDropDispatch::hoverSequence_data()
{
    // clang-format off
    QTest::addColumn<IntList>("positions");
    QTest::addColumn<int>("dropAreaNum");
    // The areas expected to show HighlightColor once all the positions have been visited.
    QTest::addColumn<IntList>("highlighted");

    QTest::newRow("entering an area") << IntList{-1, 3} << 3 << IntList{3};
    QTest::newRow("from one area to another") << IntList{3, 8} << 8 << IntList{8};
    QTest::newRow("leaving to the background") << IntList{3, 0} << 0 << IntList{};
    // Leaving the panel clears the highlight but leaves the area number at 9.
    QTest::newRow("leaving the panel keeps the area") << IntList{9, -1} << 9 << IntList{};
    QTest::newRow("background then leaving") << IntList{5, 0, -1} << 0 << IntList{};
    // Moving to the background sets 0, while leaving the panel does not change the number, and
    // re-entering an area sets it again.
    QTest::newRow("back into an area from outside") << IntList{5, -1, 7} << 7 << IntList{7};
    // clang-format on
}

void TestDropDispatch::hoverSequence()
{
    QFETCH(IntList, positions);
    QFETCH(int, dropAreaNum);
    QFETCH(IntList, highlighted);

    // 42 is none of the positions used, so each row shows the tracker wrote the final value.
    int current = 42;
    HoverTracker hover(current);
    const std::array<quint32, 4> colors{0x04F5DCEA, 0x04D8F0C4, 0x04E4E4D6, 0x04F6F0FA};
    hover.setPanelColors(colors);
    for (int area : positions)
        hover.pointerAt(area);

    QCOMPARE(current, dropAreaNum);
    // Every area in PanelAreas::Order is checked: highlighted ones show HighlightColor, and the
    // rest show the panel colour their colorIndex selects.
    for (int area : PanelAreas::Order) {
        const quint32 expected = highlighted.contains(area) ? PanelAreas::HighlightColor
                                                            : colors[PanelAreas::colorIndex(area)];
        QCOMPARE(hover.areaColor(area), expected);
    }
}

// The main window can change the colours while an area is highlighted.
void TestDropDispatch::leavingRestoresTheColourSetLast()
{
    int current = 0;
    HoverTracker hover(current);
    QSignalSpy changes(&hover, &HoverTracker::areaColorChanged);
    hover.pointerAt(9);
    // The colours change while area 9 is still highlighted.
    hover.setPanelColors({1, 2, 3, 4});
    hover.pointerAt(7);

    // Moving to 7 gives area 9 the colour set last, not the one it had when it was highlighted;
    // here area 9 takes the fourth entry.
    QCOMPARE(hover.areaColor(9), quint32(4));
    QCOMPARE(hover.areaColor(7), PanelAreas::HighlightColor);
    // The last signal carries area 7 with the highlight, so it is sent after area 9's restore.
    QCOMPARE(changes.last(), (QVariantList{7, QVariant::fromValue(PanelAreas::HighlightColor)}));
}

// Runs the test without a GUI application. The moc include below is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDropDispatch)
#include "tst_dropdispatch.moc"
