// The serial port on a line inside the program (the simulated device's line
// where there are no pseudo-terminals), reached through the port map: the
// same results as on a driver's line.

#include "device/InProcessLine.h"
#include "device/PortMap.h"
#include "device/TCOM.h"

#include <QSignalSpy>
#include <QTest>
#include <cstring>

namespace {

// Attaches an InProcessLine under number 4 in the port map, so TCOM opens that line rather than
// looking up a device path; the ports map stays empty unless a test fills it.
struct LinePort {
    static constexpr int Number = 4;
    InProcessLine line;
    QMap<int, QString> ports;
    PortMap map{&ports};
    // The members are built in declaration order, so ports exists before map takes its address and
    // map before port takes its.
    TCOM port{&map};

    LinePort()
    {
        // The object name is what the open port reports from deviceName.
        line.setObjectName(QStringLiteral("test line"));
        map.attachLine(Number, &line);
    }
    bool open() { return port.Open(Number, RTS_DISABLED, DTR_DISABLED); }
    // deviceWrite returns how many bytes the line accepted: fewer when the receive queue fills, -1
    // after hangUp, so a partial write counts as a failure here.
    bool deviceSends(const QByteArray &bytes) { return line.deviceWrite(bytes) == bytes.size(); }
};

} // namespace

class TestInProcessPort : public QObject {
    Q_OBJECT
private slots:
    void oneHostAtATime();
    void lineTakesPrecedenceOverADevicePath();
    void getDataNeverReadsPartially();
    void sendReachesTheDevice();
    void receiveQueueIsLimited();
    void purgeEmptiesTheQueues();
    void closedPortDoesNothing();
    void refusedSettingsFailTheOpen_data();
    void refusedSettingsFailTheOpen();
    void controlModesAndModemLines();
    void hungUpLineReadsNothing();
};

// A second TCOM on the same map cannot open a line that is already held, and Open on a port that
// is already open succeeds and keeps it open.
void TestInProcessPort::oneHostAtATime()
{
    LinePort a;
    QVERIFY(a.open());
    QVERIFY(a.port.IsOpen());
    QCOMPARE(a.port.Error(), 0u);
    QCOMPARE(int(a.port.ComNo()), LinePort::Number);
    QCOMPARE(a.port.deviceName(), QStringLiteral("test line"));
    QVERIFY(a.port.Open(LinePort::Number, RTS_DISABLED, DTR_DISABLED)); // already open: stays
    QVERIFY(a.port.IsOpen());

    TCOM second(&a.map);
    QVERIFY(!second.Open(LinePort::Number, RTS_DISABLED, DTR_DISABLED));
    QVERIFY(!second.IsOpen());
    QVERIFY(second.Error() != 0);

    a.port.Close();
    QCOMPARE(a.port.Error(), 0u);
    QVERIFY(second.Open(LinePort::Number, RTS_DISABLED, DTR_DISABLED));
    second.Close();
    // Once both hosts have closed, the line is no longer held.
    QVERIFY(!a.line.isHostOpen());
}

void TestInProcessPort::lineTakesPrecedenceOverADevicePath()
{
    LinePort p;
    // A path entry under the same number is ignored because the attached line wins; if it were
    // used, the open would fail on the missing device.
    p.ports.insert(LinePort::Number, QStringLiteral("/dev/wirbelo-no-such-port"));
    QVERIFY(p.open());
    QVERIFY(p.deviceSends("x"));
    QCOMPARE(p.port.InBufUsed(), 1u);
    // Other numbers still go through the map.
    TCOM other(&p.map);
    // Number 5 has neither a line nor a path, so its open fails.
    QVERIFY(!other.Open(LinePort::Number + 1, RTS_DISABLED, DTR_DISABLED));
}

// GetData either delivers the whole count or nothing: with 8 bytes queued, a request for 9 fails,
// leaves the 0x7E fill untouched and keeps all 8 queued; after "9A" arrives, 10 are queued, 9 are
// read and 1 remains.
void TestInProcessPort::getDataNeverReadsPartially()
{
    LinePort p;
    QVERIFY(p.open());
    QVERIFY(p.deviceSends("12345678"));

    char buf[9];
    std::memset(buf, 0x7E, sizeof buf);
    QVERIFY(!p.port.GetData(buf, 9));
    QCOMPARE(QByteArray(buf, 9), QByteArray(9, 0x7E));
    QCOMPARE(p.port.InBufUsed(), 8u);

    QVERIFY(p.deviceSends("9A"));
    QVERIFY(p.port.GetData(buf, 9));
    QCOMPARE(QByteArray(buf, 9), QByteArray("123456789"));
    QCOMPARE(p.port.InBufUsed(), 1u);

    uint8_t c = 0;
    QVERIFY(p.port.GetChar(c));
    QCOMPARE(c, uint8_t('A'));
    QVERIFY(!p.port.GetChar(c));
    QCOMPARE(p.port.InBufUsed(), 0u);
}

void TestInProcessPort::sendReachesTheDevice()
{
    LinePort p;
    // The spy is connected before the open so no signal is missed; each Send call emits hostWrote
    // once, so two single bytes and one 3-byte block give 3 signals for 5 bytes.
    QSignalSpy wrote(&p.line, &InProcessLine::hostWrote);
    QVERIFY(p.open());
    QVERIFY(p.port.Send(uint8_t('S')));
    QVERIFY(p.port.Send(uint8_t('0')));
    const char block[] = {0x00, 0x57, char(0xFF)};
    QVERIFY(p.port.Send(block, 3));
    QCOMPARE(p.port.Error(), 0u);
    QCOMPARE(wrote.count(), 3);
    // Until the device takes them the bytes count as queued for sending.
    QCOMPARE(p.port.OutBufUsed(), 5u);
    // deviceTakeAll hands the device every byte the host sent, in order, and empties the send
    // queue.
    QCOMPARE(p.line.deviceTakeAll(), QByteArray("S0") + QByteArray(block, 3));
    QCOMPARE(p.port.OutBufUsed(), 0u);
    QCOMPARE(p.port.InBufUsed(), 0u); // nothing is echoed
}

void TestInProcessPort::receiveQueueIsLimited()
{
    LinePort p;
    QVERIFY(p.open());
    // The burst is 100 bytes larger than the receive queue: only a full queue's worth is accepted,
    // and then nothing more.
    const QByteArray burst(InProcessLine::ReceiveQueueSize + 100, 'r');
    QCOMPARE(p.line.deviceWrite(burst), qint64(InProcessLine::ReceiveQueueSize));
    QCOMPARE(p.line.deviceWrite("more"), qint64(0));
    // The host takes what is queued; then there is room again.
    QCOMPARE(p.port.InBufUsed(), uint32_t(InProcessLine::ReceiveQueueSize));
    // Now both the port's queue and the line hold data, and InBufUsed counts both.
    QCOMPARE(p.line.deviceWrite("more"), qint64(4));
    QCOMPARE(p.port.InBufUsed(), uint32_t(InProcessLine::ReceiveQueueSize + 4));
}

void TestInProcessPort::purgeEmptiesTheQueues()
{
    LinePort p;
    QVERIFY(p.open());
    QVERIFY(p.deviceSends(QByteArray(25, 'x')));
    QCOMPARE(p.port.InBufUsed(), 25u); // taken into the port's own queue
    QVERIFY(p.deviceSends("yy"));      // still on the line
    // RxFlush discards the 25 bytes in the port's queue and the 2 still on the line alike.
    QVERIFY(p.port.RxFlush());
    QCOMPARE(p.port.InBufUsed(), 0u);

    QVERIFY(p.port.Send("Q0", 2));
    // The unsent "Q0" is dropped, so the device receives nothing.
    QVERIFY(p.port.TxFlush());
    QCOMPARE(p.port.OutBufUsed(), 0u);
    QVERIFY(p.line.deviceTakeAll().isEmpty());
    QCOMPARE(p.port.Error(), 0u);

    // After both purges the queues work as before.
    QVERIFY(p.deviceSends("after"));
    char buf[5];
    QVERIFY(p.port.GetData(buf, 5));
    QCOMPARE(QByteArray(buf, 5), QByteArray("after"));
}

void TestInProcessPort::closedPortDoesNothing()
{
    LinePort p;
    QVERIFY(p.open());
    QVERIFY(p.deviceSends("queued"));
    // After Close every call below fails or reads zero without setting Error, and bytes that were
    // queued before the close are gone.
    p.port.Close();
    QVERIFY(!p.port.IsOpen());
    QVERIFY(!p.line.isHostOpen());

    char buf[4] = {};
    uint8_t c;
    QVERIFY(!p.port.Send(uint8_t('S')));
    QVERIFY(!p.port.Send(buf, 4));
    QCOMPARE(p.port.Error(), 0u);
    QVERIFY(!p.port.GetData(buf, 1));
    QVERIFY(!p.port.GetChar(c));
    QCOMPARE(p.port.InBufUsed(), 0u);
    QCOMPARE(p.port.OutBufUsed(), 0u);
    QVERIFY(!p.port.RTS() && !p.port.DTR());
    QVERIFY(p.line.deviceTakeAll().isEmpty());

    // Closing a port that is already closed is what sets Error.
    p.port.Close();
    QVERIFY(p.port.Error() != 0);
}

void TestInProcessPort::refusedSettingsFailTheOpen_data()
{
    // Rows with data bits or a baud rate the port refuses at open time.
    QTest::addColumn<int>("databits");
    QTest::addColumn<int>("baud");
    QTest::newRow("9 data bits") << 9 << 115200;
    QTest::newRow("4 data bits") << 4 << 115200;
    QTest::newRow("baud 0") << 8 << 0;
}

void TestInProcessPort::refusedSettingsFailTheOpen()
{
    QFETCH(int, databits);
    QFETCH(int, baud);
    LinePort p;
    p.port.setDatabits(uint8_t(databits));
    p.port.setBaud(uint32_t(baud));
    QVERIFY(!p.open());
    QVERIFY(!p.port.IsOpen());
    QVERIFY(p.port.Error() != 0);
    QVERIFY(!p.line.isHostOpen()); // the line is not held by the failed open
    // With valid settings restored, the same TCOM opens, so the failed open left nothing behind.
    p.port.setDatabits(8);
    p.port.setBaud(115200);
    QVERIFY(p.open());
}

void TestInProcessPort::controlModesAndModemLines()
{
    LinePort p;
    // With RTS_HANDSHAKE and DTR_ENABLED, both lines read as set right after the open.
    QVERIFY(p.port.Open(LinePort::Number, RTS_HANDSHAKE, DTR_ENABLED));
    QVERIFY(p.port.RTS());
    QVERIFY(p.port.DTR());
    // No modem lines on this line: they read false and writing them is harmless.
    p.port.setRTS(false);
    p.port.setDTR(false);
    QVERIFY(!p.port.CTS() && !p.port.DSR() && !p.port.RI() && !p.port.DCD());
    QVERIFY(p.port.IsOpen());
    // Reset on a live line leaves Error at 0, unlike on a hung-up line.
    p.port.Reset();
    QCOMPARE(p.port.Error(), 0u);
}

void TestInProcessPort::hungUpLineReadsNothing()
{
    LinePort p;
    QVERIFY(p.open());
    QVERIFY(p.deviceSends("abc"));
    // After hangUp the device side can no longer write: deviceWrite returns -1.
    p.line.hangUp();
    QCOMPARE(p.line.deviceWrite("late"), qint64(-1));

    p.port.Reset(); // how the measurement asks whether the device is still there
    QVERIFY(p.port.Error() != 0);
    // The 3 bytes queued before the hang-up are no longer reported.
    QCOMPARE(p.port.InBufUsed(), 0u);
    char buf[3];
    QVERIFY(!p.port.GetData(buf, 1));
    QVERIFY(!p.port.Send(uint8_t('Q')));
    QVERIFY(p.port.Error() != 0);
    QVERIFY(!p.port.RxFlush());
    QVERIFY(p.port.IsOpen()); // the handle stays until Close
    p.port.Close();
    QVERIFY(!p.port.IsOpen());
    // A device that went away cannot be opened again.
    QVERIFY(!p.open());
    QVERIFY(p.port.Error() != 0);
}

QTEST_GUILESS_MAIN(TestInProcessPort)
#include "tst_inprocessport.moc"
