// What the port error box tells the operator, from a real port object that
// failed to open.
#include "acquisition/MeasurementControlPort.h"
#include "device/EnumComPorts.h"
#include "device/PortMap.h"
#include "device/PortOpenFailure.h"
#include "device/TCOM.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <grp.h>
#include <unistd.h>

// Each case builds the port stack the program uses, a port map over a plain QMap, a TCOM on that
// map and, where needed, a MeasurementControlPort, and checks the German operator text that a
// failed open produces.
class TestPortOpenFailure : public QObject {
    Q_OBJECT
private slots:
    void unassignedNumber();
    void missingDevice();
    void reasons_data();
    void reasons();
    void groupHintNamesTheGroup();
    void byIdLinkPreferred();
};

// An empty map gives COM4 no device, so the open fails and the details say so in three places: the
// port name, the device line and the reason.
void TestPortOpenFailure::unassignedNumber()
{
    QMap<int, QString> ports;
    PortMap map(&ports);
    TCOM port(&map);
    MeasurementControlPort link(port);
    QVERIFY(!link.open(4));
    const QString details = link.openFailureDetails();
    QVERIFY2(details.contains(QStringLiteral("Anschluss: COM4")), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("Gerät: nicht zugeordnet")), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("kein Gerät zugeordnet")), qPrintable(details));
}

void TestPortOpenFailure::missingDevice()
{
    QTemporaryDir dir;
    // The path lies in a fresh temporary directory where nothing was created, so the number is
    // mapped but the device file is missing and the reason is the ENOENT text.
    const QString path = dir.filePath(QStringLiteral("ttyUSB7"));
    QMap<int, QString> ports{{2, path}};
    PortMap map(&ports);
    TCOM port(&map);
    MeasurementControlPort link(port);
    QVERIFY(!link.open(2));
    const QString details = link.openFailureDetails();
    QVERIFY2(details.contains(QStringLiteral("Anschluss: COM2")), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("Gerät: ") + path), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("nicht vorhanden")), qPrintable(details));
}

// Three errno values get their own sentence; any other value, here EIO, falls back to the system's
// message from qt_error_string.
void TestPortOpenFailure::reasons_data()
{
    QTest::addColumn<uint>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << uint(ENOENT) << "Das Gerät ist nicht vorhanden (nicht angeschlossen?).";
    QTest::newRow("permission") << uint(EACCES) << "Keine Berechtigung, das Gerät zu öffnen.";
    QTest::newRow("busy") << uint(EBUSY) << "Das Gerät ist belegt (von einem anderen Programm geöffnet?).";
    QTest::newRow("other: the system's text") << uint(EIO) << qt_error_string(EIO);
}

void TestPortOpenFailure::reasons()
{
    QFETCH(uint, error);
    QFETCH(QString, reason);
    QCOMPARE(PortOpenFailure::reason(error), reason);
    const QString details = PortOpenFailure(3, QStringLiteral("/dev/ttyACM0"), error).details();
    // Only the first three lines are compared, port, device and reason, because a hint may follow
    // them.
    QCOMPARE(details.split(QLatin1Char('\n')).mid(0, 3),
             QStringList({"Anschluss: COM3", "Gerät: /dev/ttyACM0", "Ursache: " + reason}));
}

// The first two checks need no privileges: a file the process just created belongs to its own
// group, so even EACCES yields an empty hint.
void TestPortOpenFailure::groupHintNamesTheGroup()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyUSB0"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // Only a permission problem gets the hint.
    QVERIFY(PortOpenFailure::groupHint(path, ENOENT).isEmpty());
    // A file of our own group: we are a member, nothing to tell.
    QVERIFY(PortOpenFailure::groupHint(path, EACCES).isEmpty());

    // A group the process is not in (as the serial group is for a new user).
    const group *g = getgrnam("dialout");
    // Handing the file to another group needs chown as root, and a hint only appears for a group
    // the process is not a member of, so without both the rest is skipped.
    if (!g || geteuid() != 0)
        QSKIP("needs root and a group \"dialout\" to hand the file to");
    gid_t groups[64];
    const int n = getgroups(64, groups);
    for (int i = 0; i < n; ++i) {
        if (groups[i] == g->gr_gid)
            QSKIP("the test runs in the group \"dialout\"");
    }
    // The owner stays root and only the group changes, so groupHint now meets a group outside the
    // process's list and must name it and the usermod command that adds the user.
    QVERIFY(chown(QFile::encodeName(path).constData(), 0, g->gr_gid) == 0);
    const QString hint = PortOpenFailure::groupHint(path, EACCES);
    QVERIFY2(hint.contains(QStringLiteral("„dialout“")), qPrintable(hint));
    QVERIFY2(hint.contains(QStringLiteral("usermod -aG dialout")), qPrintable(hint));
    // The hint is appended as the last part of the details text.
    QVERIFY(PortOpenFailure(1, path, EACCES).details().endsWith(hint));
}

void TestPortOpenFailure::byIdLinkPreferred()
{
    // A re-plugged adapter may come back as another ttyUSB<n>; its by-id link
    // stays, and so does its number.
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("by-id"));
    const QString tty = dir.filePath(QStringLiteral("ttyUSB0"));
    QFile(tty).open(QIODevice::WriteOnly);
    const QString link = dir.filePath(QStringLiteral("by-id/usb-Mat_1234-if00-port0"));
    QVERIFY(QFile::link(tty, link));

    // A source that reports exactly one device at location, described as "Mat"; changing location
    // moves that device.
    struct Source final : SerialPortSource {
        QString location;
        QList<SerialDevice> devices() const override { return {{location, QStringLiteral("Mat")}}; }
    } source;
    source.location = tty;
    QMap<int, QString> ports{{1, dir.filePath(QStringLiteral("unplugged"))}};
    QList<ComPortEntry> list;
    QVERIFY(EnumComPorts(list, source, ports, dir.filePath(QStringLiteral("by-id"))));
    // Number 1 is held by an entry whose file does not exist, so the new device gets the lowest
    // free number, 2, and the map stores its by-id link rather than the tty path.
    QCOMPARE(ports.value(2), link);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().name, QStringLiteral("COM2"));

    // Plugged in again as ttyUSB1: same link, same number, no change to the map.
    const QString tty1 = dir.filePath(QStringLiteral("ttyUSB1"));
    QVERIFY(QFile::rename(tty, tty1));
    QVERIFY(QFile::remove(link));
    QVERIFY(QFile::link(tty1, link));
    source.location = tty1;
    // The link now resolves to ttyUSB1, so the device is recognised under number 2, nothing is
    // added and the call returns false; the stale number 1 is kept, which the map size of 2
    // confirms.
    QVERIFY(!EnumComPorts(list, source, ports, dir.filePath(QStringLiteral("by-id"))));
    QCOMPARE(list.first().name, QStringLiteral("COM2"));
    QCOMPARE(ports.size(), 2);
}

QTEST_GUILESS_MAIN(TestPortOpenFailure)
#include "tst_portopenfailure.moc"
