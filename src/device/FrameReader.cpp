#include "device/FrameReader.h"


#include <QDebug>

FrameReader::FrameReader(ByteSource &source) : FSource(source) {}

FrameReader::FrameReader(TCOM &port)
    : FOwnedSource(std::make_unique<PortByteSource>(port)), FSource(*FOwnedSource)
{
}

void FrameReader::resetCounters()
{
    FFramesRead = 0;
    FBytesDropped = 0;
}

int FrameReader::read()
{
    const uint32_t n = FSource.available() / TimerRecord::FrameSize;
    int frames = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (FKeepRunning && !FKeepRunning())
            break;
        uint8_t marker = 0;
        if (!FSource.take(&marker, 1))
            break;
        if (marker != TimerRecord::FrameMarker) {
            qDebug() << "Hmmmm.........";
            ++FBytesDropped;
            continue;
        }
        unsigned char bytes[TimerRecord::RecordSize];
        // n came from the queue level and every repetition takes at most a
        // frame, so the record is there; a port that lost its line is not.
        if (!FSource.take(bytes, TimerRecord::RecordSize))
            break;
        FCurrent = TimerRecord::fromBytes(bytes);
        ++FFramesRead;
        ++frames;
        if (TimerRecord::isTick(FCurrent)) {
            if (FOnTick)
                FOnTick(FCurrent);
        } else {
            FCurrent.Port = TimerRecord::reducePort(FCurrent.Port);
            if (FOnEvent)
                FOnEvent(FCurrent);
        }
    }
    return frames;
}
