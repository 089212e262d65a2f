#pragma once
// The two acoustic signals of a measurement: "beep.wav" (countdown) and
// "HBeep.wav" (end, take-off, landing). The program plays real sounds; tests
// count them.

class SignalSounds {
public:
    virtual ~SignalSounds() = default;

    // Signals are played only while enabled ("TonAn").
    virtual void setEnabled(bool on) = 0;
    virtual void playBeep() = 0;
    virtual void playHBeep() = 0;
};
