/*
 * Turns a measurement's records into one byte block and back, each record passing through
 * TimerRecord's 9-byte layout so both directions share one byte order.
 */
#include "device/RecordBlob.h"

QByteArray RecordBlob::encode(const std::vector<_Timer> &records)
{
    // Uninitialized is enough because the loop fills every byte: three records give 27 bytes.
    QByteArray blob(qsizetype(records.size()) * TimerRecord::RecordSize, Qt::Uninitialized);
    auto *p = reinterpret_cast<unsigned char *>(blob.data());
    for (const _Timer &r : records) {
        TimerRecord::toBytes(r, p);
        p += TimerRecord::RecordSize;
    }
    return blob;
}

std::vector<_Timer> RecordBlob::decode(const QByteArray &blob)
{
    // Integer division drops a trailing partial record: a 22-byte blob yields 2 records.
    const qsizetype count = blob.size() / TimerRecord::RecordSize;
    std::vector<_Timer> records;
    records.reserve(size_t(count));
    const auto *p = reinterpret_cast<const unsigned char *>(blob.constData());
    for (qsizetype i = 0; i < count; ++i)
        records.push_back(TimerRecord::fromBytes(p + i * TimerRecord::RecordSize));
    return records;
}
