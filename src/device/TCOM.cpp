#include "device/TCOM.h"

#include "device/InProcessLine.h"
#include "device/PortMap.h"

#include <QSerialPort>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// The platform's own error codes for the failures this object reports.
#ifdef Q_OS_WIN
constexpr uint32_t ErrNotFound = ERROR_FILE_NOT_FOUND;
constexpr uint32_t ErrAccess = ERROR_ACCESS_DENIED;
constexpr uint32_t ErrBusy = ERROR_SHARING_VIOLATION;
constexpr uint32_t ErrInvalid = ERROR_INVALID_PARAMETER;
constexpr uint32_t ErrBadHandle = ERROR_INVALID_HANDLE;
constexpr uint32_t ErrIo = ERROR_GEN_FAILURE;
#else
constexpr uint32_t ErrNotFound = ENOENT;
constexpr uint32_t ErrAccess = EACCES;
constexpr uint32_t ErrBusy = EBUSY;
constexpr uint32_t ErrInvalid = EINVAL;
constexpr uint32_t ErrBadHandle = EBADF;
constexpr uint32_t ErrIo = EIO;
#endif

uint32_t errorCodeOf(QSerialPort::SerialPortError e)
{
    switch (e) {
    case QSerialPort::NoError: return 0;
    case QSerialPort::DeviceNotFoundError: return ErrNotFound;
    case QSerialPort::PermissionError: return ErrAccess;
    case QSerialPort::OpenError: return ErrBusy;
    case QSerialPort::UnsupportedOperationError: return ErrInvalid;
    case QSerialPort::NotOpenError: return ErrBadHandle;
    default: return ErrIo;
    }
}

QSerialPort::Parity toQt(TParity p)
{
    switch (p) {
    case ODDPARITY: return QSerialPort::OddParity;
    case EVENPARITY: return QSerialPort::EvenParity;
    case MARKPARITY: return QSerialPort::MarkParity;
    case SPACEPARITY: return QSerialPort::SpaceParity;
    default: return QSerialPort::NoParity;
    }
}

QSerialPort::StopBits toQt(TStopbits s)
{
    switch (s) {
    case ONE5STOPBITS: return QSerialPort::OneAndHalfStop;
    case TWOSTOPBITS: return QSerialPort::TwoStop;
    default: return QSerialPort::OneStop;
    }
}

// Flow-control bits of the driver's control-block flag word.
constexpr uint32_t DcbBinary = 0x0001;
constexpr uint32_t DcbRtsMask = 0x3000;
constexpr uint32_t DcbDtrEnable = 0x0010;

uint32_t dcbFlagsFor(TRTSMode rts, TDTRMode dtr)
{
    uint32_t flags = DcbBinary;
    flags &= 0xCFFB;
    if (rts == RTS_ENABLED) flags |= 0x1000;
    else if (rts == RTS_HANDSHAKE) flags |= 0x2004;
    else if (rts == RTS_TOGGLE) flags |= 0x3000;
    flags &= 0xFFC7;
    if (dtr == DTR_ENABLED) flags |= 0x10;
    else if (dtr == DTR_HANDSHAKE) flags |= 0x28;
    return flags;
}

} // namespace

TCOM::TCOM(const PortMap *ports) : FPorts(ports) {}

TCOM::~TCOM()
{
    if (FOpen)
        closeHandle();
}

bool TCOM::Open(int ComNo, TRTSMode RTSMode, TDTRMode DTRMode)
{
    if (FOpen) {
        // Already open: the handle stays; only a line known to be broken fails.
        FError = FLineLost ? ErrIo : 0;
        if (FError != 0)
            closeHandle();
        return FError == 0;
    }

    if (InProcessLine *line = FPorts ? FPorts->lineFor(ComNo) : nullptr)
        return openLine(line, ComNo, RTSMode, DTRMode);

    FDeviceName = FPorts ? FPorts->deviceFor(ComNo) : PortMap::windowsName(ComNo);
    if (FDeviceName.isEmpty()) {
        FError = ErrNotFound; // an unmapped number is a missing port
        return false;
    }

    FPort = std::make_unique<QSerialPort>();
    FPort->setPortName(FDeviceName);
    if (!FPort->open(QIODevice::ReadWrite)) {
        FError = errorCodeOf(FPort->error());
        if (FError == 0)
            FError = ErrIo;
        FPort.reset();
        return false;
    }
    FOpen = true;
    FComNo = uint8_t(ComNo);

    const bool dataBitsOk = FDatabits >= 5 && FDatabits <= 8;
    bool ok = FPort->setBaudRate(qint32(FBaud)) && dataBitsOk
              && FPort->setDataBits(QSerialPort::DataBits(FDatabits))
              && FPort->setParity(toQt(FParity)) && FPort->setStopBits(toQt(FStopbits))
              && FPort->setFlowControl(RTSMode == RTS_HANDSHAKE ? QSerialPort::HardwareControl
                                                                : QSerialPort::NoFlowControl);
    if (!ok) {
        FError = dataBitsOk ? errorCodeOf(FPort->error()) : ErrInvalid;
        if (FError == 0)
            FError = ErrInvalid;
        closeHandle();
        return false;
    }

    // The lines follow the chosen modes. Lines a device cannot drive (a
    // pseudo-terminal has none) leave the port usable, as a driver would.
    if (RTSMode != RTS_HANDSHAKE)
        FPort->setRequestToSend(RTSMode == RTS_ENABLED);
    FPort->setDataTerminalReady(DTRMode != DTR_DISABLED);
    FPort->clearError();
    FDcbFlags = dcbFlagsFor(RTSMode, DTRMode);

    // A device that disappears (USB unplugged, pseudo-terminal closed) makes
    // the line unusable; the handle stays until Close, as with a driver.
    // QSerialPort reports a vanished device as a read error while an event
    // loop runs; checking at once keeps it from spinning on the dead line.
    QObject::connect(FPort.get(), &QSerialPort::errorOccurred, FPort.get(),
                     [this](QSerialPort::SerialPortError e) {
                         if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError)
                             QMetaObject::invokeMethod(FPort.get(), [this] { checkLine(); }, Qt::QueuedConnection);
                     });
    FError = 0;
    return true;
}

bool TCOM::TestComPortAvailable(int ComNo)
{
    return Open(ComNo, RTS_DISABLED, DTR_DISABLED);
}

void TCOM::Close()
{
    if (!FOpen) {
        FError = ErrBadHandle; // closing an invalid handle fails
        return;
    }
    closeHandle();
    FError = 0;
}

// Closes without touching FError, so a failed Open keeps its error code.
void TCOM::closeHandle()
{
    if (FPort) {
        QObject::disconnect(FPort.get(), nullptr, nullptr, nullptr);
        if (FPort->isOpen())
            FPort->close();
        FPort.reset();
    }
    if (FLine) {
        FLine->closeHost();
        FLine = nullptr;
    }
    FReceived.clear();
    FOpen = false;
    FLineLost = false;
}

void TCOM::checkLine()
{
    if (!FOpen || FLineLost || !FPort || !FPort->isOpen())
        return;
#ifdef Q_OS_WIN
    if (FPort->error() == QSerialPort::ResourceError)
        markLineLost();
#else
    pollfd p{int(FPort->handle()), POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
        markLineLost();
#endif
}

void TCOM::markLineLost()
{
    if (FLineLost)
        return;
    FLineLost = true;
    FReceived.clear();
    // Stop QSerialPort's own watching of the dead descriptor; the object
    // still counts as open until Close.
    if (FPort) {
        QObject::disconnect(FPort.get(), nullptr, nullptr, nullptr);
        if (FPort->isOpen())
            FPort->close();
    }
}

void TCOM::Reset()
{
    if (FLine && FLine->isHungUp())
        markLineLost();
    if (!FOpen)
        FError = ErrBadHandle;
    else if (FLineLost)
        FError = ErrIo;
    // An open line has nothing to reset: the device is reset by its own commands.
}

bool TCOM::RxFlush()
{
    if (FOpen)
        FReceived.clear();
    return purge(true);
}

bool TCOM::TxFlush()
{
    return purge(false);
}

// Empties one driver queue of an open port and records the outcome; a closed
// port only reports the error already held.
bool TCOM::purge(bool receiveQueue)
{
    if (FOpen && FLine && !FLineLost) {
        receiveQueue ? FLine->clearToHost() : FLine->clearToDevice();
        FError = 0;
    } else if (FOpen) {
        if (FLineLost || !FPort->clear(receiveQueue ? QSerialPort::Input : QSerialPort::Output)) {
            FError = FLineLost ? ErrIo : errorCodeOf(FPort->error());
            if (FError == 0)
                FError = ErrIo;
        } else {
            FError = 0;
        }
    }
    return FError == 0;
}

bool TCOM::Send(uint8_t Data)
{
    const char c = char(Data);
    return Send(&c, 1);
}

bool TCOM::Send(const void *Data, uint32_t Len)
{
    if (!FOpen)
        return false;
    const char *bytes = static_cast<const char *>(Data);
    return FLine ? writeToLine(bytes, Len) : writeBytes(bytes, Len);
}

bool TCOM::GetChar(uint8_t &data)
{
    if (!FOpen || InBufUsed() == 0)
        return false;
    data = uint8_t(FReceived.at(0));
    FReceived.remove(0, 1);
    FError = 0;
    return true;
}

bool TCOM::GetData(void *Buffer, uint32_t count)
{
    if (!FOpen || InBufUsed() < count)
        return false;
    std::memcpy(Buffer, FReceived.constData(), count);
    FReceived.remove(0, qsizetype(count));
    return true;
}

uint32_t TCOM::InBufUsed()
{
    if (!FOpen)
        return 0;
    FLine ? pullFromLine() : pullReceived();
    return FLineLost ? 0 : uint32_t(FReceived.size());
}

#ifdef Q_OS_WIN

void TCOM::pullReceived()
{
    if (FLineLost || !FPort)
        return;
    if (FPort->bytesAvailable() == 0)
        FPort->waitForReadyRead(0); // takes what the driver holds, never waits
    FReceived += FPort->readAll();
    if (FPort->error() == QSerialPort::TimeoutError)
        FPort->clearError();
}

bool TCOM::writeBytes(const char *data, uint32_t len)
{
    if (FLineLost) {
        FError = ErrIo;
        return false;
    }
    const qint64 n = FPort->write(data, len);
    bool ok = n == qint64(len);
    while (ok && FPort->bytesToWrite() > 0)
        ok = FPort->waitForBytesWritten(1000);
    FError = ok ? 0 : errorCodeOf(FPort->error());
    if (!ok && FError == 0)
        FError = ErrIo;
    return ok;
}

uint32_t TCOM::OutBufUsed()
{
    if (FLine)
        return FLineLost ? 0 : uint32_t(FLine->hostPendingOut());
    return FOpen && !FLineLost ? uint32_t(FPort->bytesToWrite()) : 0;
}

#else

void TCOM::pullReceived()
{
    if (FLineLost || !FPort)
        return;
    // Whatever QSerialPort already took from the line while an event loop ran.
    if (FPort->bytesAvailable() > 0)
        FReceived += FPort->readAll();

    const int fd = int(FPort->handle());
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        markLineLost(); // hung up: the device is gone
        return;
    }
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            FReceived.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            markLineLost();
        break; // 0 or EAGAIN: nothing more queued right now
    }
}

bool TCOM::writeBytes(const char *data, uint32_t len)
{
    if (FLineLost) {
        FError = ErrIo;
        return false;
    }
    const int fd = int(FPort->handle());
    uint32_t done = 0;
    int waits = 0;
    while (done < len) {
        const ssize_t n = ::write(fd, data + done, len - done);
        if (n > 0) {
            done += uint32_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waits++ < 10) {
            // Transmit queue full: give the line a moment, as a synchronous write would.
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        FError = n < 0 ? uint32_t(errno) : ErrIo;
        return false;
    }
    FError = 0;
    return true;
}

uint32_t TCOM::OutBufUsed()
{
    if (FLine)
        return FLineLost ? 0 : uint32_t(FLine->hostPendingOut());
    if (!FOpen || FLineLost)
        return 0;
    int queued = 0;
    if (::ioctl(int(FPort->handle()), TIOCOUTQ, &queued) == -1)
        return 0;
    return uint32_t(queued);
}

#endif

bool TCOM::modemSignal(int signal) const
{
    if (!FOpen || FLineLost || !FPort)
        return false;
    const QSerialPort::PinoutSignals s = FPort->pinoutSignals();
    FPort->clearError();
    return (int(s) & signal) != 0;
}

bool TCOM::CTS() const { return modemSignal(QSerialPort::ClearToSendSignal); }
bool TCOM::DSR() const { return modemSignal(QSerialPort::DataSetReadySignal); }
bool TCOM::RI() const { return modemSignal(QSerialPort::RingIndicatorSignal); }
bool TCOM::DCD() const { return modemSignal(QSerialPort::DataCarrierDetectSignal); }

// RTS and DTR read back the control modes set at Open, as the driver's
// control block holds them, not the level of the line.
bool TCOM::RTS() const { return FOpen && !FLineLost && (FDcbFlags & DcbRtsMask) != 0; }
bool TCOM::DTR() const { return FOpen && !FLineLost && (FDcbFlags & DcbDtrEnable) != 0; }

void TCOM::setRTS(bool on)
{
    if (FOpen && !FLineLost && FPort) {
        FPort->setRequestToSend(on);
        FPort->clearError();
    }
}

void TCOM::setDTR(bool on)
{
    if (FOpen && !FLineLost && FPort) {
        FPort->setDataTerminalReady(on);
        FPort->clearError();
    }
}

// A line inside the program: no driver, but the same results. Line settings
// a serial driver would refuse are refused here too; the rest needs no wire.
bool TCOM::openLine(InProcessLine *line, int ComNo, TRTSMode RTSMode, TDTRMode DTRMode)
{
    FDeviceName = line->objectName();
    if (FBaud == 0 || FDatabits < 5 || FDatabits > 8) {
        FError = ErrInvalid;
        return false;
    }
    if (!line->openHost()) {
        FError = line->isHungUp() ? ErrNotFound : ErrBusy;
        return false;
    }
    FLine = line;
    FOpen = true;
    FComNo = uint8_t(ComNo);
    FDcbFlags = dcbFlagsFor(RTSMode, DTRMode);
    FError = 0;
    return true;
}

void TCOM::pullFromLine()
{
    if (FLineLost)
        return;
    if (FLine->isHungUp()) {
        markLineLost();
        return;
    }
    FReceived += FLine->hostTakeAll();
}

bool TCOM::writeToLine(const char *data, uint32_t len)
{
    if (FLineLost || !FLine->hostWrite(data, qsizetype(len))) {
        FError = ErrIo;
        return false;
    }
    FError = 0;
    return true;
}
