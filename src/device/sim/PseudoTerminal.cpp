/*
 * Opens a POSIX pseudo-terminal pair and moves bytes through its master side without blocking. On
 * Windows every operation fails or does nothing. write() and readAvailable() only act once open()
 * has succeeded: while the master descriptor is -1 they answer -1 or nothing, and closeMaster()
 * returns it to -1.
 */
#include "device/sim/PseudoTerminal.h"

#ifdef Q_OS_WIN

// Windows has no pseudo-terminals; the simulated device uses a line inside
// the program there (SimulatedDevice::Transport::InProcess).
PseudoTerminal::~PseudoTerminal() = default;

bool PseudoTerminal::open(QString *error)
{
    if (error)
        *error = QStringLiteral("pseudo-terminals need a POSIX system");
    return false;
}

qint64 PseudoTerminal::write(const QByteArray &) { return -1; }
QByteArray PseudoTerminal::readAvailable() { return QByteArray(); }
void PseudoTerminal::closeMaster() {}

#else

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::~PseudoTerminal()
{
    closeMaster();
    if (FSlave >= 0)
        ::close(FSlave);
}

bool PseudoTerminal::open(QString *error)
{
    // Builds the message from errno before closing anything, since close may change errno. It then
    // undoes a half-finished open, so a later call starts over.
    auto fail = [&](const char *what) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        closeMaster();
        if (FSlave >= 0) {
            ::close(FSlave);
            FSlave = -1;
        }
        return false;
    };
    // A second open keeps the existing pair and its slave path.
    if (FMaster >= 0)
        return true;
    FMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (FMaster < 0)
        return fail("posix_openpt");
    ::fcntl(FMaster, F_SETFD, FD_CLOEXEC);
    // grantpt and unlockpt must succeed before the slave can be opened by its name.
    if (::grantpt(FMaster) != 0)
        return fail("grantpt");
    if (::unlockpt(FMaster) != 0)
        return fail("unlockpt");
    const char *name = ::ptsname(FMaster);
    if (!name)
        return fail("ptsname");
    FSlavePath = QString::fromLocal8Bit(name);

    FSlave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (FSlave < 0)
        return fail("open slave");
    termios tio{};
    if (::tcgetattr(FSlave, &tio) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    // VMIN and VTIME of 0 make reads on the line return at once with whatever is there.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(FSlave, TCSANOW, &tio) != 0)
        return fail("tcsetattr");
    return true;
}

qint64 PseudoTerminal::write(const QByteArray &bytes)
{
    if (FMaster < 0)
        return -1;
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(FMaster, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Stops with the count so far, which may be 0; the caller keeps the rest.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break; // the host's queue is full; the rest waits
        // Any other failure reports the bytes already written, or -1 if none were.
        return done > 0 ? done : -1;
    }
    return done;
}

QByteArray PseudoTerminal::readAvailable()
{
    QByteArray out;
    if (FMaster < 0)
        return out;
    char buf[1024];
    for (;;) {
        // Reads until the master reports EAGAIN, end of file or an error; whatever was gathered is
        // returned in every case.
        const ssize_t n = ::read(FMaster, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    return out;
}

void PseudoTerminal::closeMaster()
{
    if (FMaster >= 0) {
        ::close(FMaster);
        FMaster = -1;
    }
}

#endif
