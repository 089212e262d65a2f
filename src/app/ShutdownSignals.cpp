/*
 * Routes SIGTERM, SIGINT and SIGHUP into the Qt message loop through a socket pair. The handler
 * writes one byte to one end; a QSocketNotifier on the other end calls onReadable, which drains
 * the bytes and emits requested. The pair is made once per process in the constructor, install
 * must be called to set the handlers, and the destructor restores the default handlers. Off Unix
 * nothing is set up and install returns false.
 */
#include "app/ShutdownSignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// This pair is shared by the handler and the object. It stays -1 until the socket pair exists, so
// later objects reuse the same pair.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // write may be called inside a signal handler, and its result is ignored. If the socket is
    // full, the byte is dropped, but the bytes already waiting still wake the notifier.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
}
} // namespace
#endif

ShutdownSignals::ShutdownSignals(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_UNIX
    // If the pair cannot be created, m_notifier stays null, and install then returns false.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    m_notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ShutdownSignals::onReadable);
#endif
}

ShutdownSignals::~ShutdownSignals()
{
#ifdef Q_OS_UNIX
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        std::signal(sig, SIG_DFL);
#endif
}

bool ShutdownSignals::install()
{
#ifdef Q_OS_UNIX
    if (!m_notifier)
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls that the signal interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        if (::sigaction(sig, &action, nullptr) != 0)
            return false;
    return true;
#else
    return false;
#endif
}

void ShutdownSignals::onReadable()
{
#ifdef Q_OS_UNIX
    char buffer[16];
    // Up to 16 bytes are drained per call, so several signals that arrive together cause one
    // wake-up. Any bytes left keep the socket readable and trigger the notifier again.
    [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], buffer, sizeof buffer);
#endif
    emit requested();
}
