// "AllStuetz" as a ruled table, drawn into real PDF files and read back
// with poppler.

#include "diagnostics/AllStuetzPrint.h"
#include "diagnostics/RawDataLists.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

// Renders the AllStuetz table into real PDF files in a temporary folder and checks each file only
// through the poppler command-line tools: pdfinfo for the page count, pdftotext for the text of
// one page, pdffonts for the embedded faces and pdftoppm for a raster image. Each test builds
// merged contact rows with the anonymous helpers, wraps them in a Table with fixed captions,
// widths, title and date, and passes it to render, which draws one whole print into one file.
// initTestCase must pass first, because every later check reads its file through these programs.
class TestAllStuetzPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void onePage();
    void pageBreakAtRowsPerPage();
    void emptyTableDrawsNothing();
    void columnRulesStopBelowLastRow();

private:
    // Returns the path of the written file; ending the painter before returning finishes the PDF,
    // so the tools can read a complete document.
    QString render(const std::vector<ListRow> &rows, const QString &name);
    // Returns the program's standard output as UTF-8; if the program fails to start or times out,
    // the text is empty or partial and the assertion that reads it fails.
    static QString run(const QString &program, const QStringList &args);
    // Page count from the "Pages:" line of pdfinfo, or -1 when no such line is printed, for
    // example when pdfinfo could not run.
    static int pages(const QString &pdf);
    // Text of one page, counting from 1, obtained by giving pdftotext that page as both first and
    // last page and "-" as the output.
    static QString pageText(const QString &pdf, int page);
    // Holds every PDF and PNG written during the run.
    QTemporaryDir m_dir;
};

namespace {

// Contact i has its last field set to 100 + i and alternates between channel 1 and 2, so row 2
// prints "102.00000"; the English locale gives the decimal point the assertions search for.
std::vector<ListRow> rows(int count)
{
    std::vector<Runter_Ex> contacts;
    for (int i = 0; i < count; ++i)
        contacts.push_back({1.0 + i, 1.25 + i, 0.25, double(1 + i % 2), 100 + i});
    return RawDataLists::allContactRows(contacts, QLocale(QLocale::English));
}

// Five captions with five equal widths; the title and date appear in the page header that onePage
// reads back.
AllStuetzPrint::Table table(const std::vector<ListRow> &rows)
{
    AllStuetzPrint::Table t;
    t.captions = RawDataLists::allContactColumns();
    t.widths = {80, 80, 80, 80, 80};
    t.rows = rows;
    t.title = QStringLiteral("Name");
    t.date = QStringLiteral("13.12.2026");
    return t;
}

// A4 portrait with no margins at 600 dpi, so positions on the page are measured from the paper
// edge.
void setUpWriter(QPdfWriter &writer)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
}

} // namespace

void TestAllStuetzPrint::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is needed");
}

QString TestAllStuetzPrint::run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int TestAllStuetzPrint::pages(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : info.split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString TestAllStuetzPrint::pageText(const QString &pdf, int page)
{
    return run(QStringLiteral("pdftotext"),
               {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

QString TestAllStuetzPrint::render(const std::vector<ListRow> &content, const QString &name)
{
    const QString path = m_dir.filePath(name);
    QPdfWriter writer(path);
    setUpWriter(writer);
    QPainter painter(&writer);
    // The size is the writer's full page in device pixels, with the origin at the corner; a single
    // draw call produces every page of the print.
    AllStuetzPrint::draw(painter, writer, QSize(writer.width(), writer.height()), QPoint(), table(content));
    painter.end();
    return path;
}

void TestAllStuetzPrint::onePage()
{
    const QString pdf = render(rows(3), QStringLiteral("one.pdf"));
    QCOMPARE(pages(pdf), 1);
    const QString text = pageText(pdf, 1);
    for (const QString &expected : {QStringLiteral("Name"), QStringLiteral("Date: 13.12.2026 Page: 1 / 1"),
                                    QStringLiteral("Start(Stuetz)"), QStringLiteral("Stop(Stuetz)"),
                                    QStringLiteral("Dauer"), QStringLiteral("Chan"), QStringLiteral("Tag"),
                                    QStringLiteral("3.00000"), QStringLiteral("102.00000")})
        QVERIFY2(text.contains(expected), qPrintable(expected + " missing in:\n" + text));
    // The footer uses the English label "Date:", so the German word must not appear anywhere on
    // the page.
    QVERIFY(!text.contains(QStringLiteral("Datum")));
    // The serif face of the table, embedded in the file.
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    // Either name of a serif face passes.
    QVERIFY2(fonts.contains(QStringLiteral("Times")) || fonts.contains(QStringLiteral("LiberationSerif")),
             qPrintable(fonts));
}

void TestAllStuetzPrint::pageBreakAtRowsPerPage()
{
    // How many rows a page holds, from a long print: every row once, in order.
    const int many = 150;
    const QString longPdf = render(rows(many), QStringLiteral("long.pdf"));
    const int total = pages(longPdf);
    QVERIFY(total >= 2);
    int perPage = -1;
    int seen = 0;
    for (int page = 1; page <= total; ++page) {
        const QString text = pageText(longPdf, page);
        QVERIFY2(text.contains(QStringLiteral("Page: %1 / %2").arg(page).arg(total)), qPrintable(text));
        int onPage = 0;
        // A row counts only when its tag and the line end after it appear on the page. Row 100 has
        // the start 101.00000, which is the same text as the tag of row 1, and only the tag, being
        // the last column, is followed by a newline. Rows must therefore arrive in order, with
        // none skipped or repeated.
        while (seen < many && text.contains(QStringLiteral("%1.00000\n").arg(100 + seen))) {
            ++seen;
            ++onPage;
        }
        // Page 1 sets the capacity, and every middle page must hold exactly as many rows; only the
        // last page may hold fewer.
        if (page == 1)
            perPage = onPage;
        else if (page < total)
            QCOMPARE(onPage, perPage);
    }
    QCOMPARE(seen, many);
    // More than ten rows shows that a real page was measured and not a broken layout.
    QVERIFY(perPage > 10);

    // Exactly one page full, then one row more.
    const QString full = render(rows(perPage), QStringLiteral("full.pdf"));
    QCOMPARE(pages(full), 1);
    QVERIFY(pageText(full, 1).contains(QStringLiteral("Page: 1 / 1")));
    // One row more than a full page must carry exactly that row onto page 2, which repeats the
    // column captions.
    const QString over = render(rows(perPage + 1), QStringLiteral("over.pdf"));
    QCOMPARE(pages(over), 2);
    QVERIFY(pageText(over, 1).contains(QStringLiteral("Page: 1 / 2")));
    const QString second = pageText(over, 2);
    QVERIFY(second.contains(QStringLiteral("Page: 2 / 2")));
    QVERIFY(second.contains(QStringLiteral("%1.00000").arg(100 + perPage)));
    QVERIFY(second.contains(QStringLiteral("Start(Stuetz)")));
}

void TestAllStuetzPrint::emptyTableDrawsNothing()
{
    // An empty table still gives a valid one-page file, but with no header, footer or captions.
    const QString pdf = render({}, QStringLiteral("empty.pdf"));
    QCOMPARE(pages(pdf), 1);
    QVERIFY(pageText(pdf, 1).trimmed().isEmpty());
}

void TestAllStuetzPrint::columnRulesStopBelowLastRow()
{
    // Draw into an image as a page of the same proportions and measure the
    // first column rule: with two rows it ends one row below the last row,
    // so it is four row heights long (header, two rows, one more).
    const QString pdf = render(rows(2), QStringLiteral("rules.pdf"));
    // Rendered in gray at 100 dpi without vector antialiasing, so the rules stay hard dark pixels;
    // -singlefile names the output rules.png.
    run(QStringLiteral("pdftoppm"), {"-r", "100", "-gray", "-aaVector", "no", "-png", "-singlefile", pdf, m_dir.filePath("rules")});
    QImage page(m_dir.filePath("rules.png"));
    QVERIFY(!page.isNull());
    // Edge 1 of five equal columns: 1.5 + 18 / 5 X units from the left.
    const int x = int(std::lround((1.5 + 18.0 / 5) / 21.0 * page.width()));
    int top = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        bool dark = false;
        // Checking three pixel columns around x tolerates a rule that rasterises one pixel off; a
        // gray value below 200 counts as ink.
        for (int dx = -1; dx <= 1; ++dx)
            dark = dark || qGray(page.pixel(x + dx, y)) < 200;
        if (dark) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    // Fails when the column held no dark pixel at all.
    QVERIFY(top > 0);
    // Table top at 2.5 Y units.
    QVERIFY(std::abs(top - 2.5 / 28.215 * page.height()) < 3);
    // The span from the first to the last dark pixel covers the header, the two rows and the extra
    // row, hence the division by four.
    const double rowHeight = double(bottom - top) / 4;
    // A 10 pt line is about 11.5 pt high: at 100 dpi some 16 pixels.
    QVERIFY2(rowHeight > 13 && rowHeight < 19, qPrintable(QString::number(rowHeight)));
}

QTEST_MAIN(TestAllStuetzPrint)
#include "tst_AllStuetzPrint.moc"
