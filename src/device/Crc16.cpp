/*
 * Computes the CRC one byte at a time through a 256-entry table built at compile time; both entry
 * points start the register at 0 and fold the bytes in order, so a length of 0 gives 0.
 */
#include "device/Crc16.h"

#include <array>

namespace {

constexpr std::array<uint16_t, 256> makeTable()
{
    std::array<uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        // Entry i is the register after i, placed in the high byte, has gone through eight shift
        // steps of the polynomial.
        uint16_t crc = uint16_t(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
        table[size_t(i)] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> CrcTable = makeTable();

inline uint16_t step(uint16_t crc, uint8_t byte)
{
    // The high byte of the register combined with the next byte picks the table entry, and the
    // rest of the register shifts up by eight.
    return uint16_t((crc << 8) ^ CrcTable[size_t(((crc >> 8) ^ byte) & 0xFF)]);
}

} // namespace

uint16_t GenerateCRC16(const uint8_t *buffer, uint16_t length)
{
    uint16_t crc = 0;
    for (uint16_t i = 0; i < length; ++i)
        crc = step(crc, buffer[i]);
    return crc;
}

uint16_t GenerateCRC16_(const QString &s1, uint8_t l)
{
    uint16_t crc = 0;
    // Never past the end of the text, whatever count the caller passes.
    const int n = qMin(int(l), int(s1.size()));
    for (int i = 0; i < n; ++i)
        crc = step(crc, uint8_t(s1.at(i).unicode() & 0xFF));
    return crc;
}
