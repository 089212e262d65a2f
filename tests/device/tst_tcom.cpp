// The serial port against a real pseudo-terminal, reached through the port map.

#include "PtyPort.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <termios.h>

// Runs TCOM against a pseudo-terminal through PtyPort, whose pty, ports and port members are the
// device end, the port map contents and the host port; the map cases use files and symlinks in a
// temporary directory.
class TestTCOM : public QObject {
    Q_OBJECT
private slots:
    void initialLineSettings();
    void openFails_data();
    void openFails();
    void openTwiceKeepsTheHandle();
    void getDataNeverReadsPartially();
    void sendReachesTheDevice();
    void closedPortDoesNothing();
    void purgeEmptiesTheReceiveQueue();
    void settingsTakeEffectAtNextOpen();
    void refusedSettingsFailTheOpen_data();
    void refusedSettingsFailTheOpen();
    void controlModesReadBack_data();
    void controlModesReadBack();
    void unpluggedDeviceReadsNothing();
    void portMapNumbers();
    void portMapPrefersStableNames();
};

// A new TCOM starts closed with no error at 460800 baud, 8 data bits, no parity and one stop bit;
// after opening, tcgetattr on the slave end shows those values reached the line.
void TestTCOM::initialLineSettings()
{
    TCOM port;
    QCOMPARE(port.Baud(), 460800u);
    QCOMPARE(int(port.Databits()), 8);
    QCOMPARE(port.Parity(), NOPARITY);
    QCOMPARE(port.Stopbits(), ONESTOPBIT);
    QVERIFY(!port.IsOpen());
    QCOMPARE(port.Error(), 0u);

    PtyPort link;
    QVERIFY(link.open());
    termios tio{};
    QCOMPARE(::tcgetattr(link.pty.slaveFd(), &tio), 0);
    QCOMPARE(cfgetospeed(&tio), speed_t(B460800));
    QCOMPARE(tio.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(tio.c_cflag & (PARENB | CSTOPB), tcflag_t(0));
}

// Three ways for Open to fail: a number the map lacks, a path with no device behind it, and number
// 0.
void TestTCOM::openFails_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("path");
    QTest::newRow("unmapped number") << 7 << QString();
    QTest::newRow("mapped to a missing device") << 2 << QStringLiteral("/dev/wirbelo-no-such-port");
    QTest::newRow("number 0") << 0 << QString();
}

void TestTCOM::openFails()
{
    QFETCH(int, number);
    QFETCH(QString, path);
    QMap<int, QString> ports;
    if (!path.isEmpty())
        ports.insert(number, path);
    PortMap map(&ports);
    TCOM port(&map);
    // A failed Open leaves the port closed with a nonzero Error, and TestComPortAvailable reports
    // false for the same number without leaving the port open.
    QVERIFY(!port.Open(number, RTS_DISABLED, DTR_DISABLED));
    QVERIFY(!port.IsOpen());
    QVERIFY(port.Error() != 0);
    QVERIFY(!port.TestComPortAvailable(number));
    QVERIFY(!port.IsOpen());
}

void TestTCOM::openTwiceKeepsTheHandle()
{
    PtyPort link;
    QVERIFY(link.open());
    // After link.open() the port is already open under PtyPort::Number; "abc" is then queued at
    // the host side.
    QCOMPARE(int(link.port.ComNo()), PtyPort::Number);
    QVERIFY(link.deviceSends("abc"));
    // A reopen would have lost the bytes already taken from the line.
    QVERIFY(link.port.Open(PtyPort::Number, RTS_ENABLED, DTR_ENABLED));
    QVERIFY(link.port.IsOpen());
    QCOMPARE(link.port.Error(), 0u);
    QCOMPARE(link.port.InBufUsed(), 3u);
    // TestComPortAvailable on the port's own open number reports true and leaves the queued bytes
    // alone.
    QVERIFY(link.port.TestComPortAvailable(PtyPort::Number));
    QCOMPARE(link.port.InBufUsed(), 3u);
}

// GetData is all or nothing: with 8 bytes queued a request for 9 fails and the buffer keeps its
// 0x7E filler; with 10 queued it takes 9 and leaves 1.
void TestTCOM::getDataNeverReadsPartially()
{
    PtyPort link;
    QVERIFY(link.open());
    QVERIFY(link.deviceSends("12345678"));

    char buf[9];
    std::memset(buf, 0x7E, sizeof buf);
    QVERIFY(!link.port.GetData(buf, 9));
    QCOMPARE(QByteArray(buf, 9), QByteArray(9, 0x7E));
    QCOMPARE(link.port.InBufUsed(), 8u);

    QVERIFY(link.deviceSends("9A"));
    QVERIFY(link.port.GetData(buf, 9));
    QCOMPARE(QByteArray(buf, 9), QByteArray("123456789"));
    QCOMPARE(link.port.InBufUsed(), 1u);

    uint8_t c = 0;
    QVERIFY(link.port.GetChar(c));
    QCOMPARE(c, uint8_t('A'));
    // GetChar on an empty queue returns false.
    QVERIFY(!link.port.GetChar(c));
    QCOMPARE(link.port.InBufUsed(), 0u);
}

void TestTCOM::sendReachesTheDevice()
{
    PtyPort link;
    QVERIFY(link.open());
    QVERIFY(link.port.Send(uint8_t('S')));
    QVERIFY(link.port.Send(uint8_t('0')));
    const char block[] = {0x00, 0x57, char(0xFF)};
    QVERIFY(link.port.Send(block, 3));
    QCOMPARE(link.port.Error(), 0u);
    QByteArray got;
    // The pty may hand the bytes over in several reads, so each retry appends to got until all
    // five bytes, 0x00 and 0xFF included, arrive unchanged.
    QTRY_COMPARE_WITH_TIMEOUT((got += link.pty.readAvailable()), QByteArray("S0") + QByteArray(block, 3), 5000);
    // Once the device end has read everything, no output is counted as pending.
    QCOMPARE(link.port.OutBufUsed(), 0u);
}

// A clean Close keeps Error at 0; afterwards every call refuses or reads zero, and the bytes the
// device sent before are not delivered.
void TestTCOM::closedPortDoesNothing()
{
    PtyPort link;
    QVERIFY(link.open());
    QVERIFY(link.deviceSends("queued"));
    link.port.Close();
    QVERIFY(!link.port.IsOpen());
    QCOMPARE(link.port.Error(), 0u);

    char buf[4];
    uint8_t c;
    QVERIFY(!link.port.Send(uint8_t('S')));
    QVERIFY(!link.port.Send(buf, 4));
    QCOMPARE(link.port.Error(), 0u); // a send on a closed port leaves Error alone
    QVERIFY(!link.port.GetData(buf, 1));
    QVERIFY(!link.port.GetChar(c));
    QCOMPARE(link.port.InBufUsed(), 0u);
    QCOMPARE(link.port.OutBufUsed(), 0u);
    QVERIFY(!link.port.CTS() && !link.port.DSR() && !link.port.RI() && !link.port.DCD());
    QVERIFY(!link.port.RTS() && !link.port.DTR());
    // Nothing from the refused sends reached the device end.
    QVERIFY(link.pty.readAvailable().isEmpty());

    link.port.Close(); // closing twice is an error, not a crash
    QVERIFY(link.port.Error() != 0);
    QVERIFY(!link.port.RxFlush()); // closed: only the old error is tested
}

// RxFlush discards the 25 queued bytes, TxFlush succeeds as well, and bytes sent afterwards are
// read normally.
void TestTCOM::purgeEmptiesTheReceiveQueue()
{
    PtyPort link;
    QVERIFY(link.open());
    QVERIFY(link.deviceSends(QByteArray(25, 'x')));
    QVERIFY(link.port.RxFlush());
    QCOMPARE(link.port.InBufUsed(), 0u);
    QVERIFY(link.port.TxFlush());
    QCOMPARE(link.port.Error(), 0u);
    QVERIFY(link.deviceSends("after"));
    char buf[5];
    QVERIFY(link.port.GetData(buf, 5));
    QCOMPARE(QByteArray(buf, 5), QByteArray("after"));
}

void TestTCOM::settingsTakeEffectAtNextOpen()
{
    PtyPort link;
    QVERIFY(link.open());
    // A pseudo-terminal keeps 8 data bits without parity, so the line
    // speed and the stop bits show the change.
    link.port.setBaud(115200);
    link.port.setStopbits(TWOSTOPBITS);

    // The setters only store values: while the port stays open the line still runs at 460800 with
    // one stop bit.
    termios tio{};
    QCOMPARE(::tcgetattr(link.pty.slaveFd(), &tio), 0);
    QCOMPARE(cfgetospeed(&tio), speed_t(B460800));
    QVERIFY(!(tio.c_cflag & CSTOPB));

    // Closing and opening the same object applies the stored 115200 baud and two stop bits.
    link.port.Close();
    QVERIFY(link.port.Open(PtyPort::Number, RTS_DISABLED, DTR_DISABLED));
    QCOMPARE(::tcgetattr(link.pty.slaveFd(), &tio), 0);
    QCOMPARE(cfgetospeed(&tio), speed_t(B115200));
    QVERIFY(tio.c_cflag & CSTOPB);
    QCOMPARE(link.port.Baud(), 115200u); // settings stay with the object
}

void TestTCOM::refusedSettingsFailTheOpen_data()
{
    QTest::addColumn<int>("databits");
    QTest::addColumn<int>("baud");
    QTest::newRow("9 data bits") << 9 << 115200;
    QTest::newRow("baud 0") << 8 << 0;
}

void TestTCOM::refusedSettingsFailTheOpen()
{
    QFETCH(int, databits);
    QFETCH(int, baud);
    PtyPort link;
    QString error;
    // Only the pty is opened and its slave registered under the number, so the port's first Open
    // is the one that meets the refused settings.
    QVERIFY(link.pty.open(&error));
    link.ports.insert(PtyPort::Number, link.pty.slavePath());
    link.port.setDatabits(uint8_t(databits));
    link.port.setBaud(uint32_t(baud));
    // Nine data bits or a speed of 0 make Open fail, and the port is left closed with a nonzero
    // Error.
    QVERIFY(!link.port.Open(PtyPort::Number, RTS_DISABLED, DTR_DISABLED));
    QVERIFY(!link.port.IsOpen());
    QVERIFY(link.port.Error() != 0);
    // The port was closed again: with sound settings it opens.
    link.port.setDatabits(8);
    link.port.setBaud(115200);
    QVERIFY(link.port.Open(PtyPort::Number, RTS_DISABLED, DTR_DISABLED));
}

// Expected read-back of RTS() and DTR() right after Open in each mode; RTS reads true for enabled,
// handshake and toggle alike.
void TestTCOM::controlModesReadBack_data()
{
    QTest::addColumn<int>("rtsMode");
    QTest::addColumn<int>("dtrMode");
    QTest::addColumn<bool>("rts");
    QTest::addColumn<bool>("dtr");
    QTest::newRow("both disabled") << int(RTS_DISABLED) << int(DTR_DISABLED) << false << false;
    QTest::newRow("both enabled") << int(RTS_ENABLED) << int(DTR_ENABLED) << true << true;
    // DTR reads the enable bit only; handshake sets a different bit.
    QTest::newRow("handshake") << int(RTS_HANDSHAKE) << int(DTR_HANDSHAKE) << true << false;
    QTest::newRow("toggle") << int(RTS_TOGGLE) << int(DTR_DISABLED) << true << false;
}

void TestTCOM::controlModesReadBack()
{
    QFETCH(int, rtsMode);
    QFETCH(int, dtrMode);
    QFETCH(bool, rts);
    QFETCH(bool, dtr);
    PtyPort link;
    QString error;
    QVERIFY(link.pty.open(&error));
    link.ports.insert(PtyPort::Number, link.pty.slavePath());
    QVERIFY(link.port.Open(PtyPort::Number, TRTSMode(rtsMode), TDTRMode(dtrMode)));
    QCOMPARE(link.port.RTS(), rts);
    QCOMPARE(link.port.DTR(), dtr);
    // A pseudo-terminal has no modem lines: they read false, writes are harmless.
    link.port.setRTS(true);
    link.port.setDTR(true);
    QVERIFY(!link.port.CTS() && !link.port.DSR() && !link.port.RI() && !link.port.DCD());
    QVERIFY(link.port.IsOpen());
}

// closeMaster takes away the device end, as an unplugged adapter would; the "abc" already sent is
// no longer counted and reads fail.
void TestTCOM::unpluggedDeviceReadsNothing()
{
    PtyPort link;
    QVERIFY(link.open());
    QVERIFY(link.deviceSends("abc"));
    link.pty.closeMaster();

    QCOMPARE(link.port.InBufUsed(), 0u);
    char buf[3];
    QVERIFY(!link.port.GetData(buf, 1));
    // A send to the vanished device fails and, unlike a send on a closed port, sets Error; RxFlush
    // fails as well.
    QVERIFY(!link.port.Send(uint8_t('Q')));
    QVERIFY(link.port.Error() != 0);
    QVERIFY(!link.port.RxFlush());
    QVERIFY(link.port.IsOpen()); // the handle stays until Close
    link.port.Close();
    QVERIFY(!link.port.IsOpen());
}

void TestTCOM::portMapNumbers()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Three plain files serve as devices, and a symlink gives ttyB a second name.
    const QString a = dir.filePath(QStringLiteral("ttyA"));
    const QString b = dir.filePath(QStringLiteral("ttyB"));
    const QString c = dir.filePath(QStringLiteral("ttyC"));
    for (const QString &f : {a, b, c}) {
        QFile file(f);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString linkToB = dir.filePath(QStringLiteral("by-id-B"));
    QVERIFY(QFile::link(b, linkToB));

    QMap<int, QString> ports{{1, a}, {3, linkToB}};
    PortMap map(&ports);
    QCOMPARE(map.deviceFor(1), a);
    QVERIFY(map.deviceFor(2).isEmpty());
    // numberFor resolves names, so ttyB is found under 3 through its link, while an unmapped
    // number gives an empty path.
    QCOMPARE(map.numberFor(b), 3); // the same device under another name

    // addDevices returns true only if it added something; ttyC takes 2, the lowest number free
    // with 1 and 3 taken, and add() of a known device returns its number without a second entry.
    QVERIFY(!map.addDevices({a, b}));  // both known: nothing changes
    QCOMPARE(ports.size(), 2);
    QVERIFY(map.addDevices({b, c}));   // c gets the lowest free number
    QCOMPARE(ports.value(2), c);
    QCOMPARE(map.add(c), 2);
    QCOMPARE(ports.size(), 3);
}

void TestTCOM::portMapPrefersStableNames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("by-id")));
    const QString dev = dir.filePath(QStringLiteral("ttyUSB0"));
    const QString other = dir.filePath(QStringLiteral("ttyUSB1"));
    for (const QString &f : {dev, other}) {
        QFile file(f);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString link = dir.filePath(QStringLiteral("by-id/usb-Mat_Device_1234-if00-port0"));
    QVERIFY(QFile::link(dev, link));

    // preferredPath returns the by-id link that points at the device, and the device path itself
    // when no link points there or the by-id directory does not exist.
    QCOMPARE(PortMap::preferredPath(dev, dir.filePath(QStringLiteral("by-id"))), link);
    QCOMPARE(PortMap::preferredPath(other, dir.filePath(QStringLiteral("by-id"))), other);
    QCOMPARE(PortMap::preferredPath(dev, dir.filePath(QStringLiteral("missing"))), dev);
}

QTEST_GUILESS_MAIN(TestTCOM)
#include "tst_tcom.moc"
