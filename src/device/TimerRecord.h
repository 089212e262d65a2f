#pragma once
// The device's 9-byte event record. It is both what the device sends (inside
// a 10-byte frame) and the unit of storage: a measurement's blob is the plain
// concatenation of these records.

#include <cstdint>
#include <cstring>
#include <vector>

#pragma pack(push, 1)
struct _Timer {
    uint8_t TimerL = 0;   // low byte of the 16-bit timer count
    uint8_t TimerH = 0;   // high byte of the 16-bit timer count
    uint16_t Ueber = 0;   // overflow count (little-endian on the wire)
    uint8_t Int_ = 0;     // 0x80 tick, 1 channel 1 changed, 2 channel 2 changed
    uint8_t Port = 0;     // channel bits; after reduction bit 0 = channel 1, bit 1 = channel 2, 0 = pressed
    uint8_t Ende = 0;     // carried along, never interpreted
    uint16_t Tot = 0;     // device counter, copied into the Tag of phases
};
#pragma pack(pop)
static_assert(sizeof(_Timer) == 9, "_Timer must be the packed 9-byte device record");

namespace TimerRecord {

constexpr uint8_t TickKind = 0x80;
constexpr uint8_t FrameMarker = 0x57; // "W"
constexpr int FrameSize = 10;
constexpr int RecordSize = 9;
constexpr int TicksPerSecond = 57600;

// Timer ticks since the start command. The overflow weighs 65535, not 65536:
// that is how the device counts, and every time in the system uses it.
// The sum is taken in 32-bit arithmetic and wraps as such (from about ten
// hours on); it is computed unsigned so the wrap is well defined.
inline int32_t ticks(const _Timer &r)
{
    const uint32_t sum = uint32_t(r.TimerL) + 256u * uint32_t(r.TimerH) + 65535u * uint32_t(r.Ueber);
    return static_cast<int32_t>(sum);
}

// Event time in seconds since the start command.
inline double eventTime(const _Timer &r)
{
    return double(static_cast<long double>(ticks(r)) / 57600.0L);
}

// Channel bits as sent (channel 1 bit 2, channel 2 bit 3) reduced to bits 0 and 1.
inline uint8_t reducePort(uint8_t sent)
{
    return uint8_t((sent & 0x0C) >> 2);
}

inline bool isTick(const _Timer &r) { return r.Int_ == TickKind; }

// Reads a record from 9 bytes in the wire/storage layout (little-endian 16-bit fields).
inline _Timer fromBytes(const unsigned char *p)
{
    _Timer r;
    r.TimerL = p[0];
    r.TimerH = p[1];
    r.Ueber = uint16_t(p[2] | (p[3] << 8));
    r.Int_ = p[4];
    r.Port = p[5];
    r.Ende = p[6];
    r.Tot = uint16_t(p[7] | (p[8] << 8));
    return r;
}

inline void toBytes(const _Timer &r, unsigned char *p)
{
    p[0] = r.TimerL;
    p[1] = r.TimerH;
    p[2] = uint8_t(r.Ueber & 0xFF);
    p[3] = uint8_t(r.Ueber >> 8);
    p[4] = r.Int_;
    p[5] = r.Port;
    p[6] = r.Ende;
    p[7] = uint8_t(r.Tot & 0xFF);
    p[8] = uint8_t(r.Tot >> 8);
}

} // namespace TimerRecord
