#pragma once
// A measuring device on a pseudo-terminal or on a line inside the program
// (where there are no pseudo-terminals), for running the program and the
// tests without hardware. It answers the host commands like the device:
// nothing is sent before "S0"; after it a tick record every second and the
// scripted athlete's contact changes, time-stamped from the start command;
// "Q0" stops it, and "S0" starts it again from zero.
//
// Runs on the Qt event loop of the thread that owns it (a socket notifier
// or the line's signal for the commands, a short timer for sending), so the
// program can host it in-process.

#include "device/InProcessLine.h"
#include "device/TimerRecord.h"
#include "device/sim/AthleteScript.h"
#include "device/sim/PseudoTerminal.h"
#include "device/sim/SimFault.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QSocketNotifier;

class SimulatedDevice : public QObject {
    Q_OBJECT
public:
    // How a host reaches the device: a pseudo-terminal whose path a host
    // opens, or a line inside the program that a port map attaches.
    enum class Transport { PseudoTerminal, InProcess };
    // Pseudo-terminals where the system has them, otherwise the line.
    static Transport defaultTransport();

    explicit SimulatedDevice(QObject *parent = nullptr);
    ~SimulatedDevice() override;

    // Before open; the default is defaultTransport().
    void setTransport(Transport transport) { FTransport = transport; }
    Transport transport() const { return FTransport; }

    // Opens the pseudo-terminal or the line; on failure *error says why.
    bool open(QString *error);
    bool isOpen() const;
    // The pseudo-terminal a host opens (map it as a port number for TCOM);
    // empty on a line inside the program.
    QString slavePath() const { return FPty.slavePath(); }
    // The line inside the program (attach it to a port number of the port
    // map); null on a pseudo-terminal. It lives as long as the device.
    InProcessLine *line() const { return FLine; }

    void setScript(const AthleteScript &script) { FScript = script; }
    const AthleteScript &script() const { return FScript; }

    void addFault(SimFault fault) { FFaults |= bit(fault); }
    // false and a message for an unknown name
    bool addFault(const QString &name, QString *error);
    bool hasFault(SimFault fault) const { return (FFaults & bit(fault)) != 0; }
    // Delay from the start command to the unplugging (default 2000 ms).
    void setUnplugDelay(int ms) { FUnplugDelayMs = ms; }

    bool isRunning() const { return FRunning; }
    // Frames sent since the last start.
    int framesSent() const { return FFramesSent; }

    static AthleteScript builtInAthlete(int mode);
    static AthleteScript parseScript(const QString &text, QString *error);

    // The device's record for an event: time stamp from seconds, Port with
    // the channel bits as the device sends them (channel 1 bit 2,
    // channel 2 bit 3, 0 = pressed) plus noise in the other bits.
    static _Timer makeRecord(double seconds, uint8_t kind, bool free1, bool free2, uint16_t tot);

signals:
    void started();
    void stopped();
    void unplugged();

private:
    struct Planned {
        double time;
        int channel;
        bool pressed;
    };

    void onCommandBytes();
    void onSendTimer();
    void start();
    void stop();
    void unplug();
    void plan();
    void sendRecord(double seconds, uint8_t kind);
    void flushOut();

    Transport FTransport = defaultTransport();
    PseudoTerminal FPty;
    InProcessLine *FLine = nullptr; // a child of this object once open
    QSocketNotifier *FNotifier = nullptr;
    QTimer FSendTimer;
    QElapsedTimer FClock;
    AthleteScript FScript;
    static unsigned bit(SimFault f) { return 1u << unsigned(f); }
    unsigned FFaults = 0;
    int FUnplugDelayMs = 2000;

    char FLastCommandByte = 0;
    bool FRunning = false;
    QList<Planned> FPlan; // contact changes of this run, faults applied
    int FNextEvent = 0;
    int FNextTick = 1;    // second of the next tick
    bool FFree1 = true;   // mat states as the device sees them
    bool FFree2 = true;
    uint16_t FTot = 0;
    int FFramesSent = 0;
    QByteArray FOut;      // bytes the host's queue could not take yet
};
