// The event record: times, channel bits, the stored blob and the checksum helpers.

#include "device/Crc16.h"
#include "device/RecordBlob.h"
#include "device/TimerRecord.h"
#include "device/sim/SimulatedDevice.h"

#include <QTest>

// Pure format checks with no port: the tick count and seconds of a record, the reduction of the
// Port byte, the stamps the simulated device writes, the packed blob and the two CRC helpers.
class TestRecordFormat : public QObject {
    Q_OBJECT
private slots:
    void eventTime_data();
    void eventTime();
    void reducePort_data();
    void reducePort();
    void deviceStampMatchesTimeFormula_data();
    void deviceStampMatchesTimeFormula();
    void blobRoundTripKeepsLayout();
    void blobDecode_data();
    void blobDecode();
    void crc_data();
    void crc();
};

// Sets only the three time fields; a test sets the rest itself when it needs them.
static _Timer stamp(uint8_t l, uint8_t h, uint16_t u)
{
    _Timer r;
    r.TimerL = l;
    r.TimerH = h;
    r.Ueber = u;
    return r;
}

// The rows follow ticks = TimerH * 256 + TimerL + Ueber * 65535 and seconds = ticks / 57600, e.g.
// 0xE100 = 57600 gives 1.0 s and 0x1234 + 65535 = 4660 + 65535 = 70195.
void TestRecordFormat::eventTime_data()
{
    QTest::addColumn<int>("timerL");
    QTest::addColumn<int>("timerH");
    QTest::addColumn<int>("ueber");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<double>("seconds");
    QTest::newRow("one second") << 0x00 << 0xE1 << 0 << 57600 << 1.0;
    QTest::newRow("overflow weighs 65535") << 0x34 << 0x12 << 1 << 70195 << 70195.0 / 57600.0;
    QTest::newRow("zero") << 0 << 0 << 0 << 0 << 0.0;
    QTest::newRow("full count, no overflow") << 0xFF << 0xFF << 0 << 65535 << 65535.0 / 57600.0;
    // 32767 * 65535 + 65535 = 2147450880, the largest such sum that still fits below 2^31.
    QTest::newRow("last positive sum") << 0xFF << 0xFF << 32767 << 2147450880 << 2147450880.0 / 57600.0;
    // The sum is 32-bit signed: past 2^31 - 1 it wraps to a negative count.
    QTest::newRow("32-bit wrap") << 0x00 << 0x00 << 32769 << int(32769u * 65535u) << double(int(32769u * 65535u)) / 57600.0;
}

void TestRecordFormat::eventTime()
{
    QFETCH(int, timerL);
    QFETCH(int, timerH);
    QFETCH(int, ueber);
    QFETCH(int, ticks);
    QFETCH(double, seconds);
    const _Timer r = stamp(uint8_t(timerL), uint8_t(timerH), uint16_t(ueber));
    QCOMPARE(TimerRecord::ticks(r), ticks);
    QCOMPARE(TimerRecord::eventTime(r), seconds);
    // Besides the exact comparison, pins 70195 ticks to about 1.218663 s with an absolute bound.
    if (ticks == 70195)
        QVERIFY(qAbs(TimerRecord::eventTime(r) - 1.218663) < 5e-7);
}

// Every row agrees with (sent >> 2) & 3: bit 2 of the byte becomes bit 0 (channel 1, set when
// free) and bit 3 becomes bit 1 (channel 2); 0x0B = 1011b keeps 10b = 2, and all other bits, as in
// 0xF3, are dropped.
void TestRecordFormat::reducePort_data()
{
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("reduced");
    QTest::newRow("0x0B: channel 1 pressed, channel 2 free") << 0x0B << 2;
    QTest::newRow("0x0F: both free") << 0x0F << 3;
    QTest::newRow("0x03: both pressed") << 0x03 << 0;
    QTest::newRow("0x04: channel 1 free") << 0x04 << 1;
    QTest::newRow("0xF3: high noise, both pressed") << 0xF3 << 0;
    QTest::newRow("0xFF: all set") << 0xFF << 3;
}

void TestRecordFormat::reducePort()
{
    QFETCH(int, sent);
    QFETCH(int, reduced);
    QCOMPARE(int(TimerRecord::reducePort(uint8_t(sent))), reduced);
}

// The simulated device stamps its records so the host's formula gives back
// the scripted time.
void TestRecordFormat::deviceStampMatchesTimeFormula_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("timerL");
    QTest::addColumn<int>("timerH");
    QTest::addColumn<int>("ueber");
    QTest::newRow("1 s") << 1.0 << 0x00 << 0xE1 << 0;
    QTest::newRow("70195 ticks") << 70195.0 / 57600.0 << 0x34 << 0x12 << 1;
    // 65535 ticks are written as one overflow with a zero timer, not as 0xFFFF in the timer bytes.
    QTest::newRow("exactly one overflow") << 65535.0 / 57600.0 << 0 << 0 << 1;
    // 18.3 s is 1054080 ticks; 1054080 / 65535 = 16 overflows with 5520 = 0x1590 left, so TimerL
    // 0x90, TimerH 0x15 and Ueber 16.
    QTest::newRow("18.3 s") << 18.3 << int((1054080 % 65535) & 0xFF) << int((1054080 % 65535) >> 8) << 1054080 / 65535;
}

void TestRecordFormat::deviceStampMatchesTimeFormula()
{
    QFETCH(double, seconds);
    QFETCH(int, timerL);
    QFETCH(int, timerH);
    QFETCH(int, ueber);
    const _Timer r = SimulatedDevice::makeRecord(seconds, 1, false, true, 7);
    QCOMPARE(int(r.TimerL), timerL);
    QCOMPARE(int(r.TimerH), timerH);
    QCOMPARE(int(r.Ueber), ueber);
    // The host formula must give the scripted time back within half a tick.
    QVERIFY(qAbs(TimerRecord::eventTime(r) - seconds) <= 0.5 / 57600.0);
    QCOMPARE(int(TimerRecord::reducePort(r.Port)), 2); // channel 1 pressed, channel 2 free
}

// Two records are packed back to back, 9 bytes each, in the order TimerL, TimerH, Ueber, Int_,
// Port, Ende, Tot, as the hex of the first record shows.
void TestRecordFormat::blobRoundTripKeepsLayout()
{
    _Timer a = stamp(0x34, 0x12, 0xBEEF);
    a.Int_ = 2;
    a.Port = 1;
    a.Ende = 0x5A;
    a.Tot = 0x0102;
    _Timer b = stamp(0xFF, 0x00, 0);
    b.Int_ = 1;
    b.Port = 3;
    b.Tot = 0xFFFF;

    const QByteArray blob = RecordBlob::encode({a, b});
    QCOMPARE(blob.size(), 18);
    // 16-bit fields little-endian, no gaps, no header.
    QCOMPARE(blob.left(9), QByteArray::fromHex("3412efbe02015a0201"));

    const std::vector<_Timer> back = RecordBlob::decode(blob);
    QCOMPARE(back.size(), size_t(2));
    // The round trip is compared on the raw first 9 bytes of each struct, so this relies on _Timer
    // holding those fields in that order without padding.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&back[0]), 9), QByteArray(reinterpret_cast<const char *>(&a), 9));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&back[1]), 9), QByteArray(reinterpret_cast<const char *>(&b), 9));
    QVERIFY(RecordBlob::encode({}).isEmpty());
}

void TestRecordFormat::blobDecode_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("records");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("partial record only") << 8 << 0;
    QTest::newRow("one") << 9 << 1;
    QTest::newRow("28 bytes: tail ignored") << 28 << 3;
}

// Each byte holds its own offset, so a field's value tells where it was read from; decode takes
// size / 9 whole records, and 28 bytes give 3 with one byte left over.
void TestRecordFormat::blobDecode()
{
    QFETCH(int, size);
    QFETCH(int, records);
    QByteArray blob(size, '\0');
    for (int i = 0; i < size; ++i)
        blob[i] = char(i);
    const std::vector<_Timer> r = RecordBlob::decode(blob);
    QCOMPARE(int(r.size()), records);
    if (records == 3)
        QCOMPARE(int(r[2].TimerL), 18); // the third record starts at byte 18
}

// 0x31C3 over "123456789" is the standard CRC-16/XMODEM check value; the rows also show that a
// count of 0 gives 0 and that the text helper stops at the end of the text when the count is
// larger.
void TestRecordFormat::crc_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("crc");
    QTest::newRow("check value") << QStringLiteral("123456789") << 9 << 0x31C3;
    QTest::newRow("nothing") << QStringLiteral("123") << 0 << 0;
    QTest::newRow("single A") << QStringLiteral("A") << 1 << 0x58E5;
    QTest::newRow("count shorter than text") << QStringLiteral("123456789xyz") << 9 << 0x31C3;
    // Only the low byte of a wide character counts: U+0131 sums like "1".
    QTest::newRow("wide character") << (QChar(0x0131) + QStringLiteral("23456789")) << 9 << 0x31C3;
    QTest::newRow("count beyond text") << QStringLiteral("123456789") << 200 << 0x31C3;
}

void TestRecordFormat::crc()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, crc);
    // The count goes in as uint8_t, so only counts up to 255 can be expressed; 200 still fits.
    QCOMPARE(int(GenerateCRC16_(text, uint8_t(count))), crc);
    // The byte helper is only fed when the count fits the text; its input is the low byte of each
    // character, the same bytes the text helper sums, so both results must agree.
    if (count <= text.size()) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes.append(char(text.at(i).unicode() & 0xFF));
        QCOMPARE(int(GenerateCRC16(reinterpret_cast<const uint8_t *>(bytes.constData()), uint16_t(count))), crc);
    }
}

QTEST_GUILESS_MAIN(TestRecordFormat)
#include "tst_recordformat.moc"
