// Frame splitting from a byte buffer, and the same cases on a real
// pseudo-terminal (bytes written on the device side, read through TCOM).

#include "PtyPort.h"
#include "device/FrameReader.h"

#include <QTest>
#include <stdexcept>

namespace {

QByteArray record(uint8_t kind, uint8_t port, uint16_t tot, uint8_t timerL = 0x10)
{
    _Timer r;
    r.TimerL = timerL;
    r.TimerH = 0x02;
    r.Ueber = 0;
    r.Int_ = kind;
    r.Port = port;
    r.Tot = tot;
    QByteArray b(9, '\0');
    TimerRecord::toBytes(r, reinterpret_cast<unsigned char *>(b.data()));
    return b;
}

QByteArray frame(const QByteArray &rec) { return QByteArray(1, 'W') + rec; }

// A record as the handler must see it: Port reduced unless it is a tick.
QByteArray delivered(QByteArray rec)
{
    if (uint8_t(rec[4]) != TimerRecord::TickKind)
        rec[5] = char(TimerRecord::reducePort(uint8_t(rec[5])));
    return rec;
}

QByteArray bytesOf(const _Timer &r)
{
    QByteArray b(9, '\0');
    TimerRecord::toBytes(r, reinterpret_cast<unsigned char *>(b.data()));
    return b;
}

} // namespace

class TestFrameReader : public QObject {
    Q_OBJECT
private slots:
    void splitsFrames_data();
    void splitsFrames();
    void stopsWhenSwitchedOffFromInside();
    void handlerExceptionLeavesTheRestQueued();
};

void TestFrameReader::splitsFrames_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("passes");
    QTest::addColumn<QList<QByteArray>>("expected"); // records in handler order
    QTest::addColumn<int>("dropped");
    QTest::addColumn<int>("left");

    const QByteArray tick = record(TimerRecord::TickKind, 0x0F, 1);
    const QByteArray ev1 = record(1, 0x0B, 2);
    const QByteArray ev2 = record(2, 0xF3, 3);

    QTest::newRow("tick and event, port reduced") << frame(tick) + frame(ev1) << 1
                                                   << QList<QByteArray>{tick, delivered(ev1)} << 0 << 0;
    QTest::newRow("fewer than a frame waits") << frame(ev1).left(9) << 1 << QList<QByteArray>{} << 0 << 9;
    // 0x41 W r1..r9 plus 9 bytes: n = 2, the first repetition drops 0x41,
    // the second reads the frame, 9 bytes stay for the next pass.
    QTest::newRow("leading stray byte, 20 bytes queued")
        << QByteArray(1, 0x41) + frame(ev1) + frame(ev2).left(9) << 1 << QList<QByteArray>{delivered(ev1)} << 1 << 9;
    QTest::newRow("stray bytes between frames, over several passes")
        << frame(ev1) + QByteArray::fromHex("0013") + frame(ev2) + frame(tick) << 4
        << QList<QByteArray>{delivered(ev1), delivered(ev2), tick} << 2 << 0;
    QTest::newRow("frame split across two passes") << frame(ev1) + frame(ev2).left(4) << 1
                                                   << QList<QByteArray>{delivered(ev1)} << 0 << 4;

    // Out of step with a 0x57 inside the tail: that byte is taken for a
    // marker and the record after it is read from the wrong position, until
    // single drops bring the stream back in step.
    const QByteArray tail = QByteArray::fromHex("1057");
    const QByteArray after = frame(ev2) + frame(tick);
    const QByteArray misread = QByteArray(1, after[0]) + after.mid(1, 8); // W of ev2 frame, then ev2's first 8 bytes
    QTest::newRow("0x57 inside a record taken for a marker")
        << tail + after << 6 << QList<QByteArray>{delivered(misread), tick} << 2 << 0;
}

void TestFrameReader::splitsFrames()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, passes);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(int, dropped);
    QFETCH(int, left);

    // One pass after another over the source; what came out, and what is left.
    auto readAll = [&](FrameReader &reader, QList<QByteArray> &got) {
        reader.setTickHandler([&](const _Timer &r) { got << bytesOf(r); });
        reader.setEventHandler([&](const _Timer &r) { got << bytesOf(r); });
        for (int i = 0; i < passes; ++i)
            reader.read();
        QCOMPARE(int(reader.bytesDropped()), dropped);
        QCOMPARE(int(reader.framesRead()), expected.size());
    };

    BufferByteSource buffer(stream);
    FrameReader fromBuffer(buffer);
    QList<QByteArray> got;
    readAll(fromBuffer, got);
    QCOMPARE(got, expected);
    QCOMPARE(int(buffer.available()), left);

    PtyPort link;
    QVERIFY(link.open());
    QVERIFY(link.deviceSends(stream));
    FrameReader fromPort(link.port);
    got.clear();
    readAll(fromPort, got);
    QCOMPARE(got, expected);
    QCOMPARE(int(link.port.InBufUsed()), left);
}

void TestFrameReader::stopsWhenSwitchedOffFromInside()
{
    PtyPort link;
    QVERIFY(link.open());
    QByteArray stream;
    for (uint16_t i = 1; i <= 3; ++i)
        stream += frame(record(1, 0x08, i));
    QVERIFY(link.deviceSends(stream));

    bool timerOn = true;
    FrameReader reader(link.port);
    int events = 0;
    reader.setKeepRunning([&] { return timerOn; });
    reader.setEventHandler([&](const _Timer &) {
        ++events;
        timerOn = false; // the handler stopped the measurement
    });
    QCOMPARE(reader.read(), 1);
    QCOMPARE(events, 1);
    QCOMPARE(link.port.InBufUsed(), 20u);
}

void TestFrameReader::handlerExceptionLeavesTheRestQueued()
{
    PtyPort link;
    QVERIFY(link.open());
    QVERIFY(link.deviceSends(frame(record(TimerRecord::TickKind, 0, 1)) + frame(record(1, 0, 2))));

    FrameReader reader(link.port);
    reader.setTickHandler([](const _Timer &) { throw std::runtime_error("abort"); });
    int events = 0;
    reader.setEventHandler([&](const _Timer &) { ++events; });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, reader.read());
    QCOMPARE(events, 0);
    QCOMPARE(reader.framesRead(), 1u);
    QCOMPARE(link.port.InBufUsed(), 10u);
}

QTEST_GUILESS_MAIN(TestFrameReader)
#include "tst_framereader.moc"
