// Runs a measurement in each mode on the simulated device and saves a
// screenshot of the screen after it: wirbelo_screens <folder>. The window
// fills the screen as a maximised window does, so run it under a display of
// the size to look at (xvfb-run -s "-screen 0 1366x768x24"). The first
// picture shows the first start, before any athlete exists.
// wirbelo_screens <folder> --long <seconds>: one mode-1 run of that length at
// 10 contacts per second, with the window and the live contact charts saved
// during and after it.
#include "AppTestBench.h"

#include "acquisition/MeasurementControl.h"
#include "app/AppFonts.h"
#include "app/SimulationOption.h"
#include "app/LiveContactChart.h"
#include "device/sim/SimulatedDevice.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {
void shoot(AppTestBench &bench, const QString &file)
{
    QTest::qWait(300);
    QScreen *screen = bench.window->screen();
    screen->grabWindow(0).save(file);
}

// The contact charts sit on a page the window never shows: for looking at
// them they are taken out as windows of their own.
void showCharts(TForm1 &w)
{
    int top = 0;
    for (LiveContactChart *chart : {w.Chart1, w.Chart2}) {
        chart->setParent(nullptr);
        chart->setWindowTitle(chart->objectName());
        chart->setGeometry(700, 420 + top, 880, 260);
        chart->show();
        top += 300;
    }
}

void saveCharts(TForm1 &w, const QString &folder, const QString &name)
{
    for (LiveContactChart *chart : {w.Chart1, w.Chart2})
        chart->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, name, chart->objectName()));
}

int longRun(const QString &folder, int seconds)
{
    AppTestBench bench(1, [seconds](AppSettings &s) {
        s.CountDown = 3;
        s.Sekunden = seconds;
    });
    AthleteScript script;
    for (int k = 0; k < (seconds + 3) * 10; ++k) {
        const double press = 0.1 * k + 0.03;
        script.add(press, 1 + k % 2, true);
        script.add(press + 0.04 + 0.01 * (k % 3), 1 + k % 2, false);
    }
    bench.setScript(script);
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    bench.window->setGeometry(0, 0, 1100, 950);
    showCharts(*bench.window);
    QTest::qWait(500);
    bench.window->activateWindow();
    bench.pressEnter();
    QTest::qWait(1000 * (seconds / 2));
    bench.window->grab().save(QStringLiteral("%1/long-running.png").arg(folder));
    saveCharts(*bench.window, folder, QStringLiteral("long-running"));
    bench.waitUntilIdle(1000 * (seconds + 60));
    QTest::qWait(500);
    saveCharts(*bench.window, folder, QStringLiteral("long-end"));
    const QList<StoredUnit> units = bench.units();
    qInfo("stored rows: %lld, records: %lld, sent: %lld", qlonglong(units.size()),
          units.isEmpty() ? 0LL : qlonglong(units[0].datenfeld.size() / 9), qlonglong(script.events.size()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppFonts::registerTahoma();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    if (argc > 3 && qstrcmp(argv[2], "--long") == 0)
        return longRun(folder, QString::fromLocal8Bit(argv[3]).toInt());
    for (int mode = 1; mode <= 6; ++mode) {
        AppTestBench bench(mode, [](AppSettings &s) {
            s.Sekunden = 5;
            s.SekundenSeit = 5;
            s.AbbruchT = 2;
            s.HoppingOptions = 1;
            s.HoppingCount = 10;
        });
        // Without a window manager "maximised" means nothing: fill the screen by hand.
        bench.window->setGeometry(bench.window->screen()->availableGeometry());
        if (mode == 1)
            shoot(bench, QStringLiteral("%1/first-start.png").arg(folder));
        bench.setScript(SimulationOption::athleteForMode(mode, bench.window->settings().EinzelMessung));
        bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
        bench.addAthlete(QStringLiteral("Mustermann"), QStringLiteral("Hans"));
        QTest::qWait(500);
        if (mode == 2)
            shoot(bench, QStringLiteral("%1/no-measurement.png").arg(folder));
        bench.window->activateWindow();
        bench.pressEnter();
        QTest::qWait(2500);
        shoot(bench, QStringLiteral("%1/mode%2-running.png").arg(folder).arg(mode));
        bench.waitUntilIdle(60000);
        if (bench.window->control().isRunning())
            bench.window->SpeedButton1Click();
        QTest::qWait(500);
        shoot(bench, QStringLiteral("%1/mode%2.png").arg(folder).arg(mode));
        if (mode == 1) {
            bench.window->ShowTab1();
            shoot(bench, QStringLiteral("%1/mode1-frequency.png").arg(folder));
        }
    }
    return 0;
}
