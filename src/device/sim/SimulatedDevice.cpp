/*
 * Plays a measuring device. Command bytes arrive through a socket notifier or the in-process
 * line's signal, and the start command plans the run and starts a 5 ms timer. Each timer call
 * merges the whole-second ticks and the planned contact changes in time order. It encodes each one
 * as a marker byte plus a _Timer record into FOut and flushes FOut to the transport. The fault
 * bits shape the plan, the byte stream and the run's end.
 */
#include "device/sim/SimulatedDevice.h"

#include "device/DeviceCommands.h"
#include "device/sim/BuiltInAthletes.h"

#include <QSocketNotifier>
#include <cmath>

namespace {

constexpr int SendIntervalMs = 5;
constexpr int StrayEveryFrames = 3;  // stray bytes before every third frame
constexpr int LostTickSecond = 2;    // the tick that goes missing
constexpr double BounceRelease = 0.004;
constexpr double BouncePress = 0.008;
// Above this many unsent bytes the pending output is dropped in flushOut.
constexpr qsizetype MaxPendingBytes = 64 * 1024; // a host that stopped reading

} // namespace

SimulatedDevice::SimulatedDevice(QObject *parent) : QObject(parent)
{
    FSendTimer.setInterval(SendIntervalMs);
    FSendTimer.setTimerType(Qt::PreciseTimer);
    connect(&FSendTimer, &QTimer::timeout, this, &SimulatedDevice::onSendTimer);
}

SimulatedDevice::~SimulatedDevice()
{
    // The notifier goes before the descriptor it watches is closed.
    delete FNotifier;
    FNotifier = nullptr;
}

SimulatedDevice::Transport SimulatedDevice::defaultTransport()
{
#ifdef Q_OS_WIN
    return Transport::InProcess;
#else
    return Transport::PseudoTerminal;
#endif
}

bool SimulatedDevice::open(QString *error)
{
    if (FTransport == Transport::InProcess) {
        if (FLine)
            return true;
        FLine = new InProcessLine(this);
        FLine->setObjectName(QStringLiteral("simulated device"));
        // Queued: the device answers a command after the host's write returns.
        connect(FLine, &InProcessLine::hostWrote, this, &SimulatedDevice::onCommandBytes, Qt::QueuedConnection);
        return true;
    }
    if (FPty.isOpen())
        return true;
    if (!FPty.open(error))
        return false;
    // Fires when the host has written to the slave side; unplug disables and removes it.
    FNotifier = new QSocketNotifier(FPty.masterFd(), QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &SimulatedDevice::onCommandBytes);
    return true;
}

bool SimulatedDevice::isOpen() const
{
    // With a line, the device counts as open until the line is hung up; otherwise this is the
    // master descriptor's state.
    return FLine ? !FLine->isHungUp() : FPty.isOpen();
}

bool SimulatedDevice::addFault(const QString &name, QString *error)
{
    SimFault f;
    if (!SimFaults::fromName(name, &f)) {
        if (error)
            *error = QStringLiteral("unknown fault \"%1\" (known: %2)")
                         .arg(name, SimFaults::names().join(QStringLiteral(", ")));
        return false;
    }
    addFault(f);
    return true;
}

AthleteScript SimulatedDevice::builtInAthlete(int mode)
{
    return BuiltInAthletes::forMode(mode);
}

AthleteScript SimulatedDevice::parseScript(const QString &text, QString *error)
{
    return AthleteScript::parse(text, error);
}

_Timer SimulatedDevice::makeRecord(double seconds, uint8_t kind, bool free1, bool free2, uint16_t tot)
{
    // Ticks since start are split into a count modulo 65535 in TimerL/TimerH and the completed
    // 65535-tick rounds in Ueber. For example, 70000 ticks give count 4465 (TimerL 0x71, TimerH
    // 0x11) and Ueber 1.
    const int64_t ticks = std::llround(seconds * TimerRecord::TicksPerSecond);
    const int64_t count = ticks % 65535;
    _Timer r;
    r.TimerL = uint8_t(count & 0xFF);
    r.TimerH = uint8_t(count >> 8);
    r.Ueber = uint16_t(ticks / 65535);
    r.Int_ = kind;
    // Bits other than the two channels carry noise the host must mask off.
    const uint8_t noise = (tot % 4 == 1) ? 0x03 : (tot % 4 == 3) ? 0xF0 : 0x00;
    r.Port = uint8_t((free1 ? 0x04 : 0) | (free2 ? 0x08 : 0) | noise);
    r.Ende = 0;
    r.Tot = tot;
    return r;
}

void SimulatedDevice::onCommandBytes()
{
    // Commands are two bytes. FLastCommandByte survives between calls, so a command split across
    // two reads is still recognised.
    const QByteArray bytes = FLine ? FLine->deviceTakeAll() : FPty.readAvailable();
    for (char c : bytes) {
        if (c == DeviceCommands::Second && FLastCommandByte == DeviceCommands::StartFirst)
            start();
        else if (c == DeviceCommands::Second && FLastCommandByte == DeviceCommands::StopFirst)
            stop();
        FLastCommandByte = c;
        if (!isOpen())
            return; // unplugged while handling
    }
}

void SimulatedDevice::plan()
{
    FPlan.clear();
    const bool bounce = hasFault(SimFault::Bounce);
    int seen[3] = {0, 0, 0};
    int bounced[3] = {0, 0, 0};
    const auto &ev = FScript.events;
    for (int i = 0; i < ev.size(); ++i) {
        const ScriptEvent &e = ev.at(i);
        FPlan.append(Planned{e.time, e.channel, e.pressed});
        const int ch = e.channel == 2 ? 2 : 1;
        ++seen[ch];
        // Bounce after every second press from the channel's third change on
        // (the host takes a channel's first two changes without a test), and
        // only where the next change of that channel is well away.
        if (!bounce || !e.pressed || seen[ch] < 3)
            continue;
        double next = 1e300;
        for (int j = i + 1; j < ev.size(); ++j)
            if (ev.at(j).channel == e.channel) {
                next = ev.at(j).time;
                break;
            }
        // A press at 1.000 s whose channel next changes at 1.300 s qualifies. The first and then
        // every other qualifying press gets a release at 1.004 s and a re-press at 1.008 s. The
        // counter only moves for presses with enough room.
        if (next - e.time <= 0.040 || (bounced[ch]++ % 2) != 0)
            continue;
        FPlan.append(Planned{e.time + BounceRelease, e.channel, false});
        FPlan.append(Planned{e.time + BouncePress, e.channel, true});
    }
    std::stable_sort(FPlan.begin(), FPlan.end(),
                     [](const Planned &a, const Planned &b) { return a.time < b.time; });
}

void SimulatedDevice::start()
{
    // Every start rebuilds the plan and resets counters and clock, so a repeated start command
    // runs from zero; the first tick is due at 1 s.
    plan();
    FNextEvent = 0;
    FNextTick = 1;
    FFree1 = FFree2 = true;
    FTot = 0;
    FFramesSent = 0;
    FOut.clear();
    FRunning = true;
    FClock.start();
    FSendTimer.start();
    emit started();
}

void SimulatedDevice::stop()
{
    if (!FRunning)
        return;
    FRunning = false;
    FSendTimer.stop();
    FOut.clear();
    emit stopped();
}

void SimulatedDevice::unplug()
{
    const bool wasRunning = FRunning;
    FRunning = false;
    FSendTimer.stop();
    // Disabled before the master closes, so it never fires on a closed descriptor, and deleted
    // later through the event loop.
    if (FNotifier) {
        FNotifier->setEnabled(false);
        FNotifier->deleteLater();
        FNotifier = nullptr;
    }
    if (FLine)
        FLine->hangUp();
    else
        FPty.closeMaster();
    if (wasRunning)
        emit stopped();
    emit unplugged();
}

void SimulatedDevice::onSendTimer()
{
    if (!FRunning)
        return;
    const double now = FClock.nsecsElapsed() / 1e9;
    if (hasFault(SimFault::Unplugged) && now * 1000.0 >= FUnplugDelayMs) {
        flushOut();
        unplug();
        return;
    }
    for (;;) {
        const double tickTime = FNextTick;
        const bool eventDue = FNextEvent < FPlan.size() && FPlan.at(FNextEvent).time <= now;
        const bool tickDue = tickTime <= now;
        if (!eventDue && !tickDue)
            break;
        // A tick and an event due at the same time send the tick first. With now = 2.003 and
        // events at 1.5 and 2.0, one call sends tick 1, event 1.5, tick 2, then event 2.0.
        if (tickDue && (!eventDue || tickTime <= FPlan.at(FNextEvent).time)) {
            ++FNextTick;
            // The lost tick still advances FNextTick but sends nothing, so Tot and the frame count
            // skip nothing for it.
            if (hasFault(SimFault::LostTick) && int(tickTime) == LostTickSecond)
                continue;
            sendRecord(tickTime, TimerRecord::TickKind);
        } else {
            const Planned &p = FPlan.at(FNextEvent++);
            // The mat state changes before sending, so the record carries the state after its own
            // change.
            if (p.channel == 1)
                FFree1 = !p.pressed;
            else
                FFree2 = !p.pressed;
            sendRecord(p.time, uint8_t(p.channel));
        }
    }
    flushOut();
}

void SimulatedDevice::sendRecord(double seconds, uint8_t kind)
{
    const _Timer r = makeRecord(seconds, kind, FFree1, FFree2, ++FTot);
    // Stray bytes go before frames 1, 4, 7 and so on, cycling through the three patterns: frame 1
    // gets the first, frame 4 the second, frame 7 the third.
    if (hasFault(SimFault::Stray) && FFramesSent % StrayEveryFrames == 1) {
        // Never a frame marker; one or two bytes.
        static const char strays[][2] = {{0x41, 0}, {0x00, char(0xA5)}, {0x13, 0}};
        const auto &s = strays[(FFramesSent / StrayEveryFrames) % 3];
        FOut.append(s[0]);
        if (s[1])
            FOut.append(s[1]);
    }
    unsigned char frame[TimerRecord::FrameSize];
    frame[0] = TimerRecord::FrameMarker;
    TimerRecord::toBytes(r, frame + 1);
    FOut.append(reinterpret_cast<const char *>(frame), TimerRecord::FrameSize);
    ++FFramesSent;
}

void SimulatedDevice::flushOut()
{
    if (FOut.isEmpty())
        return;
    // A partial write leaves the rest at the front of FOut for the next flush.
    const qint64 n = FLine ? FLine->deviceWrite(FOut) : FPty.write(FOut);
    if (n > 0)
        FOut.remove(0, n);
    if (FOut.size() > MaxPendingBytes)
        FOut.clear(); // nobody reads the line; the device's own buffer overflows
}
