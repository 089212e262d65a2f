#pragma once
// What a running measurement needs of the device link: the port opened at
// 115200 baud with RTS and DTR disabled, purges, the two-byte commands, and
// the whole frames waiting in the receive queue, split into records.

#include "device/TimerRecord.h"

#include <functional>

class MeasurementControlLink {
public:
    virtual ~MeasurementControlLink() = default;

    // OpenPort: true when the port with that number is open.
    virtual bool open(int comNo) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void rxFlush() = 0;
    virtual void txFlush() = 0;
    // The device commands "S" "0" (start) and "Q" "0" (stop).
    virtual void sendStart() = 0;
    virtual void sendStop() = 0;
    // Takes the whole frames waiting now. onRecord gets each record, ticks
    // included; event records come with Port already reduced to the two
    // channel bits. The loop ends as soon as keepGoing() is false.
    virtual void readFrames(const std::function<bool()> &keepGoing,
                            const std::function<void(const _Timer &)> &onRecord) = 0;
};
