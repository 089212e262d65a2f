// Runs a mode-1 and a sideways measurement on the simulated device and saves
// a screenshot of every tab of the raw data viewer and its "AllStuetz" print
// after each:
// form3_screens <folder>.
#include "AppTestBench.h"

#include "acquisition/MeasurementControl.h"
#include "app/AppFonts.h"
#include "device/sim/SimulatedDevice.h"
#include "diagnostics/ui/TForm3.h"

#include <QApplication>
#include <QPrinter>
#include <QTabWidget>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppFonts::registerTahoma();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    for (int mode : {1, 4}) {
        AppTestBench bench(mode, [](AppSettings &s) {
            s.Sekunden = 5;
            s.SekundenSeit = 5;
        });
        bench.setScript(SimulatedDevice::builtInAthlete(mode));
        bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
        bench.window->show();
        QTest::qWait(500);
        bench.pressEnter();
        bench.waitUntilIdle(60000);
        if (bench.window->control().isRunning())
            bench.window->SpeedButton1Click();
        QTest::qWait(500);
        auto *form3 = bench.window->findChild<TForm3 *>();
        bench.window->toggleRawDataViewer();
        QTest::qWait(300);
        form3->InsertIntoListView();
        form3->GrafikzeigenClick();
        form3->Button2Click();
        form3->Button4Click();
        for (int tab = 0; tab < form3->PageControl1->count(); ++tab) {
            form3->PageControl1->setCurrentIndex(tab);
            QTest::qWait(300);
            form3->grab().save(QStringLiteral("%1/form3-mode%2-tab%3.png").arg(folder).arg(mode).arg(tab));
        }
        // The "AllStuetz" print as a PDF beside the screenshots.
        form3->askPrinter = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QStringLiteral("%1/allstuetz-mode%2.pdf").arg(folder).arg(mode));
            return true;
        };
        form3->PrintListview();
        bench.window->toggleRawDataViewer();
    }
    return 0;
}
