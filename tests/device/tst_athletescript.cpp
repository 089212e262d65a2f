// Athlete scripts: the text format, and the built-in athletes checked
// against what each test mode needs from them.

#include "device/sim/AthleteScript.h"
#include "device/sim/SimulatedDevice.h"

#include <QTest>

class TestAthleteScript : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void textRoundTrip();
    void builtInAthletes_data();
    void builtInAthletes();
};

void TestAthleteScript::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("events");
    QTest::addColumn<QString>("error"); // start of the message, empty when fine

    QTest::newRow("events, comments and blank lines")
        << QStringLiteral("# warm-up\n\n0.5 1 pressed\n  0.75\t1 free  # lift\r\n1 2 PRESSED\n") << 3 << QString();
    QTest::newRow("empty text") << QString() << 0 << QString();
    QTest::newRow("unsorted lines are put in time order") << QStringLiteral("2 1 free\n1 1 pressed\n") << 2 << QString();
    QTest::newRow("missing field") << QStringLiteral("0.5 1 pressed\n0.6 1\n") << 0 << QStringLiteral("line 2:");
    QTest::newRow("bad time") << QStringLiteral("\n\nsoon 1 pressed\n") << 0 << QStringLiteral("line 3:");
    QTest::newRow("negative time") << QStringLiteral("-0.1 1 pressed") << 0 << QStringLiteral("line 1:");
    QTest::newRow("time past the record's range") << QStringLiteral("100000 1 pressed") << 0 << QStringLiteral("line 1:");
    // The host sums the time fields in 32-bit signed arithmetic: past about
    // 37282.7 s a record's time would come out negative.
    QTest::newRow("time past the host's 32-bit tick sum") << QStringLiteral("40000 1 pressed") << 0 << QStringLiteral("line 1:");
    QTest::newRow("last time the host reads right") << QStringLiteral("37282 1 pressed") << 1 << QString();
    QTest::newRow("channel 3") << QStringLiteral("# x\n0.5 3 pressed") << 0 << QStringLiteral("line 2:");
    QTest::newRow("unknown state") << QStringLiteral("0.5 1 down") << 0 << QStringLiteral("line 1:");
    QTest::newRow("extra field") << QStringLiteral("0.5 1 free now") << 0 << QStringLiteral("line 1:");
}

void TestAthleteScript::parse()
{
    QFETCH(QString, text);
    QFETCH(int, events);
    QFETCH(QString, error);
    QString message = QStringLiteral("not set");
    const AthleteScript s = SimulatedDevice::parseScript(text, &message);
    if (error.isEmpty()) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
    } else {
        QVERIFY2(message.startsWith(error), qPrintable(message));
    }
    QCOMPARE(s.events.size(), events);
    for (int i = 1; i < s.events.size(); ++i)
        QVERIFY(s.events.at(i - 1).time <= s.events.at(i).time);
}

void TestAthleteScript::textRoundTrip()
{
    QString error;
    const AthleteScript s = AthleteScript::parse(QStringLiteral("0.5 1 pressed\n0.75 2 pressed\n1.25 1 free\n"), &error);
    QCOMPARE(s.events.size(), 3);
    QCOMPARE(s.events.at(1).channel, 2);
    QVERIFY(s.events.at(1).pressed);
    QVERIFY(!s.events.at(2).pressed);
    const AthleteScript back = AthleteScript::parse(s.toText(), &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(back.toText(), s.toText());
}

namespace {

// What the host's decoding will make of a script: support phases (ground
// contact from a press while the other mat is free to the release that
// leaves both free) and flights between them.
struct Shape {
    int presses = 0;
    QList<double> supportStarts;
    QList<double> supportEnds;
    bool perChannelAlternates = true;
    double shortestSameChannelGap = 1e9;
};

Shape shapeOf(const AthleteScript &s)
{
    Shape sh;
    bool pressed[3] = {false, false, false};
    double last[3] = {-1, -1, -1};
    for (const ScriptEvent &e : s.events) {
        const int ch = e.channel, other = 3 - ch;
        if (pressed[ch] == e.pressed)
            sh.perChannelAlternates = false;
        if (last[ch] >= 0)
            sh.shortestSameChannelGap = qMin(sh.shortestSameChannelGap, e.time - last[ch]);
        last[ch] = e.time;
        if (e.pressed) {
            ++sh.presses;
            if (!pressed[other])
                sh.supportStarts << e.time;
        } else if (!pressed[other]) {
            sh.supportEnds << e.time;
        }
        pressed[ch] = e.pressed;
    }
    return sh;
}

} // namespace

void TestAthleteScript::builtInAthletes_data()
{
    QTest::addColumn<int>("mode");
    for (int m = 1; m <= 6; ++m)
        QTest::addRow("mode %d", m) << m;
}

void TestAthleteScript::builtInAthletes()
{
    QFETCH(int, mode);
    const AthleteScript s = SimulatedDevice::builtInAthlete(mode);
    QVERIFY(!s.isEmpty());
    const Shape sh = shapeOf(s);
    // Every channel alternates pressed/free, and changes are well apart from
    // each other so a 30 ms debounce keeps them all.
    QVERIFY(sh.perChannelAlternates);
    QVERIFY2(sh.shortestSameChannelGap > 0.030 + 0.01, qPrintable(QString::number(sh.shortestSameChannelGap)));
    const ScriptEvent first = s.events.first();

    switch (mode) {
    case 1: { // about 8-10 contacts a second, alternating feet, 0.3 s to about 9.5 s
        QVERIFY(first.time >= 0.2 && first.time <= 0.5);
        QVERIFY(s.duration() >= 9.3 && s.duration() <= 10.0);
        const double rate = sh.presses / (s.duration() - first.time);
        QVERIFY2(rate >= 8.0 && rate <= 10.0, qPrintable(QString::number(rate)));
        int lastPress = 0;
        for (const ScriptEvent &e : s.events) {
            if (!e.pressed)
                continue;
            QVERIFY(e.channel != lastPress);
            lastPress = e.channel;
        }
        break;
    }
    case 2: // one jump: exactly two support phases
    case 3: // a series: at least three
    case 6: { // hopping: a hop target of 10 needs 14 jump-list rows
        QVERIFY(first.channel == 1 && first.pressed); // channel 1 first frees channel 2's flag
        const int phases = sh.supportStarts.size();
        if (mode == 2)
            QCOMPARE(phases, 2);
        else if (mode == 3)
            QVERIFY(phases >= 3 && phases <= 8);
        else
            QVERIFY(phases >= 17);
        QCOMPARE(sh.supportEnds.size(), phases); // the athlete steps off at the end
        for (int i = 0; i + 1 < phases; ++i) {
            const double support = sh.supportEnds.at(i) - sh.supportStarts.at(i);
            const double flight = sh.supportStarts.at(i + 1) - sh.supportEnds.at(i);
            QVERIFY2(support >= 0.15 && support <= 0.30, qPrintable(QString::number(support)));
            QVERIFY2(flight >= 0.30 && flight <= 0.55, qPrintable(QString::number(flight)));
        }
        if (mode != 6)
            QVERIFY(sh.supportStarts.at(1) - sh.supportEnds.at(0) >= 0.45);
        break;
    }
    case 4: { // starts on mat 1 alone, then mat to mat with a flight before each landing
        QVERIFY(first.channel == 1 && first.pressed);
        QVERIFY(s.events.at(1).channel == 1 && !s.events.at(1).pressed);
        int lastMat = 1;
        bool pressed[3] = {false, true, false};
        for (int i = 1; i < s.events.size(); ++i) {
            const ScriptEvent &e = s.events.at(i);
            if (e.pressed) {
                QVERIFY(!pressed[1] && !pressed[2]); // landing from a flight
                QCOMPARE(e.channel, 3 - lastMat);    // on the other mat
                lastMat = e.channel;
            }
            pressed[e.channel] = e.pressed;
        }
        QVERIFY(s.duration() >= 0.3 + 15 + 3 - 0.5);
        break;
    }
    case 5: { // stands, one flight of about 400 ms, lands and stays
        QVERIFY(first.pressed);
        QCOMPARE(sh.supportStarts.size(), 2);
        QCOMPARE(sh.supportEnds.size(), 1);
        const double flight = sh.supportStarts.at(1) - sh.supportEnds.at(0);
        QVERIFY(qAbs(flight - 0.4) < 0.02);
        QVERIFY(sh.supportEnds.at(0) - first.time >= 0.9);
        break;
    }
    }
}

QTEST_GUILESS_MAIN(TestAthleteScript)
#include "tst_athletescript.moc"
