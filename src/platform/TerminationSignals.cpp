/*
 * Turns termination signals into a Qt signal: the handler writes each signal's number as one byte
 * into a file-scope socket pair, and a notifier reads those bytes in the event loop.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int Handled[] = {SIGTERM, SIGINT, SIGHUP};

// [0] read in the event loop, [1] written by the handler.
int selfPipe[2] = {-1, -1};

void onSignal(int signalNumber)
{
    // write may change errno, and the code the signal interrupted may be about to read it.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // Non-blocking: with the pipe full the program already has signals to handle.
    [[maybe_unused]] const ssize_t written = write(selfPipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, selfPipe) != 0) {
        qWarning("TerminationSignals: no socket pair; termination signals end the program at once");
        return;
    }
    m_notifier = new QSocketNotifier(selfPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls the signal interrupts resume rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : Handled)
        sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // Default handling goes back first, so no handler writes to the pair after it is closed.
    for (int signalNumber : Handled)
        signal(signalNumber, SIG_DFL);
    if (selfPipe[0] >= 0) {
        delete m_notifier;
        close(selfPipe[0]);
        close(selfPipe[1]);
        selfPipe[0] = selfPipe[1] = -1;
    }
}

void TerminationSignals::readPending()
{
    unsigned char number = 0;
    // The read end is non-blocking, so the loop drains every pending byte and stops once read
    // finds none.
    while (read(selfPipe[0], &number, 1) == 1)
        emit received(number);
}
