// The simulated device driven the way the program drives the real one:
// TCOM on its pseudo-terminal (or its line inside the program) through the
// port map, commands as single-byte sends, frames split by the frame reader
// in 100 ms-style passes. Every case runs on both transports.

#include "device/DeviceCommands.h"
#include "device/FrameReader.h"
#include "device/PortMap.h"
#include "device/TCOM.h"
#include "device/sim/SimulatedDevice.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Received {
    _Timer record;
    qint64 arrivedMs;
};

using Transport = SimulatedDevice::Transport;

Transport currentTransport()
{
    QFETCH_GLOBAL(int, transport);
    return Transport(transport);
}

// A device on the transport of the current run, not yet open.
struct Device : SimulatedDevice {
    Device() { setTransport(currentTransport()); }
};

// The host side: one port number leading to the device.
struct Host {
    QMap<int, QString> ports;
    PortMap map{&ports};
    TCOM port{&map};
    FrameReader reader{port};
    QList<Received> ticks;
    QList<Received> events;
    QElapsedTimer clock;

    explicit Host(const SimulatedDevice &device)
    {
        if (device.line())
            map.attachLine(3, device.line());
        else
            ports.insert(3, device.slavePath());
        reader.setTickHandler([this](const _Timer &r) { ticks << Received{r, clock.elapsed()}; });
        reader.setEventHandler([this](const _Timer &r) { events << Received{r, clock.elapsed()}; });
    }
    bool open()
    {
        port.setBaud(115200);
        return port.Open(3, RTS_DISABLED, DTR_DISABLED) && port.RxFlush();
    }
    bool start()
    {
        clock.start();
        return DeviceCommands::sendStart(port);
    }
    // One polling pass; handy inside QTRY_ conditions.
    bool pass()
    {
        reader.read();
        return true;
    }
};

AthleteScript smallScript()
{
    QString error;
    return AthleteScript::parse(QStringLiteral("0.250 1 pressed\n"
                                               "0.500 2 pressed\n"
                                               "0.750 1 free\n"
                                               "1.300 2 free\n"
                                               "1.600 1 pressed\n"
                                               "2.200 1 free\n"
                                               "2.600 1 pressed\n"
                                               "3.100 1 free\n"),
                                &error);
}

// Reduced Port after each event of smallScript().
const QList<int> SmallScriptPorts{2, 0, 1, 3, 2, 3, 2, 3};

} // namespace

class TestSimulatedDevice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data();
    void sendsNothingBeforeStart();
    void playsTheScriptWithTicks();
    void stopsAndStartsAgain();
    void strayBytesAreDroppedAndAllEventsArrive();
    void lostTick();
    void bounce();
    void unplugged();
    void faultNames();
};

void TestSimulatedDevice::initTestCase_data()
{
    QTest::addColumn<int>("transport");
#ifndef Q_OS_WIN
    QTest::newRow("pseudo-terminal") << int(Transport::PseudoTerminal);
#endif
    QTest::newRow("in-process line") << int(Transport::InProcess);
}

void TestSimulatedDevice::sendsNothingBeforeStart()
{
    Device device;
    device.setScript(SimulatedDevice::builtInAthlete(1));
    QString error;
    QVERIFY2(device.open(&error), qPrintable(error));
    Host host(device);
    QVERIFY(host.open());
    QVERIFY(host.port.Send(uint8_t('Q'))); // any other byte starts nothing
    QVERIFY(host.port.Send(uint8_t('0')));
    QTest::qWait(1500);
    QCOMPARE(host.port.InBufUsed(), 0u);
    QVERIFY(!device.isRunning());
}

void TestSimulatedDevice::playsTheScriptWithTicks()
{
    Device device;
    device.setScript(smallScript());
    QString error;
    QVERIFY2(device.open(&error), qPrintable(error));
    QSignalSpy started(&device, &SimulatedDevice::started);
    Host host(device);
    QVERIFY(host.open());
    QVERIFY(host.start());
    QVERIFY(started.wait(5000));

    QTRY_VERIFY_WITH_TIMEOUT(host.pass() && host.events.size() == 8 && host.ticks.size() >= 3, 20000);

    // Ticks: one per second, stamped with whole seconds, none before its time.
    for (int i = 0; i < host.ticks.size(); ++i) {
        QCOMPARE(TimerRecord::eventTime(host.ticks.at(i).record), double(i + 1));
        QVERIFY(host.ticks.at(i).arrivedMs >= (i + 1) * 1000 - 50);
    }
    // Events: channel, reduced Port, scripted time, rising counter.
    const AthleteScript script = smallScript();
    uint16_t lastTot = 0;
    for (int i = 0; i < 8; ++i) {
        const _Timer &r = host.events.at(i).record;
        QCOMPARE(int(r.Int_), script.events.at(i).channel);
        QCOMPARE(int(r.Port), SmallScriptPorts.at(i));
        QVERIFY(qAbs(TimerRecord::eventTime(r) - script.events.at(i).time) <= 1.0 / 57600);
        QVERIFY(host.events.at(i).arrivedMs >= qint64(script.events.at(i).time * 1000) - 50);
        QVERIFY(r.Tot > lastTot);
        lastTot = r.Tot;
    }
    QCOMPARE(host.reader.bytesDropped(), 0u);
}

void TestSimulatedDevice::stopsAndStartsAgain()
{
    Device device;
    device.setScript(smallScript());
    QString error;
    QVERIFY(device.open(&error));
    QSignalSpy stopped(&device, &SimulatedDevice::stopped);
    Host host(device);
    QVERIFY(host.open());
    QVERIFY(host.start());
    QTRY_VERIFY_WITH_TIMEOUT(host.pass() && host.ticks.size() >= 1, 10000);

    QVERIFY(DeviceCommands::sendStop(host.port));
    QVERIFY(stopped.wait(5000));
    QVERIFY(!device.isRunning());
    QTest::qWait(200);
    host.pass(); // whatever was on the way
    const int frames = int(host.reader.framesRead());
    QTest::qWait(1500);
    host.pass();
    QCOMPARE(int(host.reader.framesRead()), frames);
    QCOMPARE(host.port.InBufUsed(), 0u);

    // A new start begins from zero: time stamps and counter again.
    host.ticks.clear();
    host.events.clear();
    QVERIFY(host.start());
    QTRY_VERIFY_WITH_TIMEOUT(host.pass() && !host.events.isEmpty(), 10000);
    QVERIFY(qAbs(TimerRecord::eventTime(host.events.first().record) - 0.25) < 1e-4);
    QCOMPARE(int(host.events.first().record.Tot), 1);
    QVERIFY(DeviceCommands::sendStop(host.port));
    host.port.Close();
}

void TestSimulatedDevice::strayBytesAreDroppedAndAllEventsArrive()
{
    Device device;
    device.setScript(smallScript());
    device.addFault(SimFault::Stray);
    QString error;
    QVERIFY(device.open(&error));
    Host host(device);
    QVERIFY(host.open());
    QVERIFY(host.start());
    // Passes every 100 ms, as the program makes them.
    QTRY_VERIFY_WITH_TIMEOUT(host.pass() && host.events.size() == 8 && host.ticks.size() >= 3, 20000);
    QVERIFY(host.reader.bytesDropped() > 0);
    const AthleteScript script = smallScript();
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(int(host.events.at(i).record.Port), SmallScriptPorts.at(i));
        QVERIFY(qAbs(TimerRecord::eventTime(host.events.at(i).record) - script.events.at(i).time) <= 1.0 / 57600);
    }
}

void TestSimulatedDevice::lostTick()
{
    Device device;
    device.setScript(smallScript());
    device.addFault(SimFault::LostTick);
    QString error;
    QVERIFY(device.open(&error));
    Host host(device);
    QVERIFY(host.open());
    QVERIFY(host.start());
    QTRY_VERIFY_WITH_TIMEOUT(host.pass() && host.events.size() == 8 && host.ticks.size() >= 2, 20000);
    // The event at 3.1 s has arrived, so ticks 1 and 3 are there and 2 is not.
    QCOMPARE(TimerRecord::eventTime(host.ticks.at(0).record), 1.0);
    QCOMPARE(TimerRecord::eventTime(host.ticks.at(1).record), 3.0);
}

void TestSimulatedDevice::bounce()
{
    Device device;
    device.setScript(smallScript());
    device.addFault(SimFault::Bounce);
    QString error;
    QVERIFY(device.open(&error));
    Host host(device);
    QVERIFY(host.open());
    QVERIFY(host.start());
    QTRY_VERIFY_WITH_TIMEOUT(host.pass() && host.ticks.size() >= 4, 20000);

    // Channel 1's third change (the press at 1.6 s) bounces: released and
    // pressed again within 10 ms. The scripted events are all still there.
    QList<double> ch1;
    for (const Received &e : host.events)
        if (e.record.Int_ == 1)
            ch1 << TimerRecord::eventTime(e.record);
    QCOMPARE(host.events.size(), 8 + 2);
    QCOMPARE(ch1.size(), 6 + 2);
    QVERIFY(qAbs(ch1.at(2) - 1.6) < 1e-4);
    QVERIFY(ch1.at(3) - ch1.at(2) <= 0.010 && ch1.at(3) > ch1.at(2));
    QVERIFY(ch1.at(4) - ch1.at(2) <= 0.010 && ch1.at(4) > ch1.at(3));
    QCOMPARE(int(host.events.at(5).record.Port) & 1, 1); // released
    QCOMPARE(int(host.events.at(6).record.Port) & 1, 0); // pressed again
}

void TestSimulatedDevice::unplugged()
{
    Device device;
    device.setScript(SimulatedDevice::builtInAthlete(1));
    device.addFault(SimFault::Unplugged);
    device.setUnplugDelay(600);
    QString error;
    QVERIFY(device.open(&error));
    QSignalSpy unpluggedSpy(&device, &SimulatedDevice::unplugged);
    Host host(device);
    QVERIFY(host.open());
    QVERIFY(host.start());
    QVERIFY(unpluggedSpy.wait(10000));
    QVERIFY(!device.isOpen());

    // The host reads what came before, then nothing; a command fails.
    QTRY_VERIFY_WITH_TIMEOUT(host.pass() && host.port.InBufUsed() == 0, 5000);
    const int frames = int(host.reader.framesRead());
    QTest::qWait(300);
    host.pass();
    QCOMPARE(int(host.reader.framesRead()), frames);
    QVERIFY(!DeviceCommands::sendStop(host.port));
    QVERIFY(host.port.Error() != 0);
    host.port.Close();
    QVERIFY(!host.port.IsOpen());
}

void TestSimulatedDevice::faultNames()
{
    Device device;
    QString error;
    for (const QString &name : {QStringLiteral("stray"), QStringLiteral("lost-tick"), QStringLiteral("bounce"),
                                QStringLiteral("unplugged")})
        QVERIFY(device.addFault(name, &error));
    QVERIFY(device.hasFault(SimFault::LostTick) && device.hasFault(SimFault::Unplugged));
    QVERIFY(!device.addFault(QStringLiteral("smoke"), &error));
    QVERIFY(error.contains(QStringLiteral("smoke")));
}

QTEST_GUILESS_MAIN(TestSimulatedDevice)
#include "tst_simulateddevice.moc"
