#pragma once
// The device link of a measurement over the serial port object: OpenPort at
// 115200 baud with RTS and DTR disabled, the commands, and the frames of a
// polling pass through the frame reader. A device that has gone away (its
// line reports an error while nothing arrives) ends the pass with an
// exception, which stops the measurement in order.

#include "acquisition/MeasurementControlLink.h"
#include "device/FrameReader.h"

#include <stdexcept>

class TCOM;

class MeasurementControlPort final : public MeasurementControlLink {
public:
    struct LineLost : std::runtime_error {
        LineLost() : std::runtime_error("device line lost") {}
    };

    explicit MeasurementControlPort(TCOM &port);

    bool open(int comNo) override;
    void close() override;
    bool isOpen() const override;
    void rxFlush() override;
    void txFlush() override;
    void sendStart() override;
    void sendStop() override;
    void readFrames(const std::function<bool()> &keepGoing,
                    const std::function<void(const _Timer &)> &onRecord) override;

private:
    TCOM &m_port;
    FrameReader m_reader;
};
