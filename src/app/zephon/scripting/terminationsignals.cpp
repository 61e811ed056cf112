/*
 * Carries signals out of the asynchronous handler into Qt's event loop over a socket pair. The
 * constructor installs the handler last, once socket and notifier exist, and the destructor
 * removes it first, before closing the descriptors. These are global to the process because a
 * signal handler receives no object.
 */
#include "terminationsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace Zephon {
namespace Host {

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// [0] is written by the handler, [1] read by the event loop.
int signalSocket[2] = {-1, -1};

void onSignal(int nSignal)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int nSavedErrno = errno;
    const char number = char(nSignal);
    // Nothing can be done here about a full socket: the signal before it is still unread.
    [[maybe_unused]] const ssize_t nWritten = ::write(signalSocket[0], &number, 1);
    errno = nSavedErrno;
}

void handleWith(void (*pHandler)(int))
{
    struct sigaction action
    { };
    action.sa_handler = pHandler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int nSignal : handledSignals)
        ::sigaction(nSignal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject *pParent)
    : QObject(pParent)
{
    // Without a socket pair the signals keep the handling they had, and the null notifier tells
    // the destructor that there is nothing to undo.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSocket) != 0)
        return;
    m_pNotifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
    handleWith(onSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_pNotifier)
        return;
    handleWith(SIG_DFL);
    delete m_pNotifier;
    for (int &fd : signalSocket) {
        ::close(fd);
        fd = -1;
    }
}

QString TerminationSignals::name(int nSignal)
{
    switch (nSignal) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QStringLiteral("signal %1").arg(nSignal);
    }
}

void TerminationSignals::readSignals()
{
    char number = 0;
    // The socket does not block, so read() returns -1 once it is drained and ends the loop;
    // signals that queued up are emitted one by one.
    while (::read(signalSocket[1], &number, 1) == 1)
        emit received(int(number));
}

} // namespace Host
} // namespace Zephon
