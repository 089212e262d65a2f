// Runs a measurement in each mode on the simulated device and saves a
// screenshot of the screen after it: wirbelo_screens <folder>. The window
// fills the screen as a maximised window does, so run it under a display of
// the size to look at (xvfb-run -s "-screen 0 1366x768x24"). The first
// picture shows the first start, before any athlete exists.
#include "AppTestBench.h"

#include "acquisition/MeasurementControl.h"
#include "app/AppFonts.h"
#include "app/SimulationOption.h"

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
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppFonts::registerTahoma();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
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
