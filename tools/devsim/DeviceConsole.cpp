/*
 * Drives a console view of the device through a TCOM port. The constructor maps the console port
 * number to the device path and wires the frame reader's tick and event callbacks to print. start
 * opens the port, flushes it and sends the start command before the 100 ms timer runs, and each
 * timer pass lets the reader consume what has arrived. stop halts the timer, sends the stop
 * command while the port is open and prints the reader's counters. The reader's keep-running check
 * is tied to the timer, so stopping the timer also ends reading.
 */
#include "DeviceConsole.h"

#include "device/DeviceCommands.h"

namespace {
// The key under which the device path is stored in FPorts; the same number is passed to Open and
// used to name the device in the error text.
constexpr int ConsolePort = 1;
}

DeviceConsole::DeviceConsole(const QString &device, FILE *out, QObject *parent)
    : QObject(parent), FMap(&FPorts), FPort(&FMap), FReader(FPort), FOut(out)
{
    FPorts.insert(ConsolePort, device);
    FReader.setKeepRunning([this] { return FTimer.isActive(); });
    FReader.setTickHandler([this](const _Timer &r) { print(r, true); });
    FReader.setEventHandler([this](const _Timer &r) { print(r, false); });
    FTimer.setInterval(100);
    connect(&FTimer, &QTimer::timeout, this, &DeviceConsole::poll);
}

bool DeviceConsole::start(QString *error)
{
    FPort.setBaud(115200);
    if (!FPort.Open(ConsolePort, RTS_DISABLED, DTR_DISABLED)) {
        *error = QStringLiteral("cannot open %1 (error %2)").arg(FPorts.value(ConsolePort)).arg(FPort.Error());
        return false;
    }
    // Both buffers are flushed before the start command, so nothing buffered before it reaches the
    // reader.
    FPort.RxFlush();
    FPort.TxFlush();
    if (!DeviceCommands::sendStart(FPort)) {
        *error = QStringLiteral("cannot send the start command (error %1)").arg(FPort.Error());
        // Closing here leaves IsOpen false, so a later stop() skips the stop command.
        FPort.Close();
        return false;
    }
    FTimer.start();
    return true;
}

void DeviceConsole::stop()
{
    FTimer.stop();
    if (FPort.IsOpen()) {
        DeviceCommands::sendStop(FPort);
        FPort.Close();
    }
    std::fprintf(FOut, "frames %llu, stray bytes dropped %llu\n",
                 static_cast<unsigned long long>(FReader.framesRead()),
                 static_cast<unsigned long long>(FReader.bytesDropped()));
    std::fflush(FOut);
}

void DeviceConsole::poll()
{
    FReader.read();
    std::fflush(FOut);
}

void DeviceConsole::print(const _Timer &r, bool tick)
{
    // Ticks print only the time. Events add the kind and the two low bits of Port: Port 2 has bit
    // 1 set and bit 0 clear, giving "P1 pressed, P2 free". Int_ 1 or 2 prints as "channel N", any
    // other value as "kind N".
    const double t = TimerRecord::eventTime(r);
    if (tick) {
        std::fprintf(FOut, "%9.4f  tick\n", t);
        return;
    }
    const QByteArray kind = (r.Int_ == 1 || r.Int_ == 2) ? QByteArray("channel ") + QByteArray::number(r.Int_)
                                                         : QByteArray("kind ") + QByteArray::number(r.Int_);
    std::fprintf(FOut, "%9.4f  %-9s  port %d  (P1 %s, P2 %s)  tot %u\n", t, kind.constData(), r.Port,
                 (r.Port & 1) ? "free" : "pressed", (r.Port & 2) ? "free" : "pressed", unsigned(r.Tot));
}
