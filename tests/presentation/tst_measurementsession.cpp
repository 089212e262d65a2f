// The measurement session, fed a recorded byte stream through the real frame
// reader pass by pass: the signals every view subscribes to, in order, for
// each mode.
#include "RecordScript.h"
#include "acquisition/MeasurementControlLink.h"
#include "acquisition/MeasurementState.h"
#include "device/ByteSource.h"
#include "device/FrameReader.h"
#include "presentation/ListStore.h"
#include "presentation/MeasurementSession.h"
#include "presentation/SessionPrompts.h"
#include "presentation/SignalSounds.h"
#include "settings/AppSettings.h"

#include <QtTest>

namespace {

// The device link over a byte buffer: whatever the test appends arrives as
// if the device had sent it, and is split into frames by the frame reader.
class StreamLink final : public MeasurementControlLink {
public:
    StreamLink() : m_reader(m_bytes) {}

    void arrive(const QByteArray &bytes) { m_bytes.append(bytes); }
    QStringList commands;

    bool open(int) override { return m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void rxFlush() override {}
    void txFlush() override {}
    void sendStart() override { commands << QStringLiteral("S0"); }
    void sendStop() override { commands << QStringLiteral("Q0"); }
    void readFrames(const std::function<bool()> &keepGoing,
                    const std::function<void(const _Timer &)> &onRecord) override
    {
        m_reader.setKeepRunning(keepGoing);
        m_reader.setTickHandler(onRecord);
        m_reader.setEventHandler(onRecord);
        m_reader.read();
    }

private:
    BufferByteSource m_bytes;
    FrameReader m_reader;
    bool m_open = false;
};

class CountingSounds final : public SignalSounds {
public:
    void setEnabled(bool on) override { enabled = on; }
    void playBeep() override { beeps += enabled; }
    void playHBeep() override { hBeeps += enabled; }
    bool enabled = false;
    int beeps = 0;
    int hBeeps = 0;
};

class ScriptedPrompts final : public SessionPrompts {
public:
    bool askRetryPort(const QString &) override { return false; }
    void inform(const QString &text) override { informed << text; }
    void showError(const QString &text) override { errors << text; }
    QStringList informed, errors;
};

// One device second: a tick frame, then the event frames of that second.
using Second = QList<_Timer>;

struct Bench {
    AppSettings settings;
    MeasurementState state;
    ListStore store;
    StreamLink link;
    CountingSounds sounds;
    ScriptedPrompts prompts;
    std::unique_ptr<MeasurementSession> session;
    QStringList signalsSeen;

    explicit Bench(int mode)
    {
        settings.Modus = mode;
        settings.CountDown = 2;
        settings.Sekunden = 2;
        settings.SekundenSeit = 2;
        settings.TonAn = true;
        session = std::make_unique<MeasurementSession>(settings, state, link, store);
        session->setSounds(&sounds);
        session->setPrompts(&prompts);
        MeasurementSession *s = session.get();
        auto note = [this](const QString &name) { signalsSeen << name; };
        QObject::connect(s, &MeasurementSession::started, s, [=](Mode m) { note(QStringLiteral("started %1").arg(modeNumber(m))); });
        QObject::connect(s, &MeasurementSession::ticked, s,
                         [=](int e, int c) { note(QStringLiteral("ticked %1 %2").arg(e).arg(c)); });
        QObject::connect(s, &MeasurementSession::contactCountChanged, s,
                         [=](int n) { note(QStringLiteral("contacts %1").arg(n)); });
        QObject::connect(s, &MeasurementSession::phasesChanged, s, [=] { note(QStringLiteral("phases")); });
        QObject::connect(s, &MeasurementSession::jumpListChanged, s, [=] { note(QStringLiteral("jumps")); });
        QObject::connect(s, &MeasurementSession::singleJumpCompleted, s, [=](double flight, double height) {
            note(QStringLiteral("single jump %1 ms %2 cm").arg(qRound(flight * 1000)).arg(height * 100, 0, 'f', 2));
        });
        QObject::connect(s, &MeasurementSession::stopped, s, [=] { note(QStringLiteral("stopped")); });
        QObject::connect(s, &MeasurementSession::stored, s, [=](long long id) { note(QStringLiteral("stored %1").arg(id)); });
        QObject::connect(s, &MeasurementSession::failed, s, [=](const QString &r) { note(QStringLiteral("failed ") + r); });
    }

    // Plays the seconds, one polling pass each, until the run ends by itself
    // (or the seconds run out).
    void play(const QList<Second> &seconds)
    {
        uint16_t tot = 0;
        for (const Second &second : seconds) {
            if (!session->isRunning())
                return;
            link.arrive(RecordScript::frame(RecordScript::tick(++tot)));
            for (const _Timer &r : second)
                link.arrive(RecordScript::frame(RecordScript::sent(r)));
            session->control().Timer2_HiTimer();
        }
    }

    // The signals with runs of the same line folded ("phases x3").
    QStringList folded() const
    {
        QStringList out;
        int run = 0;
        for (int i = 0; i < signalsSeen.size(); ++i) {
            ++run;
            if (i + 1 < signalsSeen.size() && signalsSeen[i + 1] == signalsSeen[i])
                continue;
            out << (run > 1 ? QStringLiteral("%1 x%2").arg(signalsSeen[i]).arg(run) : signalsSeen[i]);
            run = 0;
        }
        return out;
    }
};

_Timer at(double t, int channel, bool pressed1, bool pressed2)
{
    return RecordScript::make(RecordScript::ticksOf(t), uint8_t(channel),
                              uint8_t((pressed1 ? 0 : 1) | (pressed2 ? 0 : 2)));
}

// Both feet land at t, leave 200 ms later.
Second landing(double t)
{
    return {at(t, 1, true, false), at(t + 0.01, 2, true, true), at(t + 0.18, 1, false, true),
            at(t + 0.2, 2, false, false)};
}

} // namespace

class TestMeasurementSession : public QObject {
    Q_OBJECT
private slots:
    void signalSequenceOfEachMode_data();
    void signalSequenceOfEachMode();
    void jumpListFollowsTheLiveSupportPhases();
};

void TestMeasurementSession::signalSequenceOfEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("singleJump");
    QTest::addColumn<QList<Second>>("seconds");
    QTest::addColumn<QStringList>("expected");

    // Mode 1: countdown 2 s, exercise 2 s; steps in the exercise are counted.
    const Second steps = {at(2.2, 1, true, false), at(2.3, 1, false, false), at(2.5, 2, false, true),
                          at(2.6, 2, false, false)};
    QTest::newRow("1 Wirbelo: countdown, exercise time")
        << 1 << false << QList<Second>{{}, {}, steps, {}, {}}
        << QStringList{"started 1", "contacts 0", "ticked 0 1", "ticked 0 0", "ticked 1 0", "contacts 1",
                       "phases x2", "contacts 2", "phases x2", "ticked 2 0", "stopped"};

    // Mode 2 with "EinzelMessung": take-off and landing end the run at once.
    QTest::newRow("2 single jump stops at the landing")
        << 2 << true << QList<Second>{landing(0.3) + landing(1.0), {}}
        << QStringList{"started 2", "jumps", "contacts 0", "ticked 1 0", "phases", "jumps", "phases", "jumps",
                       "phases", "jumps", "phases", "jumps", "phases", "jumps", "stopped",
                       "single jump 500 ms 30.66 cm"};

    // Mode 4: started by the first landing on the other mat; two seconds after it the run ends.
    const Second sideways = {at(0.2, 1, true, false), at(0.5, 1, false, false), at(0.7, 2, false, true),
                             at(0.9, 2, false, false), at(1.1, 1, true, false)};
    QTest::newRow("4 sideways: exercise time from the start")
        << 4 << false << QList<Second>{sideways, {}, {}, {}}
        << QStringList{"started 4", "contacts 0", "ticked 0 0", "phases x2", "contacts 1", "phases x2",
                       "contacts 2", "phases", "ticked 1 0", "ticked 2 0", "stopped"};

    // Mode 5: stands, jumps, lands; the next tick ends the run.
    const Second cmj = {at(0.2, 1, true, false), at(0.21, 2, true, true), at(0.6, 1, false, true),
                        at(0.61, 2, false, false), at(1.02, 1, true, false), at(1.03, 2, true, true)};
    QTest::newRow("5 CMJ: ends with the flight")
        << 5 << false << QList<Second>{{}, cmj, {}, {}}
        << QStringList{"started 5", "contacts 0", "ticked 1 0", "ticked 2 0", "phases x6", "ticked 3 0",
                       "stopped"};
}

void TestMeasurementSession::signalSequenceOfEachMode()
{
    QFETCH(int, mode);
    QFETCH(bool, singleJump);
    QFETCH(QList<Second>, seconds);
    QFETCH(QStringList, expected);

    Bench b(mode);
    b.settings.EinzelMessung = singleJump;
    b.session->toggle();
    QVERIFY(b.session->isRunning());
    QCOMPARE(b.link.commands, QStringList{"S0"});
    b.play(seconds);
    QVERIFY(!b.session->isRunning());
    QCOMPARE(b.link.commands, (QStringList{"S0", "Q0"}));
    QCOMPARE(b.folded(), expected);
    QCOMPARE(b.session->mode(), modeOf(mode));
}

void TestMeasurementSession::jumpListFollowsTheLiveSupportPhases()
{
    // Hopping: the jump list in the store grows with each landing; the hop
    // target ends the run when the list has four rows beyond the first two.
    Bench b(6);
    b.settings.HoppingOptions = 1;
    b.settings.HoppingCount = 1;
    b.session->toggle();
    b.play({landing(0.3), landing(1.0)});
    QVERIFY(b.session->isRunning());
    QCOMPARE(b.store.table(ListKind::Jumps).rows.size(), std::size_t(2));
    QCOMPARE(b.store.table(ListKind::Jumps).rows[0].caption, QStringLiteral("-"));
    b.play({landing(1.7), landing(2.4), landing(3.1)});
    QVERIFY(!b.session->isRunning());
    QCOMPARE(b.store.table(ListKind::Jumps).rows.size(), std::size_t(5));
    QCOMPARE(b.state.Stuetzphasen.size(), std::size_t(5));
    QVERIFY(b.signalsSeen.endsWith(QStringLiteral("stopped")));
    QVERIFY(!b.signalsSeen.contains(QStringLiteral("single jump")));
}

QTEST_GUILESS_MAIN(TestMeasurementSession)
#include "tst_measurementsession.moc"
