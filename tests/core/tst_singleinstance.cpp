/*
 * Tests the lock that lets one instance run per folder and the hand-over from a later start to it,
 * with the test executable itself acting as the competing processes. Each test gets a fresh
 * temporary folder from init, and processes started through startFirst are killed in cleanup.
 * requestsAreReadWhole talks to the instance's Unix socket directly through connectRaw and
 * answerOf, feeding it split, foreign and over-long requests. Other tests cover a lock left by a
 * killed process, release, inheritance by started programs, the folder's ownership and mode, and
 * the default folder.
 */
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The test executable doubles as the other instance: run with "--first
// <folder> <title>" it holds the lock, answers with that window title and
// prints "raised" when asked to come to the front; run with "--second
// <folder>" it makes a second start and reports the outcome in its exit code.
namespace Child {

// runSecond reports a timeout or crash as -1, which none of these codes use.
enum Exit { Found = 0, NotFound = 1, BecameFirst = 2, Failed = 3 };

// Prints "ready" only after the claim succeeded, so a parent reading that line knows the lock and
// socket exist; it then serves requests from the event loop until killed.
int first(const QString &folder, const QString &title)
{
    SingleInstance instance(folder);
    if (instance.claim() != SingleInstance::Claim::First)
        return Failed;
    instance.setTitleProvider([title] { return title; });
    // The raise line is flushed at once because output to a pipe is buffered and the parent reads
    // it while this process keeps running.
    QObject::connect(&instance, &SingleInstance::raiseRequested, [] {
        std::fputs("raised\n", stdout);
        std::fflush(stdout);
    });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// A start that finds no holder reports BecameFirst instead of taking over, so tests can tell that
// the lock was missed; otherwise the handOver result, waited for up to 5000 ms, becomes Found or
// NotFound.
int second(const QString &folder)
{
    SingleInstance instance(folder);
    switch (instance.claim()) {
    case SingleInstance::Claim::First:
        return BecameFirst;
    case SingleInstance::Claim::Failed:
        return Failed;
    case SingleInstance::Claim::Second:
        break;
    }
    return instance.handOver(5000) ? Found : NotFound;
}

} // namespace Child

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void secondStartHandsOver_data();
    void secondStartHandsOver();
    void requestsAreReadWhole_data();
    void requestsAreReadWhole();
    void killedFirstInstanceLeavesNoLock();
    void releasedLockGoesToTheNextStart();
    void startedProgramsDoNotInheritTheLock();
    void privateFolder_data();
    void privateFolder();
    void defaultFolder();

private:
    QProcess *startFirst(const QString &title);
    int runSecond();
    int connectRaw() const;
    // Path the tests expect for the instance's socket inside the folder.
    QString socketFile() const { return m_folder + "/FileZQPnl_Mutex.socket"; }

    // Recreated by init for every test function and data row, so no lock or socket carries over.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    // Processes from startFirst, killed and deleted in cleanup even when a test stops early.
    QList<QProcess *> m_children;
};

void TestSingleInstance::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The run folder is not created here, so SingleInstance finds it missing unless a test sets it
    // up.
    m_folder = m_dir->filePath("run");
}

void TestSingleInstance::cleanup()
{
    for (QProcess *child : std::as_const(m_children)) {
        child->kill();
        child->waitForFinished();
        delete child;
    }
    m_children.clear();
}

QProcess *TestSingleInstance::startFirst(const QString &title)
{
    auto *child = new QProcess;
    // Recorded before starting, so cleanup also reaps a child that never became ready.
    m_children << child;
    child->start(QCoreApplication::applicationFilePath(), {"--first", m_folder, title});
    if (!child->waitForStarted())
        return nullptr;
    // Waits up to 10 seconds per read for a whole line; nullptr on timeout or on any first line
    // other than "ready".
    while (!child->canReadLine()) {
        if (!child->waitForReadyRead(10000))
            return nullptr;
    }
    return child->readLine() == "ready\n" ? child : nullptr;
}

int TestSingleInstance::runSecond()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--second", m_folder});
    if (!child.waitForFinished(15000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    return child.exitCode();
}

void TestSingleInstance::secondStartHandsOver_data()
{
    // clang-format off
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("exitCode");

    // Only the title "Velmora" is matched; an empty title and a different one both end as
    // NotFound.
    QTest::newRow("application window titled Velmora") << "Velmora" << int(Child::Found);
    QTest::newRow("no title: settings window shown") << "" << int(Child::NotFound);
    QTest::newRow("other title") << QString::fromUtf8("ファイル名／ヴェルモラ") << int(Child::NotFound);
    // clang-format on
}

void TestSingleInstance::secondStartHandsOver()
{
    QFETCH(QString, title);
    QFETCH(int, exitCode);
    QProcess *first = startFirst(title);
    QVERIFY(first);

    QCOMPARE(runSecond(), exitCode);

    // The answer is sent after the raise, so its line is already on its way.
    first->waitForReadyRead(exitCode == Child::Found ? 5000 : 300);
    QCOMPARE(first->readAll(), exitCode == Child::Found ? QByteArray("raised\n") : QByteArray());
    QCOMPARE(first->state(), QProcess::Running); // the running instance is not disturbed
}

int TestSingleInstance::connectRaw() const
{
    const QByteArray path = QFile::encodeName(socketFile());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path is copied without its trailing zero; the zero-initialised address supplies it.
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // SOCK_CLOEXEC keeps the descriptor out of processes the test starts. Returns -1 when the
    // socket or the connection fails; the caller closes a returned descriptor.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0
        && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

namespace {

// What the instance sends before it closes the connection; runs our event
// loop meanwhile, as the instance answers from it.
QByteArray answerOf(int fd)
{
    QByteArray received;
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents();
        char buffer[64];
        // MSG_DONTWAIT keeps the loop turning so the instance's events run between reads.
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        // Zero bytes means an orderly close.
        if (count == 0
            || (count < 0 && errno == ECONNRESET)) // reset: closed with our request unread
            return received;
        if (count > 0)
            received.append(buffer, count);
        else if (errno != EAGAIN)
            break;
        QTest::qWait(5);
    }
    // Not closed within 5 seconds; the marker cannot match any expected answer.
    return received + "<not closed>";
}

} // namespace

// Other programs of the user may connect too: a request comes in pieces, too
// long or not at all, and the instance answers the next start all the same.
void TestSingleInstance::requestsAreReadWhole_data()
{
    // clang-format off
    QTest::addColumn<QByteArrayList>("writes");
    QTest::addColumn<QByteArray>("answer"); // empty: closed without one
    QTest::addColumn<bool>("raised");

    QTest::newRow("one line") << QByteArrayList{"FIND Velmora\n"} << QByteArray("1\n") << true;
    QTest::newRow("in two pieces") << QByteArrayList{"FIND Vel", "mora\n"} << QByteArray("1\n") << true;
    QTest::newRow("other title") << QByteArrayList{"FIND Other\n"} << QByteArray("0\n") << false;
    // A line without the FIND prefix is answered 0 and raises nothing.
    QTest::newRow("no command") << QByteArrayList{"Velmora\n"} << QByteArray("0\n") << false;
    // 300 bytes with no newline are expected to be dropped without an answer.
    QTest::newRow("over-long line") << QByteArrayList{QByteArray(300, 'x')} << QByteArray() << false;
    // The connection closes before anything is sent.
    QTest::newRow("gone before asking") << QByteArrayList{} << QByteArray() << false;
    // clang-format on
}

void TestSingleInstance::requestsAreReadWhole()
{
    QFETCH(QByteArrayList, writes);
    QFETCH(QByteArray, answer);
    QFETCH(bool, raised);
    SingleInstance instance(m_folder);
    QCOMPARE(instance.claim(), SingleInstance::Claim::First);
    instance.setTitleProvider([] { return QStringLiteral("Velmora"); });
    QSignalSpy raises(&instance, &SingleInstance::raiseRequested);

    const int fd = connectRaw();
    QVERIFY(fd >= 0);
    for (const QByteArray &piece : std::as_const(writes)) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of SIGPIPE.
        QCOMPARE(::send(fd, piece.constData(), size_t(piece.size()), MSG_NOSIGNAL),
                 ssize_t(piece.size()));
        QCoreApplication::processEvents(); // the instance reads this piece alone
    }
    // With nothing written there is no answer to wait for; closing at once is the case under test.
    if (writes.isEmpty()) {
        ::close(fd);
    } else {
        const QByteArray received = answerOf(fd);
        ::close(fd);
        QCOMPARE(received, answer);
    }
    // One raise for a matching request and none for any other.
    QCOMPARE(raises.size(), raised ? 1 : 0);

    // Whatever became of the first connection, a fresh request must still be answered, showing the
    // instance kept listening.
    const int next = connectRaw();
    QVERIFY(next >= 0);
    // 13 is the request's length including its newline.
    QCOMPARE(::send(next, "FIND Velmora\n", 13, MSG_NOSIGNAL), ssize_t(13));
    const QByteArray nextAnswer = answerOf(next);
    ::close(next);
    QCOMPARE(nextAnswer, QByteArray("1\n"));
}

void TestSingleInstance::killedFirstInstanceLeavesNoLock()
{
    QProcess *first = startFirst("Velmora");
    QVERIFY(first);
    first->kill(); // SIGKILL: no clean-up runs
    QVERIFY(first->waitForFinished());
    // The socket file outlives its killed holder, so the new claim has to get past it.
    QVERIFY(QFileInfo::exists(socketFile()));

    SingleInstance instance(m_folder);
    QCOMPARE(instance.claim(), SingleInstance::Claim::First);
    instance.setTitleProvider([] { return QStringLiteral("Velmora"); });
    QSignalSpy raised(&instance, &SingleInstance::raiseRequested);

    // The stale socket must not keep a later start from finding us.
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {"--second", m_folder});
    // Waiting on the spy runs the event loop, which lets this instance answer the second process.
    QVERIFY(raised.wait(10000));
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), int(Child::Found));
}

void TestSingleInstance::releasedLockGoesToTheNextStart()
{
    SingleInstance running(m_folder);
    QCOMPARE(running.claim(), SingleInstance::Claim::First);
    SingleInstance early(m_folder);
    // A claim while the lock is held reports Second and takes nothing.
    QCOMPARE(early.claim(), SingleInstance::Claim::Second);

    running.release();
    // release removes the socket file at once, so the next claim gets First even though early
    // still exists.
    QVERIFY(!QFileInfo::exists(socketFile()));
    SingleInstance next(m_folder);
    QCOMPARE(next.claim(), SingleInstance::Claim::First);
}

void TestSingleInstance::startedProgramsDoNotInheritTheLock()
{
    // A restart starts the new instance while the old one still runs: were
    // the lock handed down to the started program, it would outlive us.
    auto running = std::make_unique<SingleInstance>(m_folder);
    QCOMPARE(running->claim(), SingleInstance::Claim::First);
    QProcess sleeper;
    // Started while the lock is held, so the sleeper would get any descriptor not marked
    // close-on-exec.
    sleeper.start("/bin/sleep", {"30"});
    QVERIFY(sleeper.waitForStarted());
    // Destroying the holder gives up the lock in this process; only a copy inherited by the
    // sleeper could still hold it.
    running.reset();

    SingleInstance next(m_folder);
    // Claimed while the sleeper is still running, which is the case the test is about.
    const SingleInstance::Claim claim = next.claim();
    sleeper.kill();
    sleeper.waitForFinished();
    QCOMPARE(claim, SingleInstance::Claim::First);
}

void TestSingleInstance::privateFolder_data()
{
    // clang-format off
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("missing: made private") << "missing" << true;
    QTest::newRow("ours, open to others: narrowed") << "wide" << true;
    QTest::newRow("a link to a folder") << "link" << false;
    QTest::newRow("another user's folder") << "foreign" << false;
    QTest::newRow("a file") << "file" << false;
    // clang-format on
}

void TestSingleInstance::privateFolder()
{
    QFETCH(QString, setUp);
    QFETCH(bool, accepted);
    const QByteArray path = QFile::encodeName(m_folder);
    const QByteArray target = QFile::encodeName(m_dir->filePath("target"));
    if (setUp == "wide") {
        QCOMPARE(::mkdir(path.constData(), 0700), 0);
        // mkdir's mode is narrowed by the umask, so chmod sets 0777 exactly.
        QCOMPARE(::chmod(path.constData(), 0777), 0);
    } else if (setUp == "link") {
        QCOMPARE(::mkdir(target.constData(), 0700), 0);
        // The link points at a private folder, so the link itself is the only reason to refuse.
        QCOMPARE(::symlink(target.constData(), path.constData()), 0);
    } else if (setUp == "foreign") {
        QCOMPARE(::mkdir(path.constData(), 0700), 0);
        // Owned by another user id; the group stays ours.
        QCOMPARE(::chown(path.constData(), geteuid() + 1, getegid()), 0);
    } else if (setUp == "file") {
        // Opening for writing creates an empty file where the folder should be.
        QFile file(m_folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    SingleInstance instance(m_folder);
    const SingleInstance::Claim claim = instance.claim();

    QCOMPARE(claim, accepted ? SingleInstance::Claim::First : SingleInstance::Claim::Failed);
    if (accepted) {
        struct stat info
        {};
        // lstat does not follow links, so this confirms a real directory.
        QCOMPARE(::lstat(path.constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        // Only the permission bits are compared: exactly 0700, whether the folder was made or
        // narrowed.
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
        QVERIFY(QFileInfo::exists(socketFile()));
    }
}

void TestSingleInstance::defaultFolder()
{
    // isNull tells an unset variable from an empty one, so it can be restored as found.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/1234");
    const QString fromVariable = SingleInstance::defaultFolder();
    qunsetenv("XDG_RUNTIME_DIR");
    const QString fallback = SingleInstance::defaultFolder();
    // Restored before the comparisons, so a failing QCOMPARE, which returns at once, still leaves
    // the environment as it was.
    if (!saved.isNull())
        qputenv("XDG_RUNTIME_DIR", saved);

    QCOMPARE(fromVariable, QString("/run/user/1234"));
    // Without the variable, the folder is "/tmp/vantiro-" followed by the effective user id.
    QCOMPARE(fallback, "/tmp/vantiro-" + QString::number(geteuid()));
}

// The child modes need the exact argument count with their flag; anything else runs the tests, so
// QTest options still pass through.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == "--first")
        return Child::first(args.at(2), args.at(3));
    if (args.size() == 3 && args.at(1) == "--second")
        return Child::second(args.at(2));
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
