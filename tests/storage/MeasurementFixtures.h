#pragma once
// Device records of made-up measurements, as the decoder receives them
// (channel bits already reduced: bit 0 mat 1, bit 1 mat 2, 0 = pressed).

#include "RecordScript.h"

#include <vector>

namespace MeasurementFixtures {

inline _Timer record(double seconds, int channel, bool mat1Pressed, bool mat2Pressed, uint16_t tot = 0)
{
    return RecordScript::make(RecordScript::ticksOf(seconds), uint8_t(channel),
                              uint8_t((mat1Pressed ? 0 : 1) | (mat2Pressed ? 0 : 2)), tot);
}

// Two-footed jumps: both mats pressed for 0.2 s, then 0.5 s in the air.
inline std::vector<_Timer> jumps(int count, double start = 1.0)
{
    std::vector<_Timer> out;
    double t = start;
    uint16_t tot = 1;
    for (int i = 0; i < count; ++i) {
        out.push_back(record(t, 1, true, false, tot++));
        out.push_back(record(t + 0.001, 2, true, true, tot++));
        out.push_back(record(t + 0.2, 1, false, true, tot++));
        out.push_back(record(t + 0.201, 2, false, false, tot++));
        t += 0.7;
    }
    return out;
}

// Alternating feet for a Wirbelo measurement: each foot down 0.08 s, 6 contacts a second.
inline std::vector<_Timer> alternating(double from, double to)
{
    std::vector<_Timer> out;
    bool left = true;
    uint16_t tot = 1;
    for (double t = from; t < to; t += 1.0 / 6.0) {
        out.push_back(record(t, left ? 1 : 2, left, !left, tot++));
        out.push_back(record(t + 0.08, left ? 1 : 2, false, false, tot++));
        left = !left;
    }
    return out;
}

} // namespace MeasurementFixtures
