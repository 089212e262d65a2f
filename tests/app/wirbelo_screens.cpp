// Runs a measurement in each mode on the simulated device and saves a
// screenshot of the main window after it: wirbelo_screens <folder>.
#include "AppTestBench.h"

#include "acquisition/MeasurementControl.h"
#include "app/AppFonts.h"
#include "device/sim/SimulatedDevice.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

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
        bench.setScript(SimulatedDevice::builtInAthlete(mode));
        bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
        bench.addAthlete(QStringLiteral("Mustermann"), QStringLiteral("Hans"));
        bench.window->showMaximized();
        QTest::qWait(500);
        bench.pressEnter();
        QTest::qWait(2500);
        bench.window->grab().save(QStringLiteral("%1/mode%2-running.png").arg(folder).arg(mode));
        bench.waitUntilIdle(60000);
        if (bench.window->control().isRunning())
            bench.window->SpeedButton1Click();
        QTest::qWait(500);
        if (mode == 1)
            bench.window->ShowTab1();
        QTest::qWait(300);
        bench.window->grab().save(QStringLiteral("%1/mode%2.png").arg(folder).arg(mode));
    }
    return 0;
}
