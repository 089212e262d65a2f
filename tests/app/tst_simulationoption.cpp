// "--simulate": which athlete the simulated device plays.

#include "app/SimulationOption.h"
#include "device/sim/SimulatedDevice.h"

#include <QtTest>

namespace {
// Times the athlete lands on mat 1: one per support phase of a jump test.
int landings(const AthleteScript &s)
{
    // Counts the presses on channel 1. A single jump gives 2 and a series at least 3.
    int n = 0;
    for (const ScriptEvent &e : s.events)
        n += e.channel == 1 && e.pressed ? 1 : 0;
    return n;
}
// Compares the events by time, channel and press state only. Any other field is ignored.
bool same(const AthleteScript &a, const AthleteScript &b)
{
    if (a.events.size() != b.events.size())
        return false;
    for (int i = 0; i < a.events.size(); ++i) {
        const ScriptEvent &x = a.events.at(i);
        const ScriptEvent &y = b.events.at(i);
        if (x.time != y.time || x.channel != y.channel || x.pressed != y.pressed)
            return false;
    }
    return true;
}
} // namespace

class TestSimulationOption : public QObject {
    Q_OBJECT
private slots:
    void athleteFollowsModeAndSingleJumpSetting_data();
    void athleteFollowsModeAndSingleJumpSetting();
    void deviceOpensWithTheStoredModesAthlete();
};

// Modes 2 and 3 choose athlete 3 for a series or athlete 2 for a single measurement. Every other
// mode plays the athlete with its own number.
void TestSimulationOption::athleteFollowsModeAndSingleJumpSetting_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("einzelMessung");
    QTest::addColumn<int>("builtIn");
    QTest::newRow("NTG, series allowed: a series") << 2 << false << 3;
    QTest::newRow("NTG, single measurement: one jump") << 2 << true << 2;
    QTest::newRow("NTG series mode, series allowed") << 3 << false << 3;
    QTest::newRow("NTG series mode, single measurement") << 3 << true << 2;
    QTest::newRow("Wirbelo") << 1 << false << 1;
    QTest::newRow("sideways") << 4 << true << 4;
    QTest::newRow("CMJ") << 5 << false << 5;
    QTest::newRow("Hopping ignores the single-jump setting") << 6 << true << 6;
}

void TestSimulationOption::athleteFollowsModeAndSingleJumpSetting()
{
    QFETCH(int, mode);
    QFETCH(bool, einzelMessung);
    QFETCH(int, builtIn);
    const AthleteScript s = SimulationOption::athleteForMode(mode, einzelMessung);
    QVERIFY(same(s, SimulatedDevice::builtInAthlete(builtIn)));
    // A series gives the three or more support phases that make mode 3.
    if (mode == 2 || mode == 3)
        QVERIFY(einzelMessung ? landings(s) == 2 : landings(s) >= 3);
}

void TestSimulationOption::deviceOpensWithTheStoredModesAthlete()
{
    // Plain --simulate lets the stored mode choose. Mode 2 with series allowed gives athlete 3, as
    // in the table above.
    const SimulationOption plain = SimulationOption::fromArguments({"wirbelo", "--simulate"});
    QVERIFY(plain.enabled);
    QString error;
    auto device = plain.openDevice(2, false, &error);
    QVERIFY2(device, qPrintable(error));
    QVERIFY(same(device->script(), SimulatedDevice::builtInAthlete(3)));

    // A chosen athlete stays whatever the setting.
    const SimulationOption chosen = SimulationOption::fromArguments({"wirbelo", "--simulate=2"});
    device = chosen.openDevice(1, false, &error);
    QVERIFY2(device, qPrintable(error));
    QVERIFY(same(device->script(), SimulatedDevice::builtInAthlete(2)));
}

QTEST_GUILESS_MAIN(TestSimulationOption)
#include "tst_simulationoption.moc"
