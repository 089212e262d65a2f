#pragma once
// The stored form of a measurement's records: 9 bytes per record, back to
// back, no header, count or checksum. Reading takes size div 9 records; a
// partial record at the end is ignored.

#include "device/TimerRecord.h"

#include <QByteArray>
#include <vector>

namespace RecordBlob {

QByteArray encode(const std::vector<_Timer> &records);
std::vector<_Timer> decode(const QByteArray &blob);

} // namespace RecordBlob
