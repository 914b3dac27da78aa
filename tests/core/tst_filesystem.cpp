/*
 * Runs the FileSystem wrapper against a real disk: stripping of the long-path prefix, moves that
 * refuse or replace, whole, piecewise and failing file copies, folder creation, listing, tree
 * deletion, tree copies that take back what they made, and the byte-to-text mapping of names. Each
 * test works inside a fresh ScratchFolder made by init, and path() resolves names in it. Most
 * refusal checks snapshot the folder with treeOf before the call and compare afterwards, so a
 * refused or failed call must leave no trace. Failures are forced with POSIX tools: a file-size
 * limit (FileSizeCap), named pipes, hard and symbolic links, and a changed working folder. Two
 * helpers run from the SIGXFSZ handler at the moment a copy stops, either to save over a copy or
 * to see whether a link already exists.
 */
#include "platform/FileSystem.h"

#include "DiskTree.h"
#include "ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QtTest>

#include <climits>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Prepended to scratch paths to show that a prefixed spelling names the same file, and used as
// input in the stripping rows.
const QString P = FileSystem::LongPathPrefix;

// Makes the parent folders first, so a test can write a nested path in one call. QVERIFY returns
// from this helper only: on failure the calling test keeps running, but it is already marked
// failed.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Comparing the count written with the size catches a short write here, not later in an
    // unrelated check.
    QCOMPARE(f.write(content), content.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // "<missing>" stands for a file that can't be opened. No test writes that content, so a
    // comparison with expected content fails instead of matching an empty read.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Uses lstat, so a link is described itself, not the file it names. The zeroed struct means a
// failed lstat yields mode 0 and time 0, which then fail the mode and time comparisons.
struct stat statOf(const QString &path)
{
    struct stat st = {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Caps the size of files written, for the life of the object. A write
// beyond the cap fails; the signal it raises is ignored, or handled by
// onSignal, which runs before the failing call returns.
class FileSizeCap
{
public:
    // The handler is installed before the limit is lowered, so the first write over the limit
    // already finds it. Only the soft limit changes. The hard limit stays at its old value, so the
    // destructor can raise the soft limit back. Example: FileSizeCap{65536} makes any write that
    // would pass byte 65536 of a file raise SIGXFSZ.
    explicit FileSizeCap(rlim_t bytes, void (*onSignal)(int) = SIG_IGN)
    {
        m_oldHandler = std::signal(SIGXFSZ, onSignal);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Soft limit first, hard limit second, as rlimit orders them.
        const rlimit cap = {bytes, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &cap);
    }
    // Restores the limit before the handler, so once the old handler is back, no capped write is
    // left to reach it.
    ~FileSizeCap()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    // Limits in force before the cap; the destructor puts them back.
    rlimit m_old = {};
    // Handler that std::signal returned when the cap was set.
    void (*m_oldHandler)(int) = nullptr;
};

// The user's save over one copy of a tree copy, made at the moment the copy
// fails (from a signal handler, so with system calls alone): in place, or as
// a new file renamed over the copy's name. Nothing when that copy is not made.
struct UserSave
{
    // Byte path of the copy to save over. It is filled with snprintf before each copyTree, because
    // the handler can't convert a QString.
    static inline char copy[PATH_MAX];
    // Used only in the renamed mode. Lies in the target's root, so after the rename no extra name
    // remains beside the saved file.
    static inline char newFile[PATH_MAX];
    // Selects the save mode. In-place keeps the file the copy made and truncates it. Renamed puts
    // a file the copy never made at the copy's name.
    static inline bool renamedOver = false;
    // Written in the handler and read by the test after copyTree returns, hence volatile
    // sig_atomic_t. Counts completed saves over both sources.
    static inline volatile sig_atomic_t saves = 0;
    // The write uses sizeof Text - 1, which leaves out the terminating NUL, so the file holds only
    // the visible text.
    static constexpr char Text[] = "the user's edit";

    static void save(int)
    {
        // The copy doesn't exist when the large file stops the copy first; then no save is
        // counted.
        if (::access(copy, F_OK) != 0)
            return;
        // O_EXCL refuses an existing name, so the handler writes only into a file it created
        // itself. O_TRUNC drops what the copy wrote before the user's text goes in.
        const int fd = renamedOver ? ::open(newFile, O_WRONLY | O_CREAT | O_EXCL, 0644)
                                   : ::open(copy, O_WRONLY | O_TRUNC);
        // A failed open counts no save, and the test then expects the whole target to be gone.
        if (fd < 0)
            return;
        const bool written = ::write(fd, Text, sizeof Text - 1) == sizeof Text - 1;
        // A save counts only when the write was complete, the close succeeded and, in the renamed
        // mode, the rename over the copy succeeded.
        if (::close(fd) == 0 && written && (!renamedOver || ::rename(newFile, copy) == 0))
            saves = saves + 1;
    }
};

// Whether a copy had made its link when it stopped, looked at from the
// signal that the stopping write raises.
struct LinkAtStop
{
    // Byte path of this run's link, filled before the cap is set.
    static inline char link[PATH_MAX];
    // Reset before each run and added up by the test afterwards.
    static inline volatile sig_atomic_t made = 0;

    static void look(int)
    {
        // lstat doesn't follow the link, so a link that leads nowhere still counts as made.
        struct stat st;
        if (::lstat(link, &st) == 0)
            made = 1;
    }
};

} // namespace

class TestFileSystem : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and before each data row, so each row starts in a new, empty
    // scratch folder.
    void init();

    // Each slot ending in _data fills a table of rows; QtTest then runs the slot of the same name
    // once per row and reads the row with QFETCH.
    void stripLongPathPrefix_data();
    void stripLongPathPrefix();
    void prefixedPathsNameTheSamePath();

    void moveNeverReplaces_data();
    void moveNeverReplaces();
    void moveReplace_data();
    void moveReplace();

    void copyFile_data();
    void copyFile();
    void copyInPieces_data();
    void copyInPieces();
    void failingCopyKeepsOldTarget_data();
    void failingCopyKeepsOldTarget();
    void copyOntoItselfIsRefused_data();
    void copyOntoItselfIsRefused();
    void copyOfNonRegularFileIsRefused_data();
    void copyOfNonRegularFileIsRefused();
    void copyNoReplace_data();
    void copyNoReplace();

    void forceDirectories_data();
    void forceDirectories();
    void makeFolderNeverTakesOver_data();
    void makeFolderNeverTakesOver();

    void namesRoundTrip_data();
    void namesRoundTrip();

    void forEachEntryReportsLinksAsNoFolders();
    void forEachEntryStopsWhenAsked();
    void forEachEntryOnNoFolder_data();
    void forEachEntryOnNoFolder();

    void deleteTreeRefuses_data();
    void deleteTreeRefuses();
    void deleteTreeDoesNotFollowLinks();

    void copyTreeCopiesEverything();
    void copyTreeMergesIntoExistingTarget();
    void copyTreeRefuses_data();
    void copyTreeRefuses();
    void stoppedCopyTreeTakesBackWhatItMade_data();
    void stoppedCopyTreeTakesBackWhatItMade();
    void stoppedCopyTreeKeepsWhatTheUserSaved_data();
    void stoppedCopyTreeKeepsWhatTheUserSaved();
    void stoppedCopyTreeTakesBackItsLinks_data();
    void stoppedCopyTreeTakesBackItsLinks();

private:
    // Joins a relative name onto the current scratch folder; an empty name gives the folder
    // itself.
    QString path(const QString &rel) const { return m_dir->filePath(rel); }

    // Replaced in init for every row; each test's paths are relative to it.
    std::unique_ptr<ScratchFolder> m_dir;
    // Shared by all tests. The stripping and name tests call static members instead.
    FileSystem m_fs;
};

void TestFileSystem::init()
{
    m_dir = std::make_unique<ScratchFolder>(QStringLiteral("tst_filesystem"));
    QVERIFY(m_dir->isValid());
}

void TestFileSystem::stripLongPathPrefix_data()
{
    // clang-format off
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // A leading prefix is removed and the path after it is kept as it is.
    QTest::newRow("prefixed") << P + "/data/a.txt" << "/data/a.txt";
    QTest::newRow("plain") << "/data/a.txt" << "/data/a.txt";
    // The prefix with nothing after it strips to an empty string.
    QTest::newRow("prefix alone") << P << "";
    // Only a prefix at the start counts; the same text further in stays.
    QTest::newRow("prefix inside stays") << "/data/" + P + "a" << "/data/" + P + "a";
    // Exactly one prefix is removed: P + P + "/a" gives P + "/a".
    QTest::newRow("only the first prefix") << P + P + "/a" << P + "/a";
    // A path that only resembles the prefix is left unchanged.
    QTest::newRow("shorter look-alike") << "\\\\?/a" << "\\\\?/a";
    // clang-format on
}

void TestFileSystem::stripLongPathPrefix()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(FileSystem::stripLongPathPrefix(in), out);
}

void TestFileSystem::prefixedPathsNameTheSamePath()
{
    // Every call below takes the P spelling, while the results are read through plain paths. Each
    // operation therefore has to reach the same file as the unprefixed name.
    writeFile(path("t/a.txt"), "A");
    QVERIFY(m_fs.fileExists(P + path("t/a.txt")));
    QVERIFY(m_fs.directoryExists(P + path("t")));
    QCOMPARE(m_fs.moveNoReplace(P + path("t/a.txt"), P + path("t/b.txt")), FileSystem::Move::Done);
    QVERIFY(m_fs.copyFile(P + path("t/b.txt"), P + path("t/c.txt"), true));
    // The second copy replaces c.txt (failIfExists false), so both copy modes work on prefixed
    // names.
    QVERIFY(m_fs.copyFile(P + path("t/b.txt"), P + path("t/c.txt"), false));
    QVERIFY(m_fs.deleteFile(P + path("t/b.txt")));
    QVERIFY(m_fs.forceDirectories(P + path("t/x/y")));
    // Removes y only, so x remains and appears in the listing next to c.txt.
    QVERIFY(m_fs.removeEmptyFolder(P + path("t/x/y")));
    QStringList names;
    QVERIFY(m_fs.forEachEntry(P + path("t"), [&](const FileSystem::Entry &e) {
        names << e.name;
        return true;
    }));
    // Sorted, because the listing comes in the disk's order.
    names.sort();
    QCOMPARE(names, QStringList({"c.txt", "x"}));
    QVERIFY(m_fs.copyTree(P + path("t"), P + path("copy"), true));
    QCOMPARE(readFile(path("copy/c.txt")), QByteArray("A"));
    // The tree copy made through the prefix is deleted through the prefix too, and the plain name
    // must then be gone.
    QCOMPARE(m_fs.deleteTree(P + path("copy")), FileSystem::TreeDelete::Done);
    QVERIFY(!QFileInfo::exists(path("copy")));
}

void TestFileSystem::moveNeverReplaces_data()
{
    // clang-format off
    using Move = FileSystem::Move;
    QTest::addColumn<QString>("source"); // "file", "folder", "" (missing)
    // "under a file" is not a separate kind of target. The move goes to to + "/x" while to is a
    // file, so the new name's parent is no folder.
    QTest::addColumn<QString>("target"); // "", "file", "empty folder", "folder", "dangling link"
    QTest::addColumn<Move>("result");
    // Only a free name lets the move happen. Any entry at the name, even a link that leads
    // nowhere, counts as Taken.
    QTest::newRow("file to a free name") << "file" << "" << Move::Done;
    QTest::newRow("file onto a file") << "file" << "file" << Move::Taken;
    QTest::newRow("file onto an empty folder") << "file" << "empty folder" << Move::Taken;
    QTest::newRow("file onto a dangling link") << "file" << "dangling link" << Move::Taken;
    QTest::newRow("folder to a free name") << "folder" << "" << Move::Done;
    QTest::newRow("folder onto an empty folder") << "folder" << "empty folder" << Move::Taken;
    QTest::newRow("folder onto a folder") << "folder" << "folder" << Move::Taken;
    QTest::newRow("folder onto a file") << "folder" << "file" << Move::Taken;
    // A failure of another kind must not pass for a taken name.
    QTest::newRow("missing source, free name") << "" << "" << Move::Failed;
    QTest::newRow("missing source onto a file") << "" << "file" << Move::Failed;
    // Here the name is not taken, because it can't exist, so the result must be Failed rather than
    // Taken.
    QTest::newRow("file to a name under a file") << "file" << "under a file" << Move::Failed;
    // clang-format on
}

void TestFileSystem::moveNeverReplaces()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(FileSystem::Move, result);
    const QString from = path("from");
    const QString to = path("to");
    if (source == "folder")
        writeFile(from + "/inside.txt", "source");
    else if (source == "file")
        writeFile(from, "source");
    if (target == "file")
        writeFile(to, "target");
    else if (target == "empty folder")
        QVERIFY(QDir().mkdir(to));
    else if (target == "folder")
        writeFile(to + "/kept.txt", "target");
    else if (target == "dangling link")
        QVERIFY(QFile::link(path("nowhere"), to));
    else if (target == "under a file")
        writeFile(to, "target");
    // Snapshot of the whole scratch folder; a refused move must leave every entry, including
    // links, as it was.
    const auto before = treeOf(m_dir->path());

    // The "under a file" row aims below the file.
    QCOMPARE(m_fs.moveNoReplace(from, target == "under a file" ? to + "/x" : to), result);

    if (result == FileSystem::Move::Done) {
        QVERIFY(!QFileInfo::exists(from));
        // For a folder source, inside.txt must have moved along with the folder.
        QCOMPARE(readFile(source == "folder" ? to + "/inside.txt" : to), QByteArray("source"));
    } else {
        // Covers Taken and Failed alike: the target's content and a dangling link both survive.
        QCOMPARE(treeOf(m_dir->path()), before);
    }
}

void TestFileSystem::moveReplace_data()
{
    // clang-format off
    QTest::addColumn<QString>("source"); // "file", "folder", "" (missing)
    // A target that names the moved file itself, through a hard or symbolic link, is refused.
    QTest::addColumn<QString>("target"); // what stands at the new name
    QTest::addColumn<bool>("moved");
    QTest::newRow("file onto a file") << "file" << "file" << true;
    QTest::newRow("file to a free name") << "file" << "" << true;
    // The link itself is replaced, and nothing is created at "nowhere".
    QTest::newRow("file onto a dangling link: the link goes") << "file" << "dangling link" << true;
    // Replacing applies to non-folders only. An empty folder, or a link that names a folder, is
    // refused.
    QTest::newRow("file onto an empty folder") << "file" << "empty folder" << false;
    QTest::newRow("file onto a link to a folder") << "file" << "folder link" << false;
    // Both names lead to the same file, so a replace would lose it; the move returns false.
    QTest::newRow("file onto a hard link of itself") << "file" << "hard link" << false;
    QTest::newRow("file onto a link to itself") << "file" << "link to source" << false;
    QTest::newRow("file to a name under a file") << "file" << "under a file" << false;
    // A folder source is refused even onto an empty folder.
    QTest::newRow("folder onto an empty folder") << "folder" << "empty folder" << false;
    QTest::newRow("missing source onto a file") << "" << "file" << false;
    // clang-format on
}

// The file a program holds open is the one that ends up under the new name.
void TestFileSystem::moveReplace()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, moved);
    const QString from = path("from");
    QString to = path("to");
    if (source == "folder")
        QVERIFY(QDir().mkdir(from));
    else if (source == "file")
        writeFile(from, "source");
    if (target == "file" || target == "under a file")
        writeFile(to, "target");
    else if (target == "empty folder")
        QVERIFY(QDir().mkdir(to));
    else if (target == "dangling link")
        QVERIFY(QFile::link(path("nowhere"), to));
    else if (target == "folder link")
        QVERIFY(QDir().mkdir(path("folder")) && QFile::link(path("folder"), to));
    else if (target == "hard link")
        QCOMPARE(::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
    else if (target == "link to source")
        QVERIFY(QFile::link(from, to));
    if (target == "under a file")
        to += "/x";
    // Opened before the move on the source name. Writing "+" through it after the move can only
    // show up under "to" if the open file itself was renamed. The result is "source" + "+" =
    // "source+".
    QFile writer(from);
    // Folder and missing-source rows leave the QFile closed; none of them expects a move, so the
    // write below never runs for them.
    if (source == "file")
        QVERIFY(writer.open(QIODevice::Append));
    // Taken after the writer is open; opening for append changes nothing on disk.
    const auto before = treeOf(m_dir->path());

    QCOMPARE(m_fs.moveReplace(from, to), moved);

    if (moved) {
        QCOMPARE(writer.write("+"), qint64(1));
        writer.flush();
        QVERIFY(!QFileInfo::exists(from));
        QCOMPARE(readFile(to), QByteArray("source+"));
    } else {
        QCOMPARE(treeOf(m_dir->path()), before);
    }
}

void TestFileSystem::copyFile_data()
{
    // clang-format off
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("failIfExists");
    QTest::addColumn<bool>("copied");
    // Only the row with a taken name and failIfExists set refuses; replacing an existing target
    // succeeds.
    QTest::newRow("free, fail if exists") << false << true << true;
    QTest::newRow("free, replace") << false << false << true;
    QTest::newRow("taken, fail if exists") << true << true << false;
    QTest::newRow("taken, replace") << true << false << true;
    // clang-format on
}

void TestFileSystem::copyFile()
{
    QFETCH(bool, targetExists);
    QFETCH(bool, failIfExists);
    QFETCH(bool, copied);
    const QString from = path("dir/from.bin");
    const QString to = path("dir/to.bin");
    // 3 MiB + 17 = 3145745 bytes, which keeps the length off a round size. Filling with char(i *
    // 7) makes a misplaced block show: i = 37 gives 259, stored as byte 3.
    QByteArray content(3 * 1024 * 1024 + 17, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    writeFile(from, content);
    QVERIFY(::chmod(QFile::encodeName(from).constData(), 0640) == 0);
    // Access time first, modification time second. The nanoseconds are checked exactly, so the
    // copy must carry the full modification time.
    const struct timespec times[2] = {{1000000000, 123456789}, {1200000000, 987654321}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(from).constData(), times, 0) == 0);
    if (targetExists)
        writeFile(to, "old");

    QCOMPARE(m_fs.copyFile(from, to, failIfExists), copied);

    // A refused copy leaves the old target's "old" in place.
    QCOMPARE(readFile(to), copied ? content : QByteArray("old"));
    QCOMPARE(readFile(from), content);
    if (copied) {
        const struct stat st = statOf(to);
        // The 07777 mask keeps the permission and special bits and drops the file-type bits.
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(1200000000));
        QCOMPARE(qint64(st.st_mtim.tv_nsec), qint64(987654321));
    }
    // No temporary file is left beside the target.
    QCOMPARE(QDir(path("dir")).entryList(QDir::Files | QDir::Hidden),
             QStringList({"from.bin", "to.bin"}));
}

void TestFileSystem::copyInPieces_data()
{
    // clang-format off
    QTest::addColumn<QString>("call"); // "new", "replacing", "free name" (copyNoReplace), "tree"
    // The tree call passes failIfExists true, so its target folder must not exist beforehand.
    QTest::addColumn<bool>("large");   // more than one piece
    QTest::newRow("new copy") << "new" << true;
    QTest::newRow("replacing copy") << "replacing" << true;
    QTest::newRow("copy to a free name") << "free name" << true;
    QTest::newRow("tree copy") << "tree" << true;
    QTest::newRow("new copy of one piece") << "new" << false;
    QTest::newRow("copy of one piece to a free name") << "free name" << false;
    // clang-format on
}

// A large file is copied in pieces, with a pause between two in which the
// caller lets events through; while they run, an old target is still whole.
// The copy is the file byte for byte, with its mode and modification time.
void TestFileSystem::copyInPieces()
{
    QFETCH(QString, call);
    QFETCH(bool, large);
    // severalPieces() is used for the large rows; the short text is the one-piece case.
    const QByteArray content = large ? severalPieces() : QByteArray("one piece");
    const QString from = path("src/movie.bin");
    const QString to = path("copy/movie.bin");
    writeFile(from, content);
    QVERIFY(::chmod(QFile::encodeName(from).constData(), 0640) == 0);
    const struct timespec times[2] = {{1000000000, 0}, {1200000000, 700}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(from).constData(), times, 0) == 0);
    // writeFile also makes the copy folder for the replacing row. The tree row leaves it absent
    // for copyTree to make, and the other rows make it empty.
    if (call == "replacing")
        writeFile(to, "old");
    else if (call != "tree")
        QVERIFY(QDir().mkdir(path("copy")));
    int pauses = 0;
    bool oldTargetWhole = true;
    // Counts pauses and, while replacing, reads the target at each pause. The old file must still
    // read "old" whenever events run.
    const FileSystem::Progress pause = [&] {
        ++pauses;
        if (call == "replacing")
            oldTargetWhole = oldTargetWhole && readFile(to) == "old";
    };

    if (call == "tree")
        QVERIFY(m_fs.copyTree(path("src"), path("copy"), true, pause));
    else if (call == "free name")
        QCOMPARE(m_fs.copyNoReplace(from, to, pause), FileSystem::Copy::Done);
    else
        QVERIFY(m_fs.copyFile(from, to, call == "new", pause));

    // A tree copy pauses after each entry too.
    QCOMPARE(pauses > (call == "tree" ? 1 : 0), large);
    QVERIFY(oldTargetWhole);
    QVERIFY(readFile(to) == content);
    const struct stat st = statOf(to);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(1200000000));
    QCOMPARE(qint64(st.st_mtim.tv_nsec), qint64(700));
    // The only name left in the target folder is the copy, so no temporary file remains.
    QCOMPARE(QDir(path("copy")).entryList(QDir::Files | QDir::Hidden), QStringList{"movie.bin"});
}

void TestFileSystem::failingCopyKeepsOldTarget_data()
{
    // clang-format off
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("failIfExists");
    // Becomes the process's file-size limit for the length of the copy.
    QTest::addColumn<qint64>("room"); // bytes a file may hold
    const qint64 firstPiece = 64 * 1024;
    // Room for two first pieces, so at least one piece is written before the copy runs out of
    // room.
    const qint64 somePieces = 2 * FileSystem::FirstCopyPiece;
    QTest::newRow("replacing copy keeps the old file") << true << false << firstPiece;
    QTest::newRow("new copy leaves no partial file") << false << true << firstPiece;
    // Replacing mode with no old target must leave no file at all.
    QTest::newRow("replacing copy to a free name leaves nothing") << false << false << firstPiece;
    QTest::newRow("replacing copy stopped after pieces keeps the old file") << true << false << somePieces;
    QTest::newRow("new copy stopped after pieces leaves no partial file") << false << true << somePieces;
    // clang-format on
}

void TestFileSystem::failingCopyKeepsOldTarget()
{
    QFETCH(bool, targetExists);
    QFETCH(bool, failIfExists);
    QFETCH(qint64, room);
    const QString from = path("dir/from.bin");
    const QString to = path("dir/to.bin");
    // Written before the cap is set, so the source itself is whole.
    writeFile(from, severalPieces());
    if (targetExists)
        writeFile(to, "old");
    // The listing is taken with hidden files, so a partial or temporary file left behind by the
    // failed copy would show.
    const QStringList before = QDir(path("dir")).entryList(QDir::Files | QDir::Hidden);

    // Set inside the scope below, so the cap is lifted by the destructor before any check runs.
    bool copied;
    int pauses = 0;
    {
        // The copy runs out of room part-way through.
        const FileSizeCap cap{rlim_t(room)};
        // The pause callback only counts; the copy runs until a write passes the limit.
        copied = m_fs.copyFile(from, to, failIfExists, [&] { ++pauses; });
    }

    QVERIFY(!copied);
    // Only the rows whose room exceeds FirstCopyPiece promise a finished piece, and therefore a
    // pause, before the failure.
    if (room > FileSystem::FirstCopyPiece)
        QVERIFY(pauses > 0); // events went through before the failure
    // Same names as before: a new copy leaves nothing, and a replacing copy leaves just the old
    // file.
    QCOMPARE(QDir(path("dir")).entryList(QDir::Files | QDir::Hidden), before);
    if (targetExists)
        QCOMPARE(readFile(to), QByteArray("old"));
}

void TestFileSystem::copyOntoItselfIsRefused_data()
{
    // clang-format off
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("failIfExists");
    QTest::newRow("same path") << "a.txt" << false;
    QTest::newRow("same path, fail if exists") << "a.txt" << true;
    // Resolves to a.txt through sub, which is made below so that ".." has a folder to climb out
    // of.
    QTest::newRow("same path spelled differently") << "./sub/../a.txt" << false;
    // Another name for the same file: a different path, but the same file on disk.
    QTest::newRow("hard link") << "hard.txt" << false;
    QTest::newRow("link to it") << "soft.txt" << false;
    // clang-format on
}

void TestFileSystem::copyOntoItselfIsRefused()
{
    QFETCH(QString, target);
    QFETCH(bool, failIfExists);
    writeFile(path("a.txt"), "keep me");
    // Made so the "./sub/../a.txt" row resolves; the other rows don't use it.
    QVERIFY(QDir().mkdir(path("sub")));
    QVERIFY(::link(QFile::encodeName(path("a.txt")).constData(),
                   QFile::encodeName(path("hard.txt")).constData())
            == 0);
    QVERIFY(QFile::link(path("a.txt"), path("soft.txt")));

    // Refused whatever failIfExists says. A copy that emptied its target first would also empty
    // the source, which the next check would catch.
    QVERIFY(!m_fs.copyFile(path("a.txt"), path(target), failIfExists));
    QCOMPARE(readFile(path("a.txt")), QByteArray("keep me"));
}

void TestFileSystem::copyOfNonRegularFileIsRefused_data()
{
    // clang-format off
    QTest::addColumn<QString>("source");
    QTest::newRow("folder") << "folder";
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("link to a folder") << "folder-link";
    QTest::newRow("missing") << "missing";
    // clang-format on
}

void TestFileSystem::copyOfNonRegularFileIsRefused()
{
    QFETCH(QString, source);
    // All three special entries are made for every row, and the row picks one as the source;
    // "missing" names nothing.
    QVERIFY(QDir().mkdir(path("folder")));
    QVERIFY(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600) == 0);
    QVERIFY(QFile::link(path("folder"), path("folder-link")));

    // All three copy calls must refuse the same source.
    QVERIFY(!m_fs.copyFile(path(source), path("copy"), true));
    QVERIFY(!m_fs.copyFile(path(source), path("copy"), false));
    QCOMPARE(m_fs.copyNoReplace(path(source), path("copy")), FileSystem::Copy::Failed);
    // None of the calls leaves anything at the copy's name.
    QVERIFY(!QFileInfo::exists(path("copy")));
}

void TestFileSystem::copyNoReplace_data()
{
    // clang-format off
    QTest::addColumn<QString>("standing");
    QTest::addColumn<FileSystem::Copy>("result");
    QTest::newRow("nothing") << "" << FileSystem::Copy::Done;
    QTest::newRow("a file") << "file" << FileSystem::Copy::Taken;
    QTest::newRow("a folder") << "folder" << FileSystem::Copy::Taken;
    // A link that leads nowhere still takes the name.
    QTest::newRow("a dangling link") << "dangling" << FileSystem::Copy::Taken;
    // clang-format on
}

void TestFileSystem::copyNoReplace()
{
    QFETCH(QString, standing);
    QFETCH(FileSystem::Copy, result);
    const QString from = path("from.txt");
    const QString to = path("to.txt");
    writeFile(from, "content");
    QVERIFY(::chmod(QFile::encodeName(from).constData(), 0640) == 0);
    const struct timespec times[2] = {{1000000000, 0}, {1200000000, 500}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(from).constData(), times, 0) == 0);
    if (standing == QLatin1String("file"))
        writeFile(to, "theirs");
    else if (standing == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(to));
    else if (standing == QLatin1String("dangling"))
        QVERIFY(QFile::link(path("nowhere"), to));

    QCOMPARE(m_fs.copyNoReplace(from, to), result);

    // A new copy keeps the source's content, mode and full modification time.
    if (result == FileSystem::Copy::Done) {
        QCOMPARE(readFile(to), QByteArray("content"));
        const struct stat st = statOf(to);
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(1200000000));
        QCOMPARE(qint64(st.st_mtim.tv_nsec), qint64(500));
    } else if (standing == QLatin1String("file")) {
        QCOMPARE(readFile(to), QByteArray("theirs"));
    } else if (standing == QLatin1String("dangling")) {
        // The link still leads to "nowhere", and nothing was created there, so the copy didn't
        // write through the link.
        QCOMPARE(QFileInfo(to).symLinkTarget(), path("nowhere"));
        QVERIFY(!QFileInfo::exists(path("nowhere")));
    }
}

void TestFileSystem::forceDirectories_data()
{
    // clang-format off
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("result");
    QTest::newRow("nested, missing") << "a/b/c" << true;
    // A trailing slash still yields the folder.
    QTest::newRow("trailing slash") << "a/b/" << true;
    // An existing folder counts as success.
    QTest::newRow("existing") << "existing" << true;
    // Fails when a file stands where a parent folder must go.
    QTest::newRow("a file in the way") << "file/sub" << false;
    // Fails when the path itself is a file, and the file is kept.
    QTest::newRow("names a file") << "file" << false;
    // clang-format on
}

void TestFileSystem::forceDirectories()
{
    QFETCH(QString, target);
    QFETCH(bool, result);
    QVERIFY(QDir().mkdir(path("existing")));
    writeFile(path("file"), "x");

    QCOMPARE(m_fs.forceDirectories(path(target)), result);
    // For failing rows, isDir is false: the file stays a file, and nothing exists at file/sub.
    QCOMPARE(QFileInfo(path(target)).isDir(), result);
}

void TestFileSystem::forEachEntryReportsLinksAsNoFolders()
{
    writeFile(path("tree/file.txt"), "f");
    writeFile(path("tree/.hidden"), "h");
    writeFile(path("tree/sub/inner.txt"), "i");
    writeFile(path("outside/secret.txt"), "s");
    // A link to a folder outside the tree. It must be reported as no folder, so a walk guided by
    // isFolder never enters outside.
    QVERIFY(QFile::link(path("outside"), path("tree/folder-link")));
    QVERIFY(QFile::link(path("tree/file.txt"), path("tree/file-link")));

    QMap<QString, bool> seen;
    QVERIFY(m_fs.forEachEntry(path("tree"), [&](const FileSystem::Entry &e) {
        seen.insert(e.name, e.isFolder);
        return true;
    }));

    // Hidden names are listed, sub is the only folder, and inner.txt is missing because the
    // listing is one level only.
    const QMap<QString, bool> expected = {{"file.txt", false},
                                          {".hidden", false},
                                          {"sub", true},
                                          {"folder-link", false},
                                          {"file-link", false}};
    QCOMPARE(seen, expected);
}

void TestFileSystem::forEachEntryStopsWhenAsked()
{
    for (int i = 0; i < 5; ++i)
        writeFile(path("tree/f%1").arg(i), "x");
    int visits = 0;
    // The callback asks to stop at once. The call still returns true, because stopping on request
    // is no failure.
    QVERIFY(m_fs.forEachEntry(path("tree"), [&](const FileSystem::Entry &) {
        ++visits;
        return false;
    }));
    QCOMPARE(visits, 1);
}

void TestFileSystem::forEachEntryOnNoFolder_data()
{
    // clang-format off
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a file") << "file";
    // clang-format on
}

void TestFileSystem::forEachEntryOnNoFolder()
{
    QFETCH(QString, folder);
    writeFile(path("file"), "x");
    int visits = 0;
    // A missing folder, or a path naming a file, makes the call return false before any entry is
    // reported.
    QVERIFY(!m_fs.forEachEntry(path(folder), [&](const FileSystem::Entry &) {
        ++visits;
        return true;
    }));
    QCOMPARE(visits, 0);
}

void TestFileSystem::deleteTreeRefuses_data()
{
    // clang-format off
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("workingFolder");
    QTest::newRow("missing") << "missing" << "";
    QTest::newRow("a file") << "outside/secret.txt" << "";
    // A link to a folder is refused, so the folder it names survives.
    QTest::newRow("a link to a folder") << "folder-link" << "";
    // The trailing slash normally makes the system resolve the link, but the call must still
    // refuse.
    QTest::newRow("a link to a folder, trailing slash") << "folder-link/" << "";
    // The process's current working folder is refused.
    QTest::newRow("the current working folder") << "outside" << "outside";
    // chdir through the link lands in outside, so this is the working folder under another name.
    QTest::newRow("the current working folder by another name") << "outside" << "folder-link";
    // clang-format on
}

void TestFileSystem::deleteTreeRefuses()
{
    QFETCH(QString, target);
    QFETCH(QString, workingFolder);
    writeFile(path("outside/secret.txt"), "s");
    QVERIFY(QFile::link(path("outside"), path("folder-link")));
    const auto before = treeOf(m_dir->path());

    const QString previous = QDir::currentPath();
    if (!workingFolder.isEmpty())
        QVERIFY(QDir::setCurrent(path(workingFolder)));
    const FileSystem::TreeDelete result = m_fs.deleteTree(path(target));
    // Restored before the checks: a failing QCOMPARE returns at once and would otherwise leave the
    // process inside the scratch folder.
    QDir::setCurrent(previous);

    QCOMPARE(result, FileSystem::TreeDelete::Refused);
    // Refusal means the whole scratch folder is untouched, including the link.
    QCOMPARE(treeOf(m_dir->path()), before);
}

void TestFileSystem::deleteTreeDoesNotFollowLinks()
{
    writeFile(path("outside/secret.txt"), "s");
    writeFile(path("tree/a.txt"), "a");
    writeFile(path("tree/.hidden"), "h");
    writeFile(path("tree/sub/deeper/b.txt"), "b");
    QVERIFY(QDir().mkpath(path("tree/empty")));
    // Links inside the tree, to a folder and to a file outside it. Deleting them must not reach
    // what they name.
    QVERIFY(QFile::link(path("outside"), path("tree/sub/folder-link")));
    QVERIFY(QFile::link(path("outside/secret.txt"), path("tree/file-link")));

    // A trailing slash on a real folder is accepted.
    QCOMPARE(m_fs.deleteTree(path("tree/")), FileSystem::TreeDelete::Done);

    QVERIFY(!QFileInfo::exists(path("tree")));
    // The secret file outside the tree survives, though two links inside the deleted tree named
    // it.
    QCOMPARE(readFile(path("outside/secret.txt")), QByteArray("s"));
}

void TestFileSystem::copyTreeCopiesEverything()
{
    writeFile(path("src/a.txt"), "a");
    writeFile(path("src/.hidden"), "h");
    // 200000 bytes, far larger than the other files.
    writeFile(path("src/sub/deeper/b.txt"), QByteArray(200000, 'b'));
    QVERIFY(QDir().mkpath(path("src/empty")));
    writeFile(path("outside/secret.txt"), "s");
    QVERIFY(QFile::link(path("outside"), path("src/sub/folder-link")));
    QVERIFY(::chmod(QFile::encodeName(path("src/a.txt")).constData(), 0751) == 0);
    const struct timespec times[2] = {{1000000000, 0}, {1100000000, 5}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path("src/a.txt")).constData(), times, 0) == 0);

    // The parents new/parent don't exist and are made by the copy.
    QVERIFY(m_fs.copyTree(path("src"), path("new/parent/dst"), true));

    // Same entries and contents, including the hidden file, the empty folder and the link.
    QCOMPARE(treeOf(path("new/parent/dst")), treeOf(path("src")));
    // The link is copied as a link; the folder it names is not copied.
    QVERIFY(QFileInfo(path("new/parent/dst/sub/folder-link")).isSymLink());
    const struct stat st = statOf(path("new/parent/dst/a.txt"));
    QCOMPARE(st.st_mode & 07777, mode_t(0751));
    // Only whole seconds are checked here; the 5 nanoseconds are not compared.
    QCOMPARE(qint64(st.st_mtim.tv_sec), qint64(1100000000));
}

void TestFileSystem::copyTreeMergesIntoExistingTarget()
{
    writeFile(path("src/a.txt"), "new a");
    writeFile(path("src/sub/b.txt"), "new b");
    writeFile(path("dst/a.txt"), "old a");
    writeFile(path("dst/sub/other.txt"), "other");

    // failIfExists false allows an existing target, which is merged into rather than emptied.
    QVERIFY(m_fs.copyTree(path("src"), path("dst"), false));

    QCOMPARE(readFile(path("dst/a.txt")), QByteArray("new a"));
    QCOMPARE(readFile(path("dst/sub/b.txt")), QByteArray("new b"));
    // Files in the target that the source doesn't have are kept.
    QCOMPARE(readFile(path("dst/sub/other.txt")), QByteArray("other"));
}

void TestFileSystem::copyTreeRefuses_data()
{
    // clang-format off
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("failIfExists");
    QTest::newRow("missing source") << "missing" << "dst" << false;
    QTest::newRow("source is a file") << "src/a.txt" << "dst" << false;
    QTest::newRow("onto itself") << "src" << "src" << false;
    // The target lies inside the source, so the copy would walk into its own output.
    QTest::newRow("into itself") << "src" << "src/inner" << false;
    // blocked/sub is a file where the copy must make the folder sub.
    QTest::newRow("a file where a folder goes") << "src" << "blocked" << false;
    // The target exists and failIfExists is set.
    QTest::newRow("an existing target it must make") << "src" << "taken" << true;
    // The link isn't followed, so the copy doesn't merge into taken through it.
    QTest::newRow("a link at the target's name") << "src" << "link-to-taken" << false;
    // clang-format on
}

void TestFileSystem::copyTreeRefuses()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, failIfExists);
    writeFile(path("src/a.txt"), "a");
    writeFile(path("src/sub/b.txt"), "b");
    writeFile(path("blocked/sub"), "a file named like the folder");
    writeFile(path("taken/a.txt"), "theirs");
    QVERIFY(QFile::link(path("taken"), path("link-to-taken")));

    QVERIFY(!m_fs.copyTree(path(source), path(target), failIfExists));
    QCOMPARE(readFile(path("src/a.txt")), QByteArray("a"));
    QCOMPARE(readFile(path("src/sub/b.txt")), QByteArray("b"));
    // taken still holds only its own file. This proves no row, including the link row, wrote into
    // it.
    const QMap<QString, QByteArray> theirs = {{"a.txt", "theirs"}};
    QCOMPARE(treeOf(path("taken")), theirs);
}

void TestFileSystem::makeFolderNeverTakesOver_data()
{
    // clang-format off
    QTest::addColumn<QString>("existing"); // what stands at the name beforehand
    // Kept as int, so QTEST below compares it with the cast result.
    QTest::addColumn<int>("result");
    QTest::newRow("free name") << "" << int(FileSystem::FolderCreation::Created);
    QTest::newRow("folder") << "folder" << int(FileSystem::FolderCreation::Exists);
    // Any entry at the name counts as Exists, even a file or a dangling link; none of them is
    // replaced.
    QTest::newRow("file") << "file" << int(FileSystem::FolderCreation::Exists);
    QTest::newRow("dangling link") << "link" << int(FileSystem::FolderCreation::Exists);
    QTest::newRow("missing parent") << "no parent" << int(FileSystem::FolderCreation::Failed);
    // 256 bytes is over the usual 255-byte limit for one name, so the result is Failed, not
    // Exists.
    QTest::newRow("name over 255 bytes") << "long" << int(FileSystem::FolderCreation::Failed);
    // clang-format on
}

void TestFileSystem::makeFolderNeverTakesOver()
{
    QFETCH(QString, existing);
    QString target = path("t");
    if (existing == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(target));
    else if (existing == QLatin1String("file"))
        QVERIFY(QFile(target).open(QIODevice::WriteOnly));
    else if (existing == QLatin1String("link"))
        QVERIFY(QFile::link(path("nowhere"), target));
    else if (existing == QLatin1String("no parent"))
        target = path("missing/t");
    else if (existing == QLatin1String("long"))
        target = path(QString(256, u'x'));
    // QTEST reads the "result" column itself, without a QFETCH.
    QTEST(int(m_fs.makeFolder(target)), "result");
    // A link row keeps its link, and no other row leaves one.
    QCOMPARE(QFileInfo(target).isSymLink(), existing == QLatin1String("link"));
}

// Names come from the disk as text and go back as the same bytes, whether or not they are UTF-8.
void TestFileSystem::namesRoundTrip_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Builds a string from UTF-16 units. Lone surrogate units like 0xDC83 can't be written as a
    // literal.
    const auto escaped = [](std::initializer_list<char16_t> units) {
        QString s;
        for (char16_t u : units)
            s += QChar(u);
        return s;
    };
    QTest::newRow("ASCII") << QByteArray("a.txt") << "a.txt";
    QTest::newRow("UTF-8 Japanese") << QByteArray("\xe3\x83\x86.txt") << QStringLiteral("テ.txt");
    QTest::newRow("outside the BMP") << QByteArray("\xf0\x9f\x98\x80") << QStringLiteral("\U0001F600");
    // Each byte that doesn't fit valid UTF-8 becomes the unit U+DC00 plus the byte, and a byte
    // that is ASCII on its own stays a character. The expected units show this: 0xDC83, 'e',
    // 0xDC83, 'X'.
    QTest::newRow("Shift-JIS") << QByteArray("\x83\x65\x83\x58") << escaped({0xDC83, u'e', 0xDC83, u'X'});
    // These byte sequences are not accepted as UTF-8, so each byte is escaped on its own.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << escaped({0xDCC0, 0xDCAF});
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << escaped({0xDCED, 0xDCA0, 0xDC80});
    QTest::newRow("cut-off sequence") << QByteArray("a\xe3\x83") << escaped({u'a', 0xDCE3, 0xDC83});
    // One byte for one unit, as plain ASCII would be; and a real "?" beside it.
    QTest::newRow("one stray byte") << QByteArray("a\xff") << escaped({u'a', 0xDCFF});
    // The real "?" stays '?', so a lossy replacement of bad bytes with "?" would not match.
    QTest::newRow("question mark and a stray byte") << QByteArray("?\xff") << escaped({u'?', 0xDCFF});
    // A four-byte sequence above the Unicode range is escaped byte by byte: four units.
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << escaped({0xDCF4, 0xDC90, 0xDC80, 0xDC80});
    // clang-format on
}

void TestFileSystem::namesRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(FileSystem::decodeName(bytes), text);
    // encodeName must give back exactly the bytes that decodeName was given.
    QCOMPARE(FileSystem::encodeName(text), bytes);

    // And through a listing and a copy on disk.
    const QByteArray folder = QFile::encodeName(path("src"));
    QVERIFY(QDir().mkdir(path("src")));
    // The raw bytes are appended, so the name on disk is exactly those bytes, with no QString
    // conversion on the way.
    const QByteArray file = folder + '/' + bytes;
    FILE *f = std::fopen(file.constData(), "w");
    QVERIFY(f);
    std::fclose(f);
    QStringList listed;
    QVERIFY(m_fs.forEachEntry(path("src"), [&](const FileSystem::Entry &e) {
        listed << e.name;
        return true;
    }));
    // The listing must decode the on-disk name to the same text as decodeName.
    QCOMPARE(listed, QStringList{text});
    // Copying by the decoded name must find the file, so encoding the text has to reach the same
    // bytes on disk.
    QVERIFY(m_fs.copyFile(path("src/") + text, path("copy"), true));
}

// A copy that stops part-way (a named pipe can't be copied) takes back the
// files and folders it made; what the target held before stays as it was.
void TestFileSystem::stoppedCopyTreeTakesBackWhatItMade_data()
{
    // clang-format off
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("target made by the copy") << false;
    QTest::newRow("merge into an existing target") << true;
    // clang-format on
}

void TestFileSystem::stoppedCopyTreeTakesBackWhatItMade()
{
    QFETCH(bool, targetExists);
    QVERIFY(QDir().mkpath(path("src/sub")));
    for (const char *name : {"src/a", "src/sub/b", "src/sub/c"}) {
        QFile f(path(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("new");
    }
    // The pipe makes the copy stop after the other files may already be copied.
    QCOMPARE(::mkfifo(QFile::encodeName(path("src/sub/pipe")).constData(), 0644), 0);
    if (targetExists) {
        // An existing target with its own sub folder and file; the copy must merge into it and
        // then stop.
        QVERIFY(QDir().mkpath(path("dst/sub")));
        QFile f(path("dst/keep"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("theirs");
    }
    // Snapshot of the target as it stands, before the copy.
    const auto before = treeOf(path("dst"));

    // failIfExists false, so the merge row is allowed to start.
    QVERIFY(!m_fs.copyTree(path("src"), path("dst"), false));

    QCOMPARE(QFileInfo::exists(path("dst")), targetExists);
    // The copies of a, sub/b and sub/c are gone, while a sub folder that existed before remains.
    QCOMPARE(treeOf(path("dst")), before);
}

// A copy stops at a file larger than it may write; by then the user has
// saved over one of the copies it made. The take-back leaves that file and
// its folder. Two sources hold the small file's folder and the large file
// under swapped names, so one of them copies the small file first whatever
// order the disk lists them in.
void TestFileSystem::stoppedCopyTreeKeepsWhatTheUserSaved_data()
{
    QTest::addColumn<bool>("renamedOver");
    QTest::newRow("saved in place") << false;
    QTest::newRow("new file renamed over the copy") << true;
}

void TestFileSystem::stoppedCopyTreeKeepsWhatTheUserSaved()
{
    QFETCH(bool, renamedOver);
    // 64 KiB; each large file is twice this, so copying it runs past the limit.
    constexpr rlim_t Cap = 64 * 1024;
    writeFile(path("src1/p/a.mp3"), "a");
    // In src1, p holds the small file and q is large; src2 swaps them.
    writeFile(path("src1/q"), QByteArray(2 * Cap, 'x'));
    writeFile(path("src2/p"), QByteArray(2 * Cap, 'x'));
    writeFile(path("src2/q/a.mp3"), "a");
    // The statics persist across rows, so the mode and the counter are reset here.
    UserSave::renamedOver = renamedOver;
    UserSave::saves = 0;

    for (const QString source : {"src1", "src2"}) {
        const QString target = path(source + "-copy");
        const QString copy = target + (source == "src1" ? "/p/a.mp3" : "/q/a.mp3");
        // Written before the cap is set; the handler only reads these buffers.
        std::snprintf(UserSave::copy, PATH_MAX, "%s", QFile::encodeName(copy).constData());
        std::snprintf(UserSave::newFile, PATH_MAX, "%s",
                      QFile::encodeName(target + "/.a.mp3.new").constData());
        const int savesBefore = UserSave::saves;
        {
            // The SIGXFSZ from the stopping write runs save before the copy sees the failure, so
            // the save lands before any take-back.
            const FileSizeCap cap(Cap, UserSave::save);
            // failIfExists true: the target is new, so everything in it was made by this copy.
            QVERIFY(!m_fs.copyTree(path(source), target, true));
        }
        // No save in this run: the copy is taken back entirely, target folder included.
        if (UserSave::saves == savesBefore) {
            QVERIFY(!QFileInfo::exists(target));
            continue;
        }
        const QString folder = QFileInfo(copy).dir().dirName();
        // After a save only the copy's folder and the saved file remain, holding the user's text.
        // In the renamed mode the temporary name is gone after the rename.
        const QMap<QString, QByteArray> left = {{folder, "<dir>"},
                                                {folder + "/a.mp3", UserSave::Text}};
        QCOMPARE(treeOf(target), left);
    }
    // Exactly one save over the two runs: the run that meets the large file first stops before the
    // small file's copy exists.
    QCOMPARE(int(UserSave::saves), 1);
}

// A copy stops at a file larger than it may write, after it has made links
// of the source as links: the take-back removes those links themselves,
// never following one, so a link that leads nowhere or out of the copy goes
// too and what it leads to stays. As above, the two sources swap names, so
// one copy meets the link before the large file.
void TestFileSystem::stoppedCopyTreeTakesBackItsLinks_data()
{
    QTest::addColumn<QString>("leadsTo");
    QTest::newRow("nowhere") << "nowhere";
    QTest::newRow("a file outside the copy") << "outside.txt";
    QTest::newRow("a folder outside the copy") << "outside";
}

void TestFileSystem::stoppedCopyTreeTakesBackItsLinks()
{
    QFETCH(QString, leadsTo);
    constexpr rlim_t Cap = 64 * 1024;
    writeFile(path("outside.txt"), "theirs");
    writeFile(path("outside/in.txt"), "theirs");
    // p in src1 and q in src2 hold the links; the large file takes the other name.
    QVERIFY(QDir().mkpath(path("src1/p")) && QDir().mkpath(path("src2/q")));
    QVERIFY(QFile::link(path(leadsTo), path("src1/p/link")));
    QVERIFY(QFile::link(path(leadsTo), path("src2/q/link")));
    writeFile(path("src1/q"), QByteArray(2 * Cap, 'x'));
    writeFile(path("src2/p"), QByteArray(2 * Cap, 'x'));
    // Snapshot of the whole scratch folder, sources and link targets included.
    const auto before = treeOf(m_dir->path());

    int linksMade = 0;
    for (const QString source : {"src1", "src2"}) {
        const QString target = path(source + "-copy");
        const QString link = target + (source == "src1" ? "/p/link" : "/q/link");
        std::snprintf(LinkAtStop::link, PATH_MAX, "%s", QFile::encodeName(link).constData());
        LinkAtStop::made = 0;
        {
            // The handler checks whether this run's link exists at the moment the copy stops.
            const FileSizeCap cap(Cap, LinkAtStop::look);
            QVERIFY(!m_fs.copyTree(path(source), target, true));
        }
        linksMade += LinkAtStop::made;
    }

    // Exactly one run had made its link before it stopped, so the take-back of a real link is
    // exercised once.
    QCOMPARE(linksMade, 1);
    // Both copies are gone, the files and folder the links lead to are as before, and nothing was
    // created at "nowhere".
    QCOMPARE(treeOf(m_dir->path()), before);
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
