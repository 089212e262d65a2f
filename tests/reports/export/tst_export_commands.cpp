// The export commands of the main window: the save dialog, the file, the
// error box, and the window state afterwards.

#include "AppTestBench.h"
#include "ListViewCells.h"
#include "MeasurementFixtures.h"

#include "app/MeasurementListView.h"
#include "reports/CsvExport.h"
#include "reports/ui/ExportCommands.h"
#include "storage/MeasurementSaver.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace MeasurementFixtures;

namespace {

// Stores a measurement with no note in the bench's database, timed at 09:<minute> on the same
// fixed day, so the minute sets the order of the rows.
long long store(AppTestBench &bench, long long athlete, int nummer, const std::vector<_Timer> &records, int minute)
{
    MeasurementState s;
    s.RawRecords = records;
    PendingMeasurement m;
    m.refId = athlete;
    m.nummer = nummer;
    m.datum = QDateTime(QDate(2024, 4, 1), QTime(9, minute));
    m.reserve1 = 80;
    m.datenfeld = MeasurementSaver::recordBytes(s);
    return MeasurementSaver::insertRow(*bench.data, m);
}

// Answers the next save dialog with a file name, or cancels it (empty name).
// The dialog may still be reading its folder when it first shows, so the
// answer is repeated until the dialog has closed.
void answerNextSaveDialog(QObject *owner, const QString &fileName, QStringList *filtersSeen = nullptr)
{
    // The timer is a child of owner, so it is deleted with the window even if no dialog ever
    // shows.
    auto *poll = new QTimer(owner);
    poll->setInterval(20);
    // The flag survives between timeouts. The poll stops only after a dialog has been seen and
    // then gone, so a timer started before the export command keeps waiting until the dialog
    // appears.
    auto seen = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, seen, fileName, filtersSeen] {
        QFileDialog *dialog = nullptr;
        // Picks a visible QFileDialog among the top-level widgets. If several are visible, the
        // last one found wins.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                dialog = d;
        }
        if (!dialog) {
            if (*seen) {
                poll->stop();
                poll->deleteLater();
            }
            return;
        }
        *seen = true;
        if (filtersSeen)
            *filtersSeen = dialog->nameFilters();
        if (fileName.isEmpty()) {
            // Rejecting returns no file name, and the test then expects the command to write
            // nothing.
            dialog->reject();
            return;
        }
        // Typed into the name field, as the operator does.
        const QFileInfo target(fileName);
        // The folder and the bare file name are set separately, as when the operator moves to a
        // folder and types a name into the dialog's name field.
        if (dialog->directory() != target.absoluteDir())
            dialog->setDirectory(target.absoluteDir());
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(target.fileName());
        // accept is invoked by name as a slot, so the dialog handles the typed name itself,
        // including the default suffix that a name without an extension gets.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll->start();
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    // A missing file gives an empty array, so the comparisons fail instead of the test stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Drives the main window's export actions through a real save dialog or a replaced file chooser,
// and checks the file written, the error box and which athlete and series remain selected
// afterwards.
class TestExportCommands : public QObject {
    Q_OBJECT
private slots:
    void saveDialogAsksBeforeReplacing();
    void groupExportLeavesTheLastAthleteAndSeriesShown();
    void currentAthleteExportSelectsItsLastSeries();
    void cancelledDialogWritesNothing();
    void unwritableFileIsReported();
};

void TestExportCommands::saveDialogAsksBeforeReplacing()
{
    // saveDialog only builds the dialog, so its settings can be read without showing it.
    const std::unique_ptr<QFileDialog> dialog = ExportCommands::saveDialog(nullptr);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("CSV (*.csv)")});
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("csv"));
    // The overwrite confirmation stays on because DontConfirmOverwrite is not set.
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
}

void TestExportCommands::groupExportLeavesTheLastAthleteAndSeriesShown()
{
    AppTestBench bench(3);
    QVERIFY(bench.valid());
    const long long adler = bench.addAthlete(QStringLiteral("Adler"), QStringLiteral("Ada"));
    const long long berg = bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Ben"));
    store(bench, adler, 3, jumps(3), 1);
    store(bench, berg, 3, jumps(5), 2);          // the older series: last in the list
    store(bench, berg, 2, jumps(2, 10.0), 3);
    store(bench, berg, 3, jumps(4, 20.0), 4);
    // Adler is made current first, so the test can show that the group export leaves the last
    // athlete in the list current instead.
    bench.data->Query1.Locate(QStringLiteral("ID"), adler);
    bench.window->fillAthleteGrid();
    // Adler has a single measurement, so the list shows one row before the export.
    QCOMPARE(ListViewCells::rowCount(bench.window->ListView2), 1);

    QTemporaryDir dir;
    QStringList filters;
    answerNextSaveDialog(bench.window.get(), dir.filePath(QStringLiteral("gruppe")), &filters);
    bench.window->actions().aktGroup->trigger();
    QCOMPARE(filters, QStringList{QStringLiteral("CSV (*.csv)")});

    // The default extension was added; the file holds the export of the list.
    const QByteArray written = contents(dir.filePath(QStringLiteral("gruppe.csv")));
    // The expected bytes come straight from CsvExport for the athlete list in mode 3. The command
    // must write exactly these bytes.
    const std::optional<CsvWriter> expected = CsvExport(*bench.data, bench.settings).lines(CsvExport::AthleteList, 3);
    QVERIFY(expected);
    QCOMPARE(written, expected->bytes());
    QVERIFY(written.contains(";Adler;Ada;\r\n") && written.contains(";Berg;Ben;\r\n"));

    // The last athlete is current, in the grid too, with its measurements shown.
    QCOMPARE(bench.data->Query1.FieldByName(QStringLiteral("ID")).value().toLongLong(), berg);
    const QModelIndexList gridRows = bench.window->DBGrid1->selectionModel()->selectedRows();
    QCOMPARE(gridRows.size(), 1);
    // With Adler and Berg listed, the last record is Berg's, and the grid must select that same
    // row.
    QCOMPARE(gridRows.first().row(), bench.data->Query1.RecordCount() - 1);
    const QAbstractItemView *ntg = bench.window->ListView2;
    // Berg's two series and one single jump all appear in the mode-3 list, newest first, so row 2
    // is the older five-jump series.
    QCOMPARE(ListViewCells::rowCount(ntg), 3);
    // Its last multiple-jump row stays selected, with its jump list shown.
    QCOMPARE(ListViewCells::currentRow(ntg), 2);
    QCOMPARE(ListViewCells::selectedRows(ntg), QList<int>{2});
    QVERIFY(bench.window->NTG_FELD->isVisible());
    QCOMPARE(bench.window->ListView3->topLevelItemCount(), 5);
}

void TestExportCommands::currentAthleteExportSelectsItsLastSeries()
{
    AppTestBench bench(3);
    QVERIFY(bench.valid());
    const long long berg = bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Ben"));
    store(bench, berg, 3, jumps(5), 1);
    store(bench, berg, 2, jumps(2, 10.0), 2);
    store(bench, berg, 3, jumps(4, 20.0), 3);
    // Loads the current athlete's measurements into the lists, as scrolling to that athlete would.
    bench.window->Query1AfterScroll();
    const QAbstractItemView *ntg = bench.window->ListView2;
    QCOMPARE(ListViewCells::currentRow(ntg), 0); // the newest series, as after loading
    QCOMPARE(bench.window->ListView3->topLevelItemCount(), 4);

    QTemporaryDir dir;
    answerNextSaveDialog(bench.window.get(), dir.filePath(QStringLiteral("sportler.csv")));
    bench.window->actions().aktSport->trigger();
    // Berg has no date of birth, so the athlete line ends with an empty field.
    QVERIFY(contents(dir.filePath(QStringLiteral("sportler.csv"))).startsWith(";Berg;Ben;\r\n"));
    // After the export the oldest series, at row 2, is selected and its five jumps are shown
    // instead of the four of the newest series.
    QCOMPARE(ListViewCells::currentRow(ntg), 2);
    QCOMPARE(ListViewCells::selectedRows(ntg), QList<int>{2});
    QCOMPARE(bench.window->ListView3->topLevelItemCount(), 5);
}

void TestExportCommands::cancelledDialogWritesNothing()
{
    AppTestBench bench(2);
    QVERIFY(bench.valid());
    const long long berg = bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Ben"));
    const long long adler = bench.addAthlete(QStringLiteral("Adler"), QStringLiteral("Ada"));
    store(bench, berg, 2, jumps(2), 1);
    // Adler is made current and has no measurements. After the cancelled export Adler must still
    // be current.
    bench.data->Query1.Locate(QStringLiteral("ID"), adler);
    QTemporaryDir dir;
    answerNextSaveDialog(bench.window.get(), QString());
    bench.window->actions().aktGroup->trigger();
    // The folder was never given to the dialog. The check only shows that nothing appeared in it.
    QVERIFY(QDir(dir.path()).isEmpty());
    QCOMPARE(bench.data->Query1.FieldByName(QStringLiteral("ID")).value().toLongLong(), adler);
}

void TestExportCommands::unwritableFileIsReported()
{
    AppTestBench bench(5);
    QVERIFY(bench.valid());
    const long long berg = bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Ben"));
    store(bench, berg, 5, jumps(2), 1);
    auto *commands = bench.window->findChild<ExportCommands *>();
    QVERIFY(commands);
    QTemporaryDir dir;
    // The folder "fehlt" does not exist, so writing into it fails.
    const QString target = dir.filePath(QStringLiteral("fehlt/x.csv"));
    // The file chooser replaces the save dialog with a function that always returns this path.
    commands->setFileChooser([target] { return target; });
    QString shown;
    // Answers the next message box with OK and keeps its text for the checks below.
    bench.answerNextMessageBox(QMessageBox::Ok, &shown);
    bench.window->actions().aktSport->trigger();
    // The error text must name the file in native separators, as the operator would see it.
    QVERIFY2(shown.contains(QDir::toNativeSeparators(target)), qPrintable(shown));
    QVERIFY(!QFile::exists(target));
}

QTEST_MAIN(TestExportCommands)
#include "tst_export_commands.moc"
