#pragma once
// CRC-16/XMODEM (polynomial 0x1021, initial value 0, no reflection, no final
// XOR), table-driven. Neither frames nor stored records carry a checksum;
// these are general helpers of the device link.

#include <QString>
#include <cstdint>

uint16_t GenerateCRC16(const uint8_t *buffer, uint16_t length);

// Over the first l characters of s1; only the low byte of each character
// enters the sum.
uint16_t GenerateCRC16_(const QString &s1, uint8_t l);
