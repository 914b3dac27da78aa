#include "engine/RenameEngine.h"

#include "DiskTree.h"
#include "FakeEngineHost.h"
#include "FaultyFileSystem.h"
#include "FixedClock.h"
#include "RecordingNotifier.h"
#include "platform/EventPump.h"
#include "platform/ExtensionRegistry.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

using Call = FaultyFileSystem::Call;

const QString LimitJa10 =
    QStringLiteral("コピーファイル数の制限値10を超えました\n制限値を変更してください");
const QString LimitEn10 =
    QStringLiteral("The limit of 10 copy files has been exceeded.\nPlease change the limit value");
const QString LimitJa10000 =
    QStringLiteral("コピーファイル数の制限値10000を超えました\n制限値を変更してください");
const QString LimitEn10000 = QStringLiteral(
    "The limit of 10000 copy files has been exceeded.\nPlease change the limit value");
const QString CopyFailJa =
    QStringLiteral("【注意】コピーできないファイルがあります\n確認してください");
const QString CopyFailEn = QStringLiteral("【Note】Some files cannot be copied.\nplease confirm");

const QString LeftBehindJa = QStringLiteral("フォルダーが残されています");

// A notice box holds this program only: while it is up, the user goes on
// working in others. whileShown is what they do during the next notice.
class UserAtWorkNotifier : public RecordingNotifier
{
public:
    void notice(const QString &text) override
    {
        RecordingNotifier::notice(text);
        if (whileShown)
            std::exchange(whileShown, nullptr)();
    }
    std::function<void()> whileShown;
};

class CountingPump : public EventPump
{
public:
    void processEvents() override { ++calls; }
    int calls = 0;
};

// Lists each folder in the order of its names, where a disk lists in an
// order of its own, so a test knows what a copy meets first.
class NameOrderFileSystem : public FaultyFileSystem
{
public:
    bool forEachEntry(const QString &folder,
                      const std::function<bool(const Entry &)> &visit) const override
    {
        std::vector<Entry> entries;
        if (!FaultyFileSystem::forEachEntry(folder, [&](const Entry &entry) {
                entries.push_back(entry);
                return true;
            }))
            return false;
        std::sort(entries.begin(), entries.end(),
                  [](const Entry &a, const Entry &b) { return a.name < b.name; });
        for (const Entry &entry : entries) {
            if (!visit(entry))
                break;
        }
        return true;
    }
};

// The files a stopped copy deleted again, first attempts only.
int takenBackFiles(const FaultyFileSystem &fs)
{
    int n = 0;
    for (const FaultyFileSystem::Logged &l : std::as_const(fs.log))
        n += l.call == FaultyFileSystem::DeleteFile
            && !l.path.startsWith(FileSystem::LongPathPrefix);
    return n;
}

} // namespace

class TestFolderTree : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void copyLimit_data();
    void copyLimit();

    void copyFailure_data();
    void copyFailure();

    void unlistableSourceLeavesEmptyTarget();

    void stoppedCopyKeepsWhatTheUserSaved_data();
    void stoppedCopyKeepsWhatTheUserSaved();
    void stoppedCopyTakesBackItsLinks();

    void copyLetsEventsThroughOncePerSlice_data();
    void copyLetsEventsThroughOncePerSlice();

    void retryOvercomesFirstFailure_data();
    void retryOvercomesFirstFailure();

private:
    QString path(const QString &rel) const { return m_dir->filePath(rel); }
    void makeSource(const QStringList &files, const QStringList &emptyFolders = {});
    void copy(FileSystem &fs);

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeEngineHost m_host;
    FixedExtensionRegistry m_registry;
    FixedClock m_clock;
    UserAtWorkNotifier m_notifier;
    CountingPump m_pump;
    bool m_completed = true;
    int m_cpyNum = 0;
};

void TestFolderTree::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_host = FakeEngineHost();
    m_notifier = UserAtWorkNotifier();
    m_pump = CountingPump();
    m_clock.ticks = 0;
    m_completed = true;
    m_cpyNum = 0;
}

void TestFolderTree::makeSource(const QStringList &files, const QStringList &emptyFolders)
{
    for (const QString &folder : emptyFolders)
        QVERIFY(QDir().mkpath(path("src/" + folder)));
    for (const QString &file : files) {
        const QString full = path("src/" + file);
        QVERIFY(QDir().mkpath(QFileInfo(full).path()));
        QFile f(full);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file.toUtf8());
    }
}

// Copies src to dst as a backup copy does, starting from m_cpyNum: the
// caller has made dst.
void TestFolderTree::copy(FileSystem &fs)
{
    QVERIFY(QDir().mkpath(path("dst")));
    RenameEngine engine(m_host, fs, m_registry, m_clock, m_notifier, m_pump);
    const RenameEngine::FolderCopy copied =
        engine.CopyFolderTree(path("src"), path("dst"), m_cpyNum);
    m_completed = copied.completed;
    m_cpyNum = copied.files;
}

void TestFolderTree::copyLimit_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("emptyFolders");
    QTest::addColumn<int>("magnification");
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("countBefore");
    QTest::addColumn<QString>("notice");  // empty: the copy completes
    QTest::addColumn<int>("countAfter");

    const QStringList ten = {"f1", "f2", "f3", "f4", "a/f5", "a/f6", "a/f7", "a/b/f8", "a/b/f9", "a/b/f10"};
    const QStringList none;
    QTest::newRow("ten files fit a limit of ten") << ten << none << 1 << 0 << 0 << "" << 10;
    QTest::newRow("eleventh file stops, Japanese") << ten + QStringList{"c/f11"} << none << 1 << 0 << 0
                                                   << LimitJa10 << 11;
    QTest::newRow("eleventh file stops, English") << ten + QStringList{"c/f11"} << none << 1 << 1 << 0
                                                  << LimitEn10 << 11;
    QTest::newRow("multiplier 1000, English") << QStringList{"one"} << none << 1000 << 1 << 10000 << LimitEn10000
                                              << 10001;
    QTest::newRow("multiplier 1000, Japanese") << QStringList{"one"} << none << 1000 << 0 << 10000
                                               << LimitJa10000 << 10001;
    QTest::newRow("limit tested before a sub-folder") << QStringList{"sub/f"} << none << 1 << 1 << 11 << LimitEn10
                                                      << 11;
    QTest::newRow("empty sub-folders only") << none << QStringList{"e1", "e2/e3", "e2/e4"} << 1 << 0 << 0 << ""
                                            << 0;
    QTest::newRow("hidden files are counted") << QStringList{".hidden", "sub/.also", "visible"} << none << 1 << 0
                                              << 0 << "" << 3;
    QTest::newRow("multiplier beyond 32 bits when times ten") << QStringList{"one"} << none << 214748365 << 0 << 0
                                                              << "" << 1;
    // clang-format on
}

void TestFolderTree::copyLimit()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, emptyFolders);
    QFETCH(int, countBefore);
    QFETCH(QString, notice);
    QFETCH(int, countAfter);
    QFETCH(int, magnification);
    QFETCH(int, lang);
    m_host.magnification = magnification;
    m_host.lang = lang;
    m_cpyNum = countBefore;
    makeSource(files, emptyFolders);
    FaultyFileSystem fs;

    copy(fs);

    QCOMPARE(m_cpyNum, countAfter);
    const auto source = treeOf(path("src"));
    const auto target = treeOf(path("dst"));
    if (notice.isEmpty()) {
        QCOMPARE(m_notifier.texts(), QStringList());
        QVERIFY(m_completed);
        QCOMPARE(target, source);
    } else {
        QCOMPARE(m_notifier.texts(), QStringList{notice});
        QCOMPARE(m_notifier.shown.first().kind, RecordingNotifier::Notice);
        QVERIFY(!m_completed);
        // The file that goes over the limit is copied and counted before the
        // stop, and taken back with the rest.
        QCOMPARE(takenBackFiles(fs), countAfter - countBefore);
        QVERIFY(!QFileInfo::exists(path("dst")));
    }
}

void TestFolderTree::copyLetsEventsThroughOncePerSlice_data()
{
    // clang-format off
    QTest::addColumn<int>("copyMs");     // what each file's copy takes
    QTest::addColumn<int>("letThrough"); // times events went through

    QTest::newRow("quick copy") << 0 << 0;
    QTest::newRow("several files a slice") << 3 << 3;
    QTest::newRow("each file longer than a slice") << 10 << 10;
    // clang-format on
}

// A folder copy lets events through once a slice of work has run, not after
// every file and sub-folder.
void TestFolderTree::copyLetsEventsThroughOncePerSlice()
{
    QFETCH(int, copyMs);
    makeSource({"f1", "f2", "f3", "f4", "a/f5", "a/f6", "a/f7", "a/b/f8", "a/b/f9", "a/b/f10"});
    FaultyFileSystem fs;
    fs.eachCall = [&](FaultyFileSystem::Call call) {
        if (call == FaultyFileSystem::CopyFile)
            m_clock.ticks += copyMs;
    };

    copy(fs);

    QVERIFY(m_completed);
    QCOMPARE(treeOf(path("dst")), treeOf(path("src")));
    QTEST(m_pump.calls, "letThrough");
}

void TestFolderTree::copyFailure_data()
{
    // clang-format off
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("call");
    QTest::addColumn<QString>("failing"); // relative to the temporary folder
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("attempts"); // of the failing call, half of them prefixed

    QTest::newRow("file that can't be copied, Japanese") << 0 << int(FaultyFileSystem::CopyFile) << "src/a/f2"
                                                         << CopyFailJa << 2;
    QTest::newRow("file that can't be copied, English") << 1 << int(FaultyFileSystem::CopyFile) << "src/a/f2"
                                                        << CopyFailEn << 2;
    QTest::newRow("sub-folder that can't be made") << 1 << int(FaultyFileSystem::MakeFolder) << "dst/a"
                                                   << CopyFailEn << 2;
    QTest::newRow("sub-folder that can't be listed") << 1 << int(FaultyFileSystem::ForEachEntry) << "src/a"
                                                     << CopyFailEn << 2;
    QTest::newRow("dangling link that can't be made") << 0 << int(FaultyFileSystem::CopyLink) << "src/a/link"
                                                      << CopyFailJa << 2;
    // clang-format on
}

void TestFolderTree::copyFailure()
{
    QFETCH(int, lang);
    QFETCH(int, call);
    QFETCH(QString, failing);
    QFETCH(QString, notice);
    QFETCH(int, attempts);
    m_host.lang = lang;
    makeSource({"f1", "a/f2", "a/f3"});
    if (call == FaultyFileSystem::CopyLink)
        QVERIFY(QFile::link(path("nowhere"), path(failing)));
    FaultyFileSystem fs;
    fs.failOn(Call(call), path(failing));

    copy(fs);

    QCOMPARE(m_notifier.texts(), QStringList{notice});
    QVERIFY(!m_completed);
    // Only what was copied is counted, and all of it is taken back.
    QCOMPARE(m_cpyNum, takenBackFiles(fs));
    QVERIFY(!QFileInfo::exists(path("dst")));
    QCOMPARE(fs.count(Call(call), path(failing)), attempts);
    int prefixed = 0;
    for (const FaultyFileSystem::Logged &l : std::as_const(fs.log))
        prefixed += l.call == call && l.path.startsWith(FileSystem::LongPathPrefix) ? 1 : 0;
    QCOMPARE(prefixed, attempts / 2);
}

void TestFolderTree::unlistableSourceLeavesEmptyTarget()
{
    makeSource({"f1", "a/f2"});
    QVERIFY(QDir().mkpath(path("dst"))); // the caller makes the backup folder first
    FaultyFileSystem fs;
    fs.failOn(FaultyFileSystem::ForEachEntry, path("src"));

    copy(fs);

    QCOMPARE(fs.count(FaultyFileSystem::ForEachEntry, path("src")), 2);
    QCOMPARE(m_notifier.texts(), QStringList());
    QVERIFY(m_completed);
    QCOMPARE(m_cpyNum, 0);
    QVERIFY(treeOf(path("dst")).isEmpty());
}

// While the limit notice is up, the user saves over one of the copies made,
// in place or as many editors do, a new file renamed over the name: the
// take-back leaves it, with its folder, and the error box says so. A save in
// place that keeps the size (a letter changed) shows in its time alone.
void TestFolderTree::stoppedCopyKeepsWhatTheUserSaved_data()
{
    QTest::addColumn<bool>("renamedOver");
    QTest::addColumn<QByteArray>("edit"); // the copy holds "a/f1"
    QTest::newRow("saved in place") << false << QByteArray("the user's edit");
    QTest::newRow("saved in place, same size") << false << QByteArray("a/F1");
    QTest::newRow("new file renamed over the copy") << true << QByteArray("the user's edit");
}

void TestFolderTree::stoppedCopyKeepsWhatTheUserSaved()
{
    QFETCH(bool, renamedOver);
    QFETCH(QByteArray, edit);
    makeSource({"a/f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11"});
    // A source last changed long ago, as most are: the copy keeps that time.
    QFile source(path("src/a/f1"));
    QVERIFY(source.open(QIODevice::ReadWrite));
    QVERIFY(source.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)),
                               QFileDevice::FileModificationTime));
    source.close();
    const QString saved = path("dst/a/f1");
    m_notifier.whileShown = [&] {
        QFile file(renamedOver ? path("dst/a/.f1.new") : saved);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(edit);
        file.close();
        if (renamedOver)
            QCOMPARE(std::rename(QFile::encodeName(file.fileName()).constData(),
                                 QFile::encodeName(saved).constData()),
                     0);
    };
    FaultyFileSystem fs;

    copy(fs);

    QVERIFY(!m_completed);
    QCOMPARE(m_notifier.texts(), (QStringList{LimitJa10, LeftBehindJa}));
    const QMap<QString, QByteArray> left = {{"a", "<dir>"}, {"a/f1", edit}};
    QCOMPARE(treeOf(path("dst")), left);
}

// A link that leads nowhere is copied as a link (an editor's lock, say); a
// copy that stops after making such links takes them back with its files.
void TestFolderTree::stoppedCopyTakesBackItsLinks()
{
    makeSource({"b/f1", "f2"});
    QVERIFY(QFile::link(path("nowhere"), path("src/a-lock")));
    QVERIFY(QFile::link(path("nowhere"), path("src/b/a-lock")));
    NameOrderFileSystem fs;
    fs.failOn(FaultyFileSystem::CopyFile, path("src/f2"));

    copy(fs);

    QVERIFY(!m_completed);
    QCOMPARE(m_notifier.texts(), QStringList{CopyFailJa});
    QVERIFY(!QFileInfo::exists(path("dst")));
}

void TestFolderTree::retryOvercomesFirstFailure_data()
{
    // clang-format off
    QTest::addColumn<int>("call");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("prefixedCalls");
    QTest::newRow("file copy") << int(FaultyFileSystem::CopyFile) << "src/a/f2" << 1;
    QTest::newRow("listing the source") << int(FaultyFileSystem::ForEachEntry) << "src" << 1;
    QTest::newRow("listing a sub-folder") << int(FaultyFileSystem::ForEachEntry) << "src/a" << 1;
    QTest::newRow("making a sub-folder") << int(FaultyFileSystem::MakeFolder) << "dst/a" << 1;
    // clang-format on
}

void TestFolderTree::retryOvercomesFirstFailure()
{
    QFETCH(int, call);
    QFETCH(QString, failing);
    makeSource({"f1", "a/f2", "a/f3"});
    FaultyFileSystem fs;
    fs.failOn(Call(call), path(failing), true);

    copy(fs);

    QCOMPARE(m_notifier.texts(), QStringList());
    QVERIFY(m_completed);
    QCOMPARE(m_cpyNum, 3);
    QCOMPARE(treeOf(path("dst")), treeOf(path("src")));
    QCOMPARE(fs.count(Call(call), path(failing)), 2);
    // The prefixed form serves the retry only; every other call goes without it.
    int prefixed = 0;
    for (const FaultyFileSystem::Logged &l : std::as_const(fs.log))
        prefixed += l.path.startsWith(FileSystem::LongPathPrefix) ? 1 : 0;
    QTEST(prefixed, "prefixedCalls");
}

QTEST_GUILESS_MAIN(TestFolderTree)
#include "tst_foldertree.moc"
