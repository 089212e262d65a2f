// The athlete's windows inside the whole program: the simulated device runs
// a mode-1 test and a single jump started from the windows with the space
// bar, and the windows show what the main window measured.
#include "AppTestBench.h"
#include "ListViewCells.h"

#include "acquisition/MeasurementControl.h"
#include "app/MeasurementListView.h"
#include "app/SoundSignals.h"
#include "fullscreen/ui/TVBO.h"
#include "fullscreen/ui/TVollbildNTG.h"
#include "fullscreen/ui/TVollbildschirm.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Alternating steps from 0.2 s to about 3.5 s.
AthleteScript steps()
{
    AthleteScript s;
    int foot = 1;
    for (double t = 0.2; t < 3.5; t += 0.125) {
        s.add(t, foot, true);
        s.add(t + 0.080, foot, false);
        foot = 3 - foot;
    }
    s.sort();
    return s;
}

// One jump: support 200 ms, flight 500 ms, landing.
AthleteScript oneJump()
{
    AthleteScript s;
    for (double land : {0.3, 1.0}) {
        s.add(land, 1, true);
        s.add(land + 0.010, 2, true);
        s.add(land + 0.180, 1, false);
        s.add(land + 0.200, 2, false);
    }
    s.sort();
    return s;
}

} // namespace

class TestFullScreenProgram : public QObject {
    Q_OBJECT
private slots:
    void commandsFollowTheMode();
    void wirbeloTestFromTheAthletesWindow();
    void singleJumpFromTheAthletesWindow();
};

void TestFullScreenProgram::commandsFollowTheMode()
{
    AppTestBench bench(4);
    QVERIFY(bench.valid());
    TForm1 &w = *bench.window;
    QVERIFY(!w.actions().VollBildAn->isEnabled());
    QVERIFY(!w.actions().VollbildOptionen->isEnabled());
    w.actions().NTGe->trigger();
    QVERIFY(w.actions().VollBildAn->isEnabled());
    QVERIFY(w.actions().VollbildOptionen->isEnabled());

    // The options dialog opens modally on the jump tab.
    QTimer::singleShot(0, &w, [&w] {
        QVERIFY(w.VBO()->isVisible());
        QVERIFY(!w.VBO()->PageControl1->isTabVisible(0));
        QVERIFY(w.VBO()->PageControl1->isTabVisible(1));
        w.VBO()->reject();
    });
    w.actions().VollbildOptionen->trigger();
    QVERIFY(!w.VBO()->isVisible());
}

void TestFullScreenProgram::wirbeloTestFromTheAthletesWindow()
{
    AppTestBench bench(1);
    QVERIFY(bench.valid());
    bench.setScript(steps());
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    TForm1 &w = *bench.window;
    w.actions().VollBildAn->trigger();
    TVollbildschirm *screen = w.Vollbildschirm();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QVERIFY(!w.VollbildNTG()->isVisible());

    QTest::keyClick(screen, Qt::Key_Space);
    QVERIFY(w.control().isRunning());
    QCOMPARE(screen->machine().state(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(screen->machine().state(), 2, 5000);
    QVERIFY(bench.waitUntilIdle());
    // The finished screen with the count of the stored measurement.
    QCOMPARE(screen->machine().state(), 3);
    QVERIFY(screen->Timer1.isActive());
    QCOMPARE(bench.units().size(), 1);
    QCOMPARE(ListViewCells::rowCount(w.ListView4), 1);
    QVERIFY(screen->machine().values().contactCount > 0);
    QCOMPARE(QString::number(screen->machine().values().contactCount), ListViewCells::text(w.ListView4, 0, 9));

    QTest::keyClick(screen, Qt::Key_Escape);
    QVERIFY(!screen->isVisible());
}

void TestFullScreenProgram::singleJumpFromTheAthletesWindow()
{
    AppTestBench bench(2, [](AppSettings &s) { s.EinzelMessung = false; s.AbbruchT = 3; });
    QVERIFY(bench.valid());
    bench.setScript(oneJump());
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    TForm1 &w = *bench.window;
    w.actions().VollBildAn->trigger();
    TVollbildNTG *screen = w.VollbildNTG();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QVERIFY(w.settings().EinzelMessung);

    const int signalsBefore = w.sounds().hBeepCount();
    QTest::keyClick(screen, Qt::Key_Space);
    QCOMPARE(screen->machine().state(), 1);
    QVERIFY(!w.control().isRunning());
    // The countdown starts the measurement at its fourth tick.
    QTRY_VERIFY_WITH_TIMEOUT(w.control().isRunning() || !bench.units().isEmpty(), 6000);
    QVERIFY(w.sounds().hBeepCount() > signalsBefore);
    // The second landing stops it at once (single measurement) and shows the height.
    QTRY_COMPARE_WITH_TIMEOUT(screen->machine().state(), 2, 8000);
    QVERIFY(!w.control().isRunning());
    QCOMPARE(screen->machine().shown().number, 31); // 9.81 x 0.5^2 / 8 = 0.3066 m
    QCOMPARE(bench.units().size(), 1);

    // Closing the program with the window open gives the operator's setting back.
    w.close();
    QVERIFY(!screen->isVisible());
    QVERIFY(!bench.ini->read().EinzelMessung);
}

QTEST_MAIN(TestFullScreenProgram)
#include "tst_fullscreen_program.moc"
