#pragma once
// The two acoustic signals of a measurement: "beep.wav" (countdown) and
// "HBeep.wav" (end, take-off, landing), from the program's folder, played
// asynchronously only while "TonAn" is on. The audio output is opened when a
// signal is first played, so with sound off the program never opens it.
// A missing file or a machine without audio output leaves that signal
// silent; the program runs on without it.

#include "presentation/SignalSounds.h"

#include <QObject>
#include <QString>

class QSoundEffect;

class SoundSignals : public QObject, public SignalSounds {
    Q_OBJECT
public:
    explicit SoundSignals(QObject *parent = nullptr);

    // Finds both files in folder; answers which of them were found.
    void load(const QString &folder);
    bool beepLoaded() const { return m_beepFound; }
    bool hBeepLoaded() const { return m_hBeepFound; }

    void setEnabled(bool on) override { m_enabled = on; }
    bool enabled() const { return m_enabled; }

    void playBeep() override;
    void playHBeep() override;

    // Number of signals requested while enabled (played or not); lets the
    // window tests check the signal rules on machines without audio.
    int beepCount() const { return m_beepCount; }
    int hBeepCount() const { return m_hBeepCount; }

    // Whether a signal has opened the audio output.
    bool outputOpened() const { return m_beep || m_hBeep; }

    void unload();

private:
    void play(QSoundEffect *&effect, const QString &path, bool found);

    QString m_beepPath;
    QString m_hBeepPath;
    QSoundEffect *m_beep = nullptr;
    QSoundEffect *m_hBeep = nullptr;
    bool m_beepFound = false;
    bool m_hBeepFound = false;
    bool m_enabled = true;
    int m_beepCount = 0;
    int m_hBeepCount = 0;
};
