#pragma once
// The event decoder: turns event records, one at a time, into the phase lists
// of a MeasurementState. Live recording and the replay of stored measurements
// run through the same code; the context tells them apart.

#include "acquisition/DecoderView.h"
#include "acquisition/Mode.h"
#include "acquisition/MeasurementState.h"
#include "device/TimerRecord.h"
#include "settings/AppSettings.h"

#include <QString>

class Decoder {
public:
    enum class Context { Live, Replay };

    // The settings are read at every record (they may change between records).
    Decoder(MeasurementState &state, const AppSettings &settings, DecoderView *view = nullptr);

    void setView(DecoderView *view); // nullptr: nothing is shown
    MeasurementState &state() { return m_state; }
    const MeasurementState &state() const { return m_state; }

    // Live: time limit from "Sekunden" + countdown, signals when "TonAn".
    // Replay: time limit from the row's Reserve1, no signals.
    void setLive();
    void setReplay(int reserve1);
    Context context() const { return m_context; }

    Mode CurrentMode() const { return m_mode; }
    void setCurrentMode(Mode mode) { m_mode = mode; }

    // The countdown in effect (seconds), one value shared by live and replay.
    int countdown() const { return m_state.Countdown; }
    void setCountdown(int seconds) { m_state.Countdown = seconds; }

    // Handles one event record (Port already reduced).
    void InsertNewData(const _Timer &record);
    // The debounce filter; appends to RawRecords, and to the channel history when accepted.
    bool Repair(const _Timer &record);
    // Resets all per-measurement state and empties the charts.
    void MakeAllClear();

private:
    void channelStep(const _Timer &r, int k, double t);
    void MattePressed(double Zeit, int Matte, bool Zustand);
    void cmjFlightRule(const _Timer &r);
    void sidewaysStartRules(const _Timer &r);
    bool signalsOn() const;

    MeasurementState &m_state;
    const AppSettings &m_settings;
    DecoderView *m_view;
    NullDecoderView m_nullView;
    Context m_context = Context::Live;
    int m_reserve1 = 0;
    Mode m_mode = Mode::Wirbelo;
};

// Seconds as "mm:ss": Format("%2.2d:%2.2d", [s div 60, s mod 60]) with s the
// seconds truncated toward zero. Digits has no effect.
QString ConvertTime(double Zeit, int Digits = 0);

// RoundTo(t, -4) of a record's event time, computed exactly from its timer
// ticks: t / 0.0001 rounded to the nearest integer, ties to even, times 0.0001.
double roundedEventTime(const _Timer &r);
