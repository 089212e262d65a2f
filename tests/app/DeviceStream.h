#pragma once
// The bytes a device sends for an athlete stepping from foot to foot: a
// given number of contacts per second, each pressed for 40 % of its step,
// and a tick every second, in the order of their times (a tick first at
// equal times). Also the records as the host stores them.

#include "device/TimerRecord.h"
#include "device/sim/SimulatedDevice.h"

#include <QByteArray>
#include <cmath>

struct DeviceStream {
    QByteArray bytes;   // the frames as they come over the line
    QByteArray records; // the event records as stored (Port reduced), in order
    int ticks = 0;
    int events = 0;

    static DeviceStream steps(int seconds, int contactsPerSecond)
    {
        DeviceStream s;
        bool free[3] = {true, true, true};
        uint16_t tot = 0;
        int nextTick = 1;
        const double step = 1.0 / contactsPerSecond;
        const long long contacts = (long long)seconds * contactsPerSecond;
        s.bytes.reserve(qsizetype((contacts * 2 + seconds) * TimerRecord::FrameSize));
        s.records.reserve(qsizetype(contacts * 2 * TimerRecord::RecordSize));
        for (long long k = 0; k < contacts; ++k) {
            const int foot = 1 + int(k % 2);
            const double press = (double(k) + 0.3) * step;
            for (const double t : {press, press + 0.4 * step}) {
                while (nextTick <= t)
                    s.add(SimulatedDevice::makeRecord(nextTick++, TimerRecord::TickKind, free[1], free[2], ++tot));
                free[foot] = !free[foot];
                s.add(SimulatedDevice::makeRecord(t, uint8_t(foot), free[1], free[2], ++tot));
            }
        }
        while (nextTick <= seconds)
            s.add(SimulatedDevice::makeRecord(nextTick++, TimerRecord::TickKind, free[1], free[2], ++tot));
        return s;
    }

    void add(_Timer r)
    {
        unsigned char frame[TimerRecord::FrameSize];
        frame[0] = TimerRecord::FrameMarker;
        TimerRecord::toBytes(r, frame + 1);
        bytes.append(reinterpret_cast<const char *>(frame), TimerRecord::FrameSize);
        if (TimerRecord::isTick(r)) {
            ++ticks;
            return;
        }
        ++events;
        r.Port = TimerRecord::reducePort(r.Port);
        TimerRecord::toBytes(r, frame);
        records.append(reinterpret_cast<const char *>(frame), TimerRecord::RecordSize);
    }
};
