#pragma once
// Splits the bytes waiting at a byte source (the device port, or a recorded
// stream) into 10-byte frames, once per
// polling pass, and hands each record on: ticks to the tick handler, all
// other records (with Port reduced to the two channel bits) to the event
// handler. A stream out of step re-synchronises by dropping single bytes
// until a frame marker comes.
//
// Handlers may throw (a measurement ends by a silent abort from inside the
// loop); the exception leaves read() unchanged and the counters stay true.

#include "device/ByteSource.h"
#include "device/TimerRecord.h"

#include <cstdint>
#include <functional>
#include <memory>

class TCOM;

class FrameReader {
public:
    using RecordHandler = std::function<void(const _Timer &)>;

    explicit FrameReader(ByteSource &source);
    // Reads the receive queue of the port.
    explicit FrameReader(TCOM &port);

    void setTickHandler(RecordHandler h) { FOnTick = std::move(h); }
    void setEventHandler(RecordHandler h) { FOnEvent = std::move(h); }
    // Asked before every frame; false (the polling timer was switched off
    // from inside a handler) ends the pass at once.
    void setKeepRunning(std::function<bool()> keepRunning) { FKeepRunning = std::move(keepRunning); }

    // One pass: n = whole frames' worth of bytes waiting; at most n
    // repetitions, each dropping one stray byte or reading one frame.
    // Returns the number of frames read in this pass.
    int read();

    // The record read last, as handed to a handler.
    const _Timer &CurrentRecord() const { return FCurrent; }

    // Totals since construction or resetCounters(), for diagnostics.
    uint64_t framesRead() const { return FFramesRead; }
    uint64_t bytesDropped() const { return FBytesDropped; }
    void resetCounters();

private:
    std::unique_ptr<ByteSource> FOwnedSource;
    ByteSource &FSource;
    RecordHandler FOnTick;
    RecordHandler FOnEvent;
    std::function<bool()> FKeepRunning;
    _Timer FCurrent;
    uint64_t FFramesRead = 0;
    uint64_t FBytesDropped = 0;
};
