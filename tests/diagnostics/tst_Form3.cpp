// The raw data viewer as a real window on the offscreen platform.

#include "Measurements.h"

#include "acquisition/MeasurementState.h"
#include "diagnostics/ui/ClickBar.h"
#include "diagnostics/ui/TForm3.h"
#include "evaluation/Evaluator.h"
#include "evaluation/Zeitprotokoll.h"

#include <QApplication>
#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// Tests a TForm3 shown on the offscreen platform over one stored mode-1 measurement. Before every
// test, init evaluates the measurement into m_state and m_log through Evaluator and builds a fresh
// form on them and the temporary folder. The form fills its lists, chart and text only when a bar,
// button, double-click or Click method asks for it, so each test first triggers that and then
// reads the tree rows, line series, text box or written files. The showMessage, chooseExportFolder
// and askPrinter callbacks are replaced, so messages collect in m_messages, export folders and
// print targets are chosen without dialogs, and prints are read back with the poppler tools.
class TestForm3 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void listsFillOnRequestOnly();
    void recordListFieldsAndColours();
    void phaseLists();
    void timelineChart();
    void timingLogAndSidewaysLists();
    void developerExport();
    void developerExportFailure();
    void allStuetzPrint();
    void allStuetzPrintCancelled();
    void chartAndRecordListPrints();
    void printFailureIsReported();
    void toggleShowsAndCloses();

private:
    // Text of every page, through pdftotext writing to standard output.
    static QString pdfText(const QString &pdf);
    static QString pdfInfo(const QString &pdf);
    // Width and height in points from pdfinfo's "Page size:" line. A missing line gives an empty
    // size, so the width > 0 checks also catch a missing file.
    static QSizeF pdfPageSize(const QString &pdf);
    // Column texts of one top-level row; a row that does not exist gives an empty list instead of
    // a null dereference.
    static QStringList rowTexts(QTreeWidget *list, int row);

    // The form reads this state when it is asked to fill, so a test may change the state and then
    // rebuild a list to see the change.
    MeasurementState m_state;
    Zeitprotokoll m_log;
    // Created again in each init; assigning the new form destroys the one from the previous test.
    std::unique_ptr<TForm3> m_form;
    QTemporaryDir m_dir;
    // Collects every text the form would otherwise show to the user; init empties it.
    QStringList m_messages;
};

void TestForm3::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The user's decimal separator is a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestForm3::init()
{
    // A stored mode-1 measurement, evaluated as the program does, with a
    // first record one timer overflow after the start.
    AppSettings settings;
    RecordScript script = steadyStepping(1.25, 6);
    StoredMeasurement row = stored(script, 1, 5);
    // A nine-byte buffer that TimerRecord::toBytes fills from first; prepending it to Datenfeld
    // makes it come before every scripted record.
    QByteArray blob(9, '\0');
    _Timer first;
    first.Ueber = 1;
    first.Int_ = 1;
    first.Port = 3;
    TimerRecord::toBytes(first, reinterpret_cast<unsigned char *>(blob.data()));
    row.Datenfeld.prepend(blob);
    // Cleared so that Memo1 later shows only the lines of this evaluation.
    m_log.Clear();
    Evaluator(settings, &m_log).ShowAuswertung(row, Mode::Wirbelo, m_state);
    m_form = std::make_unique<TForm3>(m_state, m_log, m_dir.path());
    m_messages.clear();
    // Set before show, so that no message from any test reaches a dialog.
    m_form->showMessage = [this](const QString &text) { m_messages << text; };
    m_form->show();
    // Clicks and grabs need a window that is really exposed, not only marked visible.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

QStringList TestForm3::rowTexts(QTreeWidget *list, int row)
{
    QStringList texts;
    QTreeWidgetItem *item = list->topLevelItem(row);
    for (int c = 0; item && c < list->columnCount(); ++c)
        texts << item->text(c);
    return texts;
}

QString TestForm3::pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString TestForm3::pdfInfo(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QSizeF TestForm3::pdfPageSize(const QString &pdf)
{
    // "Page size:      595.276 x 841.89 pts (A4)"
    for (const QString &line : pdfInfo(pdf).split('\n')) {
        if (!line.startsWith(QStringLiteral("Page size:")))
            continue;
        const QStringList parts = line.mid(10).simplified().split(' ');
        if (parts.size() >= 3)
            return QSizeF(parts[0].toDouble(), parts[2].toDouble());
    }
    return QSizeF();
}

void TestForm3::listsFillOnRequestOnly()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Form3"));
    QStringList tabs;
    for (int i = 0; i < m_form->PageControl1->count(); ++i)
        tabs << m_form->PageControl1->tabText(i);
    QCOMPARE(tabs, (QStringList{"Grafiken", "Rohdaten etc.", "TabSheet1", "TabSheet3", "TabSheet4", "TabSheet5"}));
    // Although m_state already holds the evaluation, nothing is shown before a request.
    QCOMPARE(m_form->ListView1->topLevelItemCount(), 0);
    QCOMPARE(m_form->Series1->count(), 0);

    m_form->PageControl1->setCurrentIndex(1);
    // Clicking the records bar fills ListView1 with one row for each replayed record.
    QTest::mouseClick(m_form->RecordsBar, Qt::LeftButton);
    QCOMPARE(m_form->ListView1->topLevelItemCount(), int(m_state.ReplayRecords.size()));

    // A new measurement does not show until asked for.
    const int before = m_form->ListView1->topLevelItemCount();
    // Clearing the state leaves the rows already shown unchanged.
    m_state.clear();
    QCOMPARE(m_form->ListView1->topLevelItemCount(), before);
    // The covered button runs the same command: empty state, empty lists.
    m_form->Datenzeigen->click();
    for (QTreeWidget *l : {m_form->ListView1, m_form->ListView2, m_form->ListView3, m_form->ListView5, m_form->ListView8})
        QCOMPARE(l->topLevelItemCount(), 0);
    // Rebuilding the chart from the empty state leaves all four series empty.
    m_form->Grafikzeigen->click();
    QCOMPARE(m_form->Series1->count() + m_form->Series2->count() + m_form->Series3->count() + m_form->Series4->count(), 0);
}

void TestForm3::recordListFieldsAndColours()
{
    m_form->InsertIntoListView();
    // Row 0 is the prepended record: channel 1, port 3, and one overflow giving Overall 65535 and
    // a time of 65535 / 57600 = 1,1377… s.
    QCOMPARE(rowTexts(m_form->ListView1, 0),
             (QStringList{"0", "0", "0", "1", "1", "3", "0", "0", "65535", "1,13776041666667"}));
    // Channel-1 rows get the blue background, checked here in the time column.
    QCOMPARE(m_form->ListView1->topLevelItem(0)->background(9).color(), QColor(166, 202, 240));
    // Record 2 is the first of channel 2.
    QCOMPARE(m_form->ListView1->topLevelItem(3)->text(4), QStringLiteral("2"));
    // The script's record 2 sits at index 3 because the prepended record comes first.
    QCOMPARE(m_form->ListView1->topLevelItem(3)->background(0).color(), QColor(192, 220, 192));
    QCOMPARE(m_form->ListView1->headerItem()->text(8), QStringLiteral("Overall"));
    QCOMPARE(m_form->ListView1->columnWidth(8), 100);
}

void TestForm3::phaseLists()
{
    m_form->InsertIntoListView();
    // A phase list has as many rows as the longer of its contact and lift lists.
    QCOMPARE(m_form->ListView2->topLevelItemCount(), int(std::max(m_state.KontakteLinks.size(), m_state.HubLinks.size())));
    QCOMPARE(m_form->ListView3->topLevelItemCount(), int(std::max(m_state.KontakteRechts.size(), m_state.HubRechts.size())));
    // Channel 1 pressed at 1.25 s, released at 1.3125 s.
    QCOMPARE(rowTexts(m_form->ListView2, 0).mid(0, 3), (QStringList{"1,250", "1,310", "0,063"}));
    QCOMPARE(m_form->ListView3->headerItem()->text(3), QStringLiteral("Tag(stuetz)"));
    QCOMPARE(m_form->ListView8->topLevelItemCount(), int(m_state.KontakteAlle.size()));
    // Row 1 of the merged list is the channel-2 contact from 1,375 s to 1,4375 s, printed with
    // five decimals.
    QCOMPARE(rowTexts(m_form->ListView8, 1).mid(0, 4), (QStringList{"1,37500", "1,43750", "0,06250", "2,00000"}));
    QCOMPARE(m_form->ListView5->topLevelItemCount(), int(m_state.Stuetzphasen.size()));
    // The export list stays empty after filling.
    QCOMPARE(m_form->ListView4->topLevelItemCount(), 0);
}

void TestForm3::timelineChart()
{
    QTest::mouseClick(m_form->TimelineBar, Qt::LeftButton);
    int channel1 = 0, channel2 = 0, accepted1 = 0, accepted2 = 0;
    // Each record adds two points, one vertical step, to the series of its channel.
    for (const _Timer &r : m_state.ReplayRecords)
        (r.Int_ == 1 ? channel1 : channel2) += 2;
    for (const _Timer &r : m_state.AcceptedRecords)
        (r.Int_ == 1 ? accepted1 : accepted2) += 2;
    QCOMPARE(m_form->Series1->count(), channel1);
    QCOMPARE(m_form->Series2->count(), channel2);
    QCOMPARE(m_form->Series3->count(), accepted1);
    QCOMPARE(m_form->Series4->count(), accepted2);
    // The first record frees channel 1 at 65535 ticks: a step up.
    QCOMPARE(m_form->Series1->at(0), QPointF(65535.0 / 57600, 3.2));
    QCOMPARE(m_form->Series1->at(1), QPointF(65535.0 / 57600, 4.2));
    QVERIFY(!m_form->Chart1->chart()->legend()->isVisible());
}

void TestForm3::timingLogAndSidewaysLists()
{
    m_form->PageControl1->setCurrentIndex(4);
    QTest::mouseClick(m_form->Button2, Qt::LeftButton);
    // Memo1 holds exactly the log lines, one per text line, starting with the entry from the
    // evaluation in init.
    QCOMPARE(m_form->Memo1->toPlainText().split('\n'), m_log.lines());
    QVERIFY(m_form->Memo1->toPlainText().startsWith(QStringLiteral("MergeData:")));

    m_state.Seitliches.Matte1_Data = {{1.0, 1.5}};
    // A single entry gives no row, and three entries give two rows, so only Matte2 shows anything.
    m_state.Seitliches.Matte2_Data = {{2.0, 2.25}, {3.0, 3.5}, {4.0, 0}};
    m_form->PageControl1->setCurrentIndex(5);
    QTest::mouseClick(m_form->Button4, Qt::LeftButton);
    QCOMPARE(m_form->ListView6->topLevelItemCount(), 0);
    QCOMPARE(m_form->ListView7->topLevelItemCount(), 2);
    // Row 1, numbered "2", shows the second entry {3.0, 3.5} with two decimals; the last entry
    // {4.0, 0} is left out.
    QCOMPARE(rowTexts(m_form->ListView7, 1), (QStringList{"2", "3,00", "3,50"}));
}

void TestForm3::developerExport()
{
    m_form->InsertIntoListView();
    QTemporaryDir target;
    QString offered;
    // Records the folder the form suggests and answers with a fresh temporary folder.
    m_form->chooseExportFolder = [&](const QString &suggested) {
        offered = suggested;
        return target.path();
    };
    m_form->PageControl1->setCurrentIndex(2);
    // Double-clicking ListView4 on its tab starts the export; the suggested folder is the one
    // passed to the form.
    QTest::mouseDClick(m_form->ListView4->viewport(), Qt::LeftButton);
    QCOMPARE(offered, m_dir.path());
    QCOMPARE(m_messages, QStringList{"export ok"});
    QFile l2(target.filePath("listView2.txt"));
    QVERIFY(l2.open(QIODevice::ReadOnly));
    // One CRLF-ended line for each support phase.
    QCOMPARE(l2.readAll().count("\r\n"), qsizetype(m_state.Stuetzphasen.size()));
    QFile alle(target.filePath("alle.txt"));
    QVERIFY(alle.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = alle.readAll().split('\n');
    // split leaves one empty piece after the final line end, so size - 1 is the number of lines,
    // one for each step period.
    QCOMPARE(lines.size() - 1, qsizetype(m_state.StepPeriods.size()));
    QVERIFY(lines.first().endsWith('\r'));

    // Cancelling the folder choice writes nothing and says nothing.
    m_messages.clear();
    // An empty folder name counts as a cancelled choice.
    m_form->chooseExportFolder = [](const QString &) { return QString(); };
    m_form->ListView4DblClick();
    QVERIFY(m_messages.isEmpty());
}

void TestForm3::developerExportFailure()
{
    // A plain file standing where the folder should be makes writing listView2.txt fail.
    QFile blocker(m_dir.filePath("not-a-folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_form->chooseExportFolder = [&](const QString &) { return blocker.fileName(); };
    m_form->ListView4DblClick();
    // Exactly one message, which names the file that could not be written, and never the success
    // text.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first() != QStringLiteral("export ok"));
    QVERIFY(m_messages.first().contains(QStringLiteral("listView2.txt")));
}

void TestForm3::allStuetzPrint()
{
    m_form->InsertIntoListView();
    const QString pdf = m_dir.filePath("allstuetz.pdf");
    // Stands in for the print dialog: it aims the printer at a PDF and returns true to go on.
    m_form->askPrinter = [&](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageOrientation(QPageLayout::Landscape); // the print itself is portrait
        return true;
    };
    m_form->PageControl1->setCurrentIndex(1);
    // Double-clicking the merged contact list prints the AllStuetz table.
    QTest::mouseDClick(m_form->ListView8->viewport(), Qt::LeftButton);
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Name")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Page: 1 / 1")));
    QVERIFY(text.contains(QStringLiteral("Date: ")));
    QVERIFY(text.contains(QStringLiteral("1,37500")));
    QVERIFY(text.contains(QStringLiteral("Chan")));
    const QString info = pdfInfo(pdf);
    // The document title set by the print shows in pdfinfo.
    QVERIFY2(info.contains(QStringLiteral("Listview Print")), qPrintable(info));
    const QSizeF size = pdfPageSize(pdf);
    // An empty size would fail the width check, so a missing file cannot pass as portrait.
    QVERIFY2(size.width() > 0 && size.width() < size.height(), qPrintable(info)); // portrait
}

void TestForm3::allStuetzPrintCancelled()
{
    m_form->InsertIntoListView();
    const QString pdf = m_dir.filePath("cancelled.pdf");
    m_form->printer().setOutputFormat(QPrinter::PdfFormat);
    m_form->printer().setOutputFileName(pdf);
    // Returning false cancels, so nothing may be written even though the printer already points at
    // a file.
    m_form->askPrinter = [](QPrinter &) { return false; };
    m_form->PrintListview();
    QVERIFY(!QFileInfo::exists(pdf));
}

void TestForm3::chartAndRecordListPrints()
{
    m_form->GrafikzeigenClick();
    m_form->InsertIntoListView();
    const QString chartPdf = m_dir.filePath("chart.pdf");
    m_form->printer().setOutputFormat(QPrinter::PdfFormat);
    m_form->printer().setOutputFileName(chartPdf);
    // Double-clicking the timeline bar prints the chart, which must come out on a landscape page.
    QTest::mouseDClick(m_form->TimelineBar, Qt::LeftButton);
    const QSizeF size = pdfPageSize(chartPdf);
    QVERIFY2(size.height() > 0 && size.width() > size.height(), qPrintable(pdfInfo(chartPdf))); // landscape

    const QString listPdf = m_dir.filePath("records.pdf");
    m_form->printer().setOutputFileName(listPdf);
    m_form->PageControl1->setCurrentIndex(1);
    QTest::mouseDClick(m_form->ListView1->viewport(), Qt::LeftButton);
    // A picture of the list: its blue channel-1 rows show on the page.
    QProcess ppm;
    // Rendered at 50 dpi; pixels within 5 of the channel-1 blue on each colour channel are
    // counted, and more than 100 such pixels show that the row backgrounds were printed.
    ppm.start(QStringLiteral("pdftoppm"), {"-r", "50", "-png", "-singlefile", listPdf, m_dir.filePath("records")});
    QVERIFY(ppm.waitForFinished(30000));
    const QImage page(m_dir.filePath("records.png"));
    QVERIFY(!page.isNull());
    int blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            blue += std::abs(c.red() - 166) < 6 && std::abs(c.green() - 202) < 6 && std::abs(c.blue() - 240) < 6;
        }
    QVERIFY2(blue > 100, qPrintable(QString::number(blue)));
}

void TestForm3::printFailureIsReported()
{
    QFile blocker(m_dir.filePath("no-folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_form->printer().setOutputFormat(QPrinter::PdfFormat);
    // The target's parent is a plain file, so neither print can open its output, and each one
    // reports exactly one message.
    m_form->printer().setOutputFileName(blocker.fileName() + "/chart.pdf");
    m_form->printChart();
    m_form->printRecordList();
    QCOMPARE(m_messages.size(), 2);
    QVERIFY(!m_messages.contains(QStringLiteral("export ok")));
}

void TestForm3::toggleShowsAndCloses()
{
    // Each toggle switches between hidden and shown, starting from the shown form of init.
    m_form->toggle();
    QVERIFY(!m_form->isVisible());
    m_form->toggle();
    QVERIFY(m_form->isVisible());
}

QTEST_MAIN(TestForm3)
#include "tst_Form3.moc"
