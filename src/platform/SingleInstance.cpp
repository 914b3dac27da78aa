#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

const QString SingleInstance::LockName = QStringLiteral("FileZQPnl_Mutex");
const QString SingleInstance::ApplicationTitle = QStringLiteral("Velmora");

namespace {

// One request line and one answer line; a longer request is not ours.
constexpr qint64 MaxRequestLength = 256;
const QByteArray FindCommand = QByteArrayLiteral("FIND ");
const QByteArray Found = QByteArrayLiteral("1\n");
const QByteArray NotFound = QByteArrayLiteral("0\n");

QString socketPath(const QString &folder)
{
    return folder + QLatin1Char('/') + SingleInstance::LockName + QStringLiteral(".socket");
}

// False when the path does not fit a socket address.
bool socketAddress(const QString &folder, sockaddr_un &address)
{
    const QByteArray path = QFile::encodeName(socketPath(folder));
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

bool peerIsSameUser(int fd)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == geteuid();
}

// Waits until fd is ready for events or the deadline passes.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int result = poll(&entry, 1, int(deadline.remainingTime()));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

bool sendAll(int fd, const QByteArray &data, const QDeadlineTimer &deadline)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t result = send(fd, data.constData() + sent, size_t(data.size() - sent),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (result > 0) {
            sent += result;
        } else if (result < 0 && errno == EINTR) {
            continue;
        } else if (result < 0 && errno == EAGAIN) {
            if (!waitFor(fd, POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// The second start's side of the channel: connected, or -1 once the
// deadline has passed.
int connectToRunningInstance(const QString &folder, const QDeadlineTimer &deadline)
{
    sockaddr_un address;
    if (!socketAddress(folder, address))
        return -1;
    for (;;) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        int result;
        do
            result = connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        while (result != 0 && errno == EINTR);
        if (result == 0)
            return fd;
        close(fd);
        // The running instance may have taken the lock a moment ago and not
        // be listening yet, or its queue is full: keep trying until the time
        // is up.
        if (deadline.hasExpired())
            return -1;
        QThread::msleep(50);
    }
}

} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::defaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime;
    return QStringLiteral("/tmp/vantiro-") + QString::number(geteuid());
}

// The folder must be a real folder of ours that nobody else can enter, or
// another user could take the lock or answer in our place. A missing folder
// is made; one of ours with a wider mode is narrowed.
bool SingleInstance::prepareFolder() const
{
    const QByteArray path = QFile::encodeName(m_folder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info
    {};
    bool ok = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
    if (ok && (info.st_mode & 077) != 0)
        ok = fchmod(fd, 0700) == 0;
    close(fd);
    return ok;
}

SingleInstance::Claim SingleInstance::claim()
{
    if (!prepareFolder())
        return Claim::Failed;
    const QByteArray lockPath = QFile::encodeName(m_folder + QLatin1Char('/') + LockName);
    // Close-on-exec: a process we start (the restart) must not inherit the lock.
    const int fd = open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Claim::Failed;
    int result;
    do
        result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        close(fd);
        return heldElsewhere ? Claim::Second : Claim::Failed;
    }
    m_lockFd = fd;
    // Without the channel a later start cannot raise us, but the rule of one
    // instance still holds, so the start goes on.
    if (!startListening())
        qWarning("SingleInstance: cannot listen on %s", qPrintable(socketPath(m_folder)));
    return Claim::First;
}

bool SingleInstance::startListening()
{
    sockaddr_un address;
    if (!socketAddress(m_folder, address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // We hold the lock, so a socket file left here belongs to an instance
    // that ended without cleaning up.
    unlink(address.sun_path);
    if (bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || chmod(address.sun_path, 0600) != 0 || listen(fd, SOMAXCONN) != 0) {
        close(fd);
        return false;
    }
    m_listener = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listener, &QSocketNotifier::activated, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    for (;;) {
        const int fd =
            accept4(int(m_listener->socket()), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: nobody else is waiting
        }
        if (!peerIsSameUser(fd)) {
            close(fd);
            continue;
        }
        auto *connection = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        m_requests.insert(connection, QByteArray());
        connect(connection, &QSocketNotifier::activated, this,
                [this, connection] { readRequest(connection); });
    }
}

void SingleInstance::readRequest(QSocketNotifier *connection)
{
    QByteArray &request = m_requests[connection];
    char buffer[MaxRequestLength + 1];
    const ssize_t count = read(int(connection->socket()), buffer, sizeof buffer);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (count <= 0) { // gone before it asked
        closeConnection(connection);
        return;
    }
    request.append(buffer, count);
    const qsizetype end = request.indexOf('\n');
    if (end >= 0)
        answer(connection, request.left(end).trimmed());
    else if (request.size() > MaxRequestLength)
        closeConnection(connection);
}

void SingleInstance::answer(QSocketNotifier *connection, const QByteArray &line)
{
    bool found = false;
    if (line.startsWith(FindCommand) && m_titleProvider) {
        const QString wanted = QString::fromUtf8(line.mid(FindCommand.size()));
        // The window's code runs here, inside the event loop: nothing it
        // throws may leave this handler.
        try {
            found = m_titleProvider() == wanted;
            if (found)
                emit raiseRequested();
        } catch (...) {
            qWarning("SingleInstance: the raise request failed");
        }
        if (!m_requests.contains(connection)) // released meanwhile
            return;
    }
    // Sent now, not on a later turn of the event loop: the window's raise may
    // keep the loop busy, and the asking process waits only so long. Two
    // bytes fit an empty socket at once.
    sendAll(int(connection->socket()), found ? Found : NotFound, QDeadlineTimer(0));
    closeConnection(connection);
}

void SingleInstance::closeConnection(QSocketNotifier *connection)
{
    m_requests.remove(connection);
    connection->setEnabled(false);
    close(int(connection->socket()));
    // Its signal may be running right now.
    connection->deleteLater();
}

bool SingleInstance::handOver(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const int fd = connectToRunningInstance(m_folder, deadline);
    if (fd < 0)
        return false;
    QByteArray answer;
    bool complete = sendAll(fd, FindCommand + ApplicationTitle.toUtf8() + '\n', deadline);
    while (complete && !answer.contains('\n')) {
        char buffer[16];
        const ssize_t count = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count > 0)
            answer.append(buffer, count);
        else if (count < 0 && errno == EINTR)
            continue;
        else if (count < 0 && errno == EAGAIN)
            complete = waitFor(fd, POLLIN, deadline);
        else
            complete = false; // closed without an answer
    }
    close(fd);
    return complete && answer.left(answer.indexOf('\n') + 1) == Found;
}

void SingleInstance::setTitleProvider(std::function<QString()> provider)
{
    m_titleProvider = std::move(provider);
}

void SingleInstance::release()
{
    for (auto it = m_requests.cbegin(); it != m_requests.cend(); ++it) {
        close(int(it.key()->socket()));
        delete it.key();
    }
    m_requests.clear();
    if (m_listener) {
        close(int(m_listener->socket()));
        delete m_listener;
        m_listener = nullptr;
        unlink(QFile::encodeName(socketPath(m_folder)).constData());
    }
    if (m_lockFd >= 0) {
        close(m_lockFd); // drops the flock
        m_lockFd = -1;
    }
}
