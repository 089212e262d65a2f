#pragma once
// The live decoder as the measurement control sees it: reset, one event
// record at a time, and the few results that end a measurement by itself.

#include "device/TimerRecord.h"

class MeasurementControlDecoder {
public:
    virtual ~MeasurementControlDecoder() = default;

    virtual void makeAllClear() = 0;
    // One event record, Port already reduced, decoded as live data.
    virtual void insertLive(const _Timer &record) = 0;

    // The countdown in effect, seconds (one value shared with the replay).
    virtual int countdown() const = 0;
    virtual void setCountdown(int seconds) = 0;

    virtual int kontaktAnzahl() const = 0;
    virtual int supportPhaseCount() const = 0;

    // Sideways jumping state.
    virtual int richtigeKontakte() const = 0;
    virtual bool messungGestartet() const = 0;
    virtual bool falscherStart() const = 0;
    virtual void setFalscherStart(bool on) = 0;

    // CMJ state.
    virtual bool cmjDone() const = 0;
    virtual bool cmjStartViolated() const = 0;
};
