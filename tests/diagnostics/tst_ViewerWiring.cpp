// The raw data viewer and the "Info" message inside the main window, after a
// measurement on the simulated device.

#include "AppTestBench.h"

#include "acquisition/MeasurementControl.h"
#include "app/MeasurementListView.h"
#include "device/sim/SimulatedDevice.h"
#include "diagnostics/ui/ClickBar.h"
#include "diagnostics/ui/TForm3.h"

#include <QAction>
#include <QApplication>
#include <QLineSeries>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// Runs a whole measurement on the simulated device through the main window of an AppTestBench,
// then checks two pieces of window wiring. Ctrl+F12 shows and hides the TForm3 viewer, whose
// record list, timeline series and log must match the bench's ReplayRecords. The Info action must
// report the build's version in a message box. Each test builds its own bench, so no state passes
// from one test to the other.
class TestViewerWiring : public QObject {
    Q_OBJECT
private slots:
    void viewerShowsTheLastEvaluation();
    void infoShowsTheVersion();
};

void TestViewerWiring::viewerShowsTheLastEvaluation()
{
    AppTestBench bench(1);
    QVERIFY(bench.valid());
    bench.setScript(SimulatedDevice::builtInAthlete(1));
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    bench.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(bench.window.get()));
    // Enter starts the measurement and waitUntilIdle allows it up to 60 s; QTRY_VERIFY then polls
    // until the stored measurement has a row in ListView4.
    bench.pressEnter();
    QVERIFY(bench.waitUntilIdle(60000));
    QTRY_VERIFY(bench.window->ListView4->rowCount() > 0);

    auto *form3 = bench.window->findChild<TForm3 *>();
    QVERIFY(form3);
    // The viewer already exists as a hidden child of the window; only Ctrl+F12 shows it.
    QVERIFY(!form3->isVisible());
    QTest::keyClick(bench.window.get(), Qt::Key_F12, Qt::ControlModifier);
    QVERIFY(form3->isVisible());

    // The stored measurement was evaluated by the list walk: its records show.
    QVERIFY(!bench.state.ReplayRecords.empty());
    QTest::mouseClick(form3->RecordsBar, Qt::LeftButton);
    // Each replayed record must appear as one top-level item in ListView1.
    QCOMPARE(form3->ListView1->topLevelItemCount(), int(bench.state.ReplayRecords.size()));
    QVERIFY(form3->ListView2->topLevelItemCount() > 0);
    QTest::mouseClick(form3->TimelineBar, Qt::LeftButton);
    QVERIFY(form3->Series1->count() > 0);

    // Button2 writes the log into Memo1. It must begin with Start, contain the end line, and name
    // record 1 exactly once.
    form3->Button2->click();
    const QStringList log = form3->Memo1->toPlainText().split('\n');
    QCOMPARE(log.first(), QStringLiteral("Start"));
    QVERIFY(log.contains(QStringLiteral("Auswertung Ende")));
    QVERIFY(log.filter(QStringLiteral("Datensatz:1-->")).size() == 1);

    // Ctrl+F12 on the main window closes the viewer again.
    bench.window->activateWindow();
    QTest::keyClick(bench.window.get(), Qt::Key_F12, Qt::ControlModifier);
    QVERIFY(!form3->isVisible());
}

void TestViewerWiring::infoShowsTheVersion()
{
    AppTestBench bench(1);
    QVERIFY(bench.valid());
    QString text;
    // The answer is set up before Info is triggered, so the box that Info opens is answered with
    // Ok and its text is stored in text.
    bench.answerNextMessageBox(QMessageBox::Ok, &text);
    bench.window->actions().Info->trigger();
    QCOMPARE(text, QStringLiteral("Version:" PROJECT_VERSION_OF_BUILD "\r\n"));
}

QTEST_MAIN(TestViewerWiring)
#include "tst_ViewerWiring.moc"
