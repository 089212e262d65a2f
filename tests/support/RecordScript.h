#pragma once
// The one record maker of the tests: event records from timer ticks (or
// seconds, rounded to the nearest tick), built from a script of presses and
// releases with the channel states of both mats tracked as the device
// reports them; ticks, blobs and the device's 10-byte frames.

#include "device/TimerRecord.h"

#include <QByteArray>
#include <cmath>
#include <vector>

class RecordScript {
public:
    // Both mats free at the start unless told otherwise.
    explicit RecordScript(bool pressed1 = false, bool pressed2 = false)
    {
        m_pressed[0] = pressed1;
        m_pressed[1] = pressed2;
    }

    static _Timer make(long long ticks, uint8_t kind, uint8_t port, uint16_t tot = 0)
    {
        _Timer r;
        const long long ueber = ticks / 65535;
        const long long rest = ticks - ueber * 65535;
        r.TimerL = uint8_t(rest & 0xFF);
        r.TimerH = uint8_t(rest >> 8);
        r.Ueber = uint16_t(ueber);
        r.Int_ = kind;
        r.Port = port;
        r.Tot = tot;
        return r;
    }
    static long long ticksOf(double seconds) { return std::llround(seconds * TimerRecord::TicksPerSecond); }
    // The device's once-a-second tick record.
    static _Timer tick(uint16_t tot = 0) { return make(0, TimerRecord::TickKind, 0, tot); }
    // A record as the device sends it: the frame marker, then the 9 bytes.
    static QByteArray frame(const _Timer &r)
    {
        QByteArray b(TimerRecord::FrameSize, '\0');
        b[0] = char(TimerRecord::FrameMarker);
        TimerRecord::toBytes(r, reinterpret_cast<unsigned char *>(b.data()) + 1);
        return b;
    }
    // The port bits as sent (channel 1 in bit 2, channel 2 in bit 3).
    static _Timer sent(_Timer r)
    {
        if (r.Int_ != TimerRecord::TickKind)
            r.Port = uint8_t(r.Port << 2);
        return r;
    }

    RecordScript &pressTicks(int channel, long long ticks) { return change(channel, true, ticks); }
    RecordScript &releaseTicks(int channel, long long ticks) { return change(channel, false, ticks); }
    RecordScript &press(int channel, double t) { return change(channel, true, ticksOf(t)); }
    RecordScript &release(int channel, double t) { return change(channel, false, ticksOf(t)); }
    // Tot of the following records.
    RecordScript &tot(uint16_t value)
    {
        m_tot = value;
        return *this;
    }

    uint8_t port() const { return uint8_t((m_pressed[0] ? 0 : 1) | (m_pressed[1] ? 0 : 2)); }
    const std::vector<_Timer> &records() const { return m_records; }

    QByteArray blob() const
    {
        QByteArray b(qsizetype(m_records.size() * TimerRecord::RecordSize), '\0');
        for (size_t i = 0; i < m_records.size(); ++i)
            TimerRecord::toBytes(m_records[i], reinterpret_cast<unsigned char *>(b.data()) + i * TimerRecord::RecordSize);
        return b;
    }

private:
    RecordScript &change(int channel, bool pressed, long long ticks)
    {
        m_pressed[channel - 1] = pressed;
        m_records.push_back(make(ticks, uint8_t(channel), port(), m_tot));
        return *this;
    }

    bool m_pressed[2] = {false, false};
    uint16_t m_tot = 0;
    std::vector<_Timer> m_records;
};
