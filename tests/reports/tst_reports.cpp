// The reports drawn into real PDF documents and read back with poppler:
// page size, fonts, text positions, pixels of rendered pages.

#include "PdfReader.h"
#include "ReportFixtures.h"

#include "reports/DruckeNTGData.h"
#include "reports/DruckeSeitlich.h"
#include "reports/PreviewFile.h"
#include "reports/PrintListview.h"
#include "reports/ReportDocument.h"
#include "reports/ReportFonts.h"
#include "reports/ReportSurface.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace ReportFixtures;

namespace {

// Renders reports with ReportDocument::renderPdf and inspects the result through PdfReader: word
// boxes in points, page text, font listings and pages rasterised to images. Expected positions
// come either from listviewLayout, computed by previewLayout on a 600 dpi writer, or from margin
// and pitch arithmetic on fixed unit counts. UnitsPerPoint (600 / 72 ≈ 8.33) turns poppler's
// points into those units, and px turns units into pixels at a render resolution. The dark-pixel
// helpers find rules and ink in rendered pages. PreviewFile's name generation, folder lookup and
// saving are checked directly.
constexpr double UnitsPerPoint = 600.0 / 72.0;

// The geometry of the mode-1 table on the preview page, for a table like t.
ListviewLayout previewLayout(const ListTable &t, bool english = false)
{
    // The layout is measured on an in-memory writer at 600 dpi, A4 landscape with no margins, so
    // its coordinates can be set against the rendered PDF through UnitsPerPoint.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter painter(&writer);
    ReportSurface surface(painter, writer, ReportSurface::Kind::Pdf, ReportSurface::pdfCanvasSize(writer, 600));
    // The body font is set on the surface before listviewLayout runs; the layout receives the
    // column count less two.
    surface.setFont(listviewFonts(surface, english).body, false);
    return listviewLayout(t, int(t.columns.size()) - 2, surface);
}

// A mode-1 input with made-up rows: "R<n>" in the first column.
ReportInput wirbeloTable(int rows)
{
    // input(1, 0) keeps the fixture's heading and athlete with no rows; each made-up row gets
    // twelve subitems c1..c12, so with its caption it fills thirteen cells.
    ReportInput in = input(1, 0);
    for (int i = 0; i < rows; ++i) {
        ListRow r{QStringLiteral("R%1").arg(i + 1), {}};
        for (int k = 1; k < 13; ++k)
            r.subItems << QStringLiteral("c%1").arg(k);
        in.list.rows.push_back(r);
    }
    return in;
}

bool dark(QRgb p)
{
    // Anything darker than grey 200 of 255 counts as ink, so the white page and light antialiasing
    // fringes don't.
    return qGray(p) < 200;
}

// Lowest dark pixel in column x (searching x - 1 .. x + 1); -1 when none.
int lowestDark(const QImage &img, int x)
{
    // The scan runs upward from the bottom row, so the first hit is the lowest; the three-pixel
    // width tolerates a rule that rounds to a neighbouring column.
    for (int y = img.height() - 1; y >= 0; --y) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (x + dx >= 0 && x + dx < img.width() && dark(img.pixel(x + dx, y)))
                return y;
        }
    }
    return -1;
}

bool anyDark(const QImage &img, const QRect &r)
{
    // The rectangle is clipped to the image, so callers may pass edges outside the page; both
    // corners are inclusive.
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y) {
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x) {
            if (dark(img.pixel(x, y)))
                return true;
        }
    }
    return false;
}

double px(int units, int dpi)
{
    // Example: 600 units at 150 dpi give 150 pixels; 1200 units at 100 dpi give 200.
    return units / 600.0 * dpi;
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void previewIsA4LandscapeWithTahomaEmbedded();
    void listviewPageTotal_data();
    void listviewPageTotal();
    void columnRulesStopOneRowBelowLastRow();
    void wideTextIsCutAtColumnEdge();
    void columnsFollowShownWidths();
    void englishHeaderIsSmallerOnPdf();
    void emptyList_data();
    void emptyList();
    void ntgSeriesPrintsJumpBlocksAndRepeatsHeader();
    void ntgSingleJumpsHaveNoBlocks();
    void hoppingBandAndAverages();
    void missingAveragesNamesTheRow();
    void sidewaysCaptionsSplitAtParenthesis();
    void splitCaption_data();
    void splitCaption();
    void pageBreakRepeatsHeaderNotTitle_data();
    void pageBreakRepeatsHeaderNotTitle();
    void frequencyViewPrintsChartAndSamples();
    void outsideModesGiveBlankPage();
    void previewFileNames();
    void saveFailureNamesFileAndReason();
};

void TestReports::initTestCase()
{
    // The tests below compare Tahoma glyph sizes and embedding, so the run stops here when the
    // font cannot be registered.
    QVERIFY2(ReportFonts::registerTahoma(), "Tahoma (fonts-wine) is not installed");
}

void TestReports::previewIsA4LandscapeWithTahomaEmbedded()
{
    const PdfReader pdf(ReportDocument::renderPdf(input(1, 3)).pdf);
    QVERIFY(pdf.valid());
    QCOMPARE(pdf.pages(), 1);
    // 842 × 595 points is A4 landscape.
    QCOMPARE(qRound(pdf.pageSize().width()), 842);
    QCOMPARE(qRound(pdf.pageSize().height()), 595);
    const QStringList fontLines = pdf.fonts().split(QLatin1Char('\n'));
    bool tahomaEmbedded = false;
    bool boldEmbedded = false;
    for (const QString &line : fontLines) {
        // Lines with fewer than seven fields, or whose embedded field isn't "yes", are skipped.
        const QStringList cols = line.simplified().split(QLatin1Char(' '));
        // name type encoding emb sub uni object ID: "emb" is the fourth from the end but three.
        if (cols.size() < 7 || cols.at(cols.size() - 5) != QLatin1String("yes"))
            continue;
        // A Tahoma line without "Bold" counts as the regular face; both faces must be embedded.
        tahomaEmbedded |= line.contains(QLatin1String("Tahoma")) && !line.contains(QLatin1String("Bold"));
        boldEmbedded |= line.contains(QLatin1String("Tahoma")) && line.contains(QLatin1String("Bold"));
    }
    QVERIFY2(tahomaEmbedded && boldEmbedded, qPrintable(pdf.fonts()));
    // Body 9.6 pt and title 21.6 pt: glyph boxes scale with the size.
    const PdfWord title = pdf.find(QStringLiteral("WIRBELO")).value(0);
    const PdfWord athlete = pdf.find(QStringLiteral("Müller")).value(0);
    QVERIFY(!title.text.isEmpty() && !athlete.text.isEmpty());
    // 135 / 60 = 2.25; the measured title-to-body ratio must round to the same 225 after scaling
    // by 100.
    QCOMPARE(qRound(title.box.height() / athlete.box.height() * 100), qRound(135.0 / 60 * 100));
    // poppler's word box is 0.971 of the font size for this font: 9.6 pt.
    QVERIFY2(qAbs(athlete.box.height() / 9.6 - 0.971) < 0.02, qPrintable(QString::number(athlete.box.height())));
}

void TestReports::listviewPageTotal_data()
{
    QTest::addColumn<int>("extra"); // rows beyond one full page
    QTest::addColumn<int>("pages");
    QTest::newRow("one full page") << 0 << 1;
    QTest::newRow("one more row") << 1 << 2;
}

void TestReports::listviewPageTotal()
{
    QFETCH(int, extra);
    QFETCH(int, pages);
    // rowsPerPage is taken from the layout of an empty table and reused for a table of rpp + extra
    // rows; the 20 to 60 bound only guards against a nonsensical layout.
    const int rpp = previewLayout(wirbeloTable(0).list).rowsPerPage;
    QVERIFY(rpp > 20 && rpp < 60);
    // extra 0 fills exactly one page; extra 1 pushes row R<rpp+1> onto a second page.
    const ReportInput in = wirbeloTable(rpp + extra);
    const PdfReader pdf(ReportDocument::renderPdf(in).pdf);
    QCOMPARE(pdf.pages(), pages);
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdf.pageText(p);
        // Every page carries the footer "Seite :p / n", the date with a two- or four-digit year,
        // the athlete line first, and the title and column header once each.
        QVERIFY2(text.contains(QStringLiteral("Seite :%1 / %2").arg(p).arg(pages)), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Datum :07.06.24")) || text.contains(QStringLiteral("Datum :07.06.2024")));
        QVERIFY(text.startsWith(QStringLiteral("Müller , Anna")));
        QCOMPARE(pdf.find(QStringLiteral("WIRBELO"), p).size(), 1);
        QCOMPARE(pdf.find(QStringLiteral("Kontakte"), p).size(), 1);
    }
    // The last row of page 1 is R<rpp>, and the overflow row is found on page 2.
    QCOMPARE(pdf.find(QStringLiteral("R%1").arg(rpp), 1).size(), 1);
    if (extra)
        QCOMPARE(pdf.find(QStringLiteral("R%1").arg(rpp + 1), 2).size(), 1);
    // Rows follow each other one row height apart below the header.
    const ListviewLayout l = previewLayout(in.list);
    const PdfWord first = pdf.find(QStringLiteral("R1")).value(0);
    const PdfWord second = pdf.find(QStringLiteral("R2")).value(0);
    // Converted to units, R2's top lies one rowHeight below R1's within 3 units, and R1 starts at
    // the first edge plus a padding of a tenth of xUnit within 20 units.
    QVERIFY(qAbs((second.box.top() - first.box.top()) * UnitsPerPoint - l.rowHeight) < 3);
    QVERIFY(qAbs(first.box.left() * UnitsPerPoint - (l.edges[0] + qRound(0.1 * l.xUnit))) < 20);
}

void TestReports::columnRulesStopOneRowBelowLastRow()
{
    const int rpp = previewLayout(wirbeloTable(0).list).rowsPerPage;
    // rpp + 3 rows give a full first page and three rows on the second.
    const ReportInput in = wirbeloTable(rpp + 3);
    const ListviewLayout l = previewLayout(in.list);
    const PdfReader pdf(ReportDocument::renderPdf(in).pdf);
    QCOMPARE(pdf.pages(), 2);
    const int dpi = 150;
    // The column rule at edges[1] is sampled at 150 dpi.
    const int x = qRound(px(l.edges[1], dpi));
    // Full page: to the bottom of the last row.
    const QImage full = pdf.render(1, dpi);
    QVERIFY(!full.isNull());
    // On a full page the rule ends below the header row plus rpp rows: y0 + (rpp + 1) × rowHeight,
    // within 2 px.
    QVERIFY(qAbs(lowestDark(full, x) - px(l.y0 + (rpp + 1) * l.rowHeight, dpi)) <= 2);
    // Last page, three rows: one row height below the last one.
    const QImage last = pdf.render(2, dpi);
    // With three rows the rule runs to y0 + 5 × rowHeight: header, three rows and one empty row
    // more.
    QVERIFY(qAbs(lowestDark(last, x) - px(l.y0 + (3 + 2) * l.rowHeight, dpi)) <= 2);
    // No rules at the outer edges (below the header rule).
    const int belowHeader = qRound(px(l.y0 + l.rowHeight, dpi)) + 3;
    for (int edge : {l.edges[0] - 2, l.edges.last() + 2})
        QVERIFY(!anyDark(last, QRect(QPoint(qRound(px(edge, dpi)) - 1, belowHeader),
                                     QPoint(qRound(px(edge, dpi)) + 1, last.height() - 1))));
}

void TestReports::wideTextIsCutAtColumnEdge()
{
    ReportInput in = wirbeloTable(3);
    // Row index 1 (R2) gets a caption far wider than its column, and its first subitem is emptied
    // so the next cell has no text of its own.
    in.list.rows[1].caption = QString(60, QLatin1Char('W'));
    in.list.rows[1].subItems[0].clear();
    const ListviewLayout l = previewLayout(in.list);
    const QImage page = PdfReader(ReportDocument::renderPdf(in).pdf).render(1, 150);
    const int dpi = 150;
    // top and bottom bound R2's row band, inset by 2 px; the header takes the band from y0 and R1
    // the next one.
    const int top = qRound(px(l.y0 + 2 * l.rowHeight, dpi)) + 2;
    const int bottom = qRound(px(l.y0 + 3 * l.rowHeight, dpi)) - 2;
    // The text clip sits one padding, a tenth of xUnit, left of the rule at edges[1].
    const int clipRight = qRound(px(l.edges[1] - qRound(0.1 * l.xUnit), dpi));
    // Ink up to the clip edge, none from there to the rule and beyond it in the empty cell.
    QVERIFY(anyDark(page, QRect(QPoint(clipRight - 8, top), QPoint(clipRight - 2, bottom))));
    QVERIFY(!anyDark(page, QRect(QPoint(clipRight + 2, top), QPoint(qRound(px(l.edges[1], dpi)) - 2, bottom))));
    QVERIFY(!anyDark(page, QRect(QPoint(qRound(px(l.edges[1], dpi)) + 2, top),
                                 QPoint(qRound(px(l.edges[2], dpi)) - 2, bottom))));
}

void TestReports::columnsFollowShownWidths()
{
    ReportInput in = wirbeloTable(2);
    // Thirteen shown widths of 50 units each, with the last two hidden.
    QList<int> widths(13, 50);
    widths[11] = widths[12] = 0;
    widths[1] = 0;    // a column hidden on screen gets no room
    widths[2] = 200;  // a widened column gets four times the room
    in.list.shownWidths = widths;
    const ListviewLayout l = previewLayout(in.list);
    // The hidden column collapses to zero width, and column 2 at 200 against 50 comes out about
    // four times as wide as column 3, within 4 units of rounding.
    QCOMPARE(l.edges[2] - l.edges[1], 0);
    QVERIFY(qAbs((l.edges[3] - l.edges[2]) - 4 * (l.edges[4] - l.edges[3])) <= 4);
    const PdfReader pdf(ReportDocument::renderPdf(in).pdf);
    // The widened column's caption is centred in its wider column.
    const PdfWord maxHz = pdf.find(QStringLiteral("Max")).value(0);
    // centre is in points; the caption must start left of it, by no more than 40 points.
    const double centre = (l.edges[2] + l.edges[3]) / 2.0 / UnitsPerPoint;
    QVERIFY(maxHz.box.left() < centre && centre - maxHz.box.left() < 40);

    // Without on-screen widths the sample texts decide, as in the window.
    const ReportInput fresh = input(1, 1);
    // The fixture's own widths: thirteen entries, the first wider than the second, column 10 at
    // 300 and column 11 hidden.
    QCOMPARE(fresh.list.shownWidths.size(), 13);
    QVERIFY(fresh.list.shownWidths[0] > fresh.list.shownWidths[1]);
    QCOMPARE(fresh.list.shownWidths[10], 300);
    QCOMPARE(fresh.list.shownWidths[11], 0);
}

void TestReports::englishHeaderIsSmallerOnPdf()
{
    ReportInput in = wirbeloTable(1);
    const PdfReader german(ReportDocument::renderPdf(in).pdf);
    in.heading.english = true;
    const PdfReader english(ReportDocument::renderPdf(in).pdf);
    const double g = german.find(QStringLiteral("Kontakte")).value(0).box.height();
    const double e = english.find(QStringLiteral("Kontakte")).value(0).box.height();
    QVERIFY(g > 0 && e > 0);
    // The English header is expected at 38 / 60 ≈ 0.633 of the German height, within 0.015.
    QVERIFY2(qAbs(e / g - 38.0 / 60) < 0.015, qPrintable(QString::number(e / g)));
    // The body keeps its size.
    QCOMPARE(english.find(QStringLiteral("R1")).value(0).box.height(), german.find(QStringLiteral("R1")).value(0).box.height());
}

void TestReports::emptyList_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("shown");
    // Mode 1 with no rows prints nothing at all; the other modes still show the title, one column
    // caption and the athlete line.
    QTest::newRow("mode 1: nothing at all") << 1 << QStringList{};
    QTest::newRow("mode 2: title and header") << 2 << QStringList{"NTG", "Sprunghöhe", "Müller"};
    QTest::newRow("mode 4: title and header") << 4 << QStringList{"Seitwärts", "Kontakte", "Müller"};
    QTest::newRow("mode 5: title and header") << 5 << QStringList{"CMJ", "Flughöhe", "Müller"};
    QTest::newRow("mode 6: title and header") << 6 << QStringList{"(Hopping)", "Effizienz", "Müller"};
}

void TestReports::emptyList()
{
    QFETCH(int, mode);
    QFETCH(QStringList, shown);
    const PdfOutcome out = ReportDocument::renderPdf(input(mode, 0));
    // An empty list is not an error in any of these modes.
    QCOMPARE(out.error, QString());
    const PdfReader pdf(out.pdf);
    QCOMPARE(pdf.pages(), 1);
    for (const QString &word : shown)
        QVERIFY2(!pdf.find(word).isEmpty(), qPrintable(word + " in " + pdf.pageText(1)));
    // Only a row that expects no words checks that the page is blank.
    if (shown.isEmpty())
        QCOMPARE(pdf.words().size(), 0);
}

void TestReports::ntgSeriesPrintsJumpBlocksAndRepeatsHeader()
{
    // input(3, 2, 5) gives two measurement rows, each with a block of five jumps.
    const ReportInput in = input(3, 2, 5);
    QCOMPARE(in.list.rows.size(), std::size_t(2));
    QVERIFY(in.jumpBlocks[0] && in.jumpBlocks[1]);
    const PdfReader pdf(ReportDocument::renderPdf(in).pdf);
    QCOMPARE(pdf.pages(), 1);
    // Table header, row, jump header, five jumps; then the table header
    // again for the second measurement, but none after the last.
    QCOMPARE(pdf.find(QStringLiteral("Uhrzeit")).size(), 2);
    QCOMPARE(pdf.find(QStringLiteral("Anzahl")).size(), 2);
    const QList<PdfWord> headers = pdf.find(QStringLiteral("Uhrzeit"));
    const QList<PdfWord> jumpHeaders = pdf.find(QStringLiteral("Anzahl"));
    // The box tops order the four headers down the page: table, jumps, table, jumps.
    QVERIFY(headers[0].box.top() < jumpHeaders[0].box.top());
    QVERIFY(jumpHeaders[0].box.top() < headers[1].box.top());
    QVERIFY(headers[1].box.top() < jumpHeaders[1].box.top());
    // Each block holds the jump list of its own measurement, as evaluated.
    const QString text = pdf.pageText(1);
    for (const auto &block : in.jumpBlocks) {
        QCOMPARE(block->jumps.rows.size(), std::size_t(5));
        for (const ListRow &jump : block->jumps.rows)
            QVERIFY2(text.contains(jump.subItems[0].trimmed()), qPrintable(text));
    }
    // Jump rows use the finer pitch, starting one pitch in.
    const int m = qRound(4958 / 20.0);
    // Worked: m = qRound(247.9) = 248 and P = (7017 − 496) / 9 = 724 in integer division, so the
    // jump header starts near m + P − 2 = 970 units.
    const int P = (7017 - 2 * m) / 9;
    QVERIFY(qAbs(jumpHeaders[0].box.left() * UnitsPerPoint - (m + P - 2)) < 10);
    // A mode 3 series has no averages row, so no Ø is printed.
    QVERIFY(pdf.find(QStringLiteral("Ø")).isEmpty());
    // The repeated header leaves the athlete line as it is: once per page.
    QCOMPARE(pdf.find(QStringLiteral("Müller")).size(), 1);
}

void TestReports::ntgSingleJumpsHaveNoBlocks()
{
    const ReportInput in = input(2, 3);
    QCOMPARE(in.list.rows.size(), std::size_t(3));
    const PdfReader pdf(ReportDocument::renderPdf(in).pdf);
    // Mode 2 rows have no jump blocks, so there is no jump header and the table header appears
    // once.
    QVERIFY(pdf.find(QStringLiteral("Anzahl")).isEmpty());
    QCOMPARE(pdf.find(QStringLiteral("Uhrzeit")).size(), 1);
    // The three rows follow each other one line step apart.
    const QList<PdfWord> notes = pdf.find(QStringLiteral("Notiz"));
    QCOMPARE(notes.size(), 1 + 3); // caption and the three notes
    const int m = qRound(4958 / 20.0);
    // Worked: m = 248 and L = 4462 / 55 = 81 units; the second and third note lie one L apart
    // within 3 units.
    const int L = (4958 - 2 * m) / 55;
    QVERIFY(qAbs((notes[2].box.top() - notes[1].box.top()) * UnitsPerPoint - L) < 3);
}

void TestReports::hoppingBandAndAverages()
{
    // Ten support phases: rows 2 to 7 enter the averages.
    const ReportInput in = input(6, 1, 10);
    QVERIFY(in.jumpBlocks[0] && in.jumpBlocks[0]->averages);
    // The averages caption "6" matches the six rows averaged.
    QCOMPARE(in.jumpBlocks[0]->averages->caption, QStringLiteral("6"));
    const PdfReader pdf(ReportDocument::renderPdf(in).pdf);
    QVERIFY(!pdf.find(QStringLiteral("(Hopping)")).isEmpty());
    const QList<PdfWord> avg = pdf.find(QStringLiteral("Ø"));
    QCOMPARE(avg.size(), 1);
    const int m = qRound(4958 / 20.0);
    // The Ø of the averages row starts at the left margin m = 248 units, within 10.
    QVERIFY(qAbs(avg[0].box.left() * UnitsPerPoint - m) < 10);

    const int dpi = 100;
    const QImage page = pdf.render(1, dpi);
    int top = -1, bottom = -1, left = page.width(), right = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The band colour (255, 215, 197) is matched within 4 per channel, and the loop keeps
            // the bounding box of every matching pixel.
            if (qAbs(c.red() - 255) < 4 && qAbs(c.green() - 215) < 4 && qAbs(c.blue() - 197) < 4) {
                if (top < 0)
                    top = y;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY2(top >= 0, "no band");
    const int P = (7017 - 2 * m) / 9;
    const int L = (4958 - 2 * m) / 60;
    // Worked: L = 4462 / 60 = 74, so six rows are 444 units or 74 px at 100 dpi; left is m + P − 2
    // = 970 units ≈ 161.7 px; width is 7 × 724 = 5068 units ≈ 844.7 px.
    QVERIFY(qAbs((bottom - top + 1) - px(6 * L, dpi)) <= 3);
    QVERIFY(qAbs(left - px(m + P - 2, dpi)) <= 2);
    QVERIFY(qAbs((right - left + 1) - px(7 * P, dpi)) <= 3);
    // The same jumps as a series of mode 3 have no band.
    const QImage series = PdfReader(ReportDocument::renderPdf(input(3, 1, 10)).pdf).render(1, dpi);
    for (int y = 0; y < series.height(); y += 2) {
        for (int x = 0; x < series.width(); x += 2)
            QVERIFY(series.pixelColor(x, y) != QColor(255, 215, 197));
    }
}

void TestReports::missingAveragesNamesTheRow()
{
    ReportInput in = input(6, 2, 6);
    // The second block loses its averages, so drawing fails on row 2 after row 1's Ø has been
    // drawn.
    in.jumpBlocks[1]->averages.reset();
    const PdfOutcome out = ReportDocument::renderPdf(in);
    // The error names the row as "Zeile 2 (1 " and mentions the missing Mittelwerte.
    QVERIFY2(out.error.contains(QStringLiteral("Zeile 2 (1 ")), qPrintable(out.error));
    QVERIFY(out.error.contains(QStringLiteral("Mittelwerte")));
    // What was drawn before stays in the document.
    QCOMPARE(PdfReader(out.pdf).find(QStringLiteral("Ø")).size(), 1);
}

void TestReports::sidewaysCaptionsSplitAtParenthesis()
{
    const PdfReader pdf(ReportDocument::renderPdf(input(4, 2)).pdf);
    // Worked: m = 248, P = 6521 / 8 = 815 and L = 4462 / 45 = 99; the "(ms)" of column 4 starts
    // near 248 + 4 × 815 = 3508 units, that of column 5 near 4323, and half a line step is
    // qRound(49.5) = 50 units.
    const int m = qRound(4958 / 20.0);
    const int P = (7017 - 2 * m) / 8;
    const int L = (4958 - 2 * m) / 45;
    // Columns 4 and 5: the part before "(" on the first line, "(ms)" half a
    // line step below at the column's start.
    for (const QString &side : {QStringLiteral("Stützzeit-Links"), QStringLiteral("Stützzeit-Rechts")}) {
        const QList<PdfWord> first = pdf.find(side);
        QCOMPARE(first.size(), 1);
        const int column = side.endsWith(QLatin1String("Links")) ? 4 : 5;
        int found = 0;
        for (const PdfWord &w : pdf.find(QStringLiteral("(ms)"))) {
            if (qAbs(w.box.left() * UnitsPerPoint - (m + column * P)) < 10) {
                QVERIFY(qAbs((w.box.top() - first[0].box.top()) * UnitsPerPoint - qRound(0.5 * L)) < 5);
                ++found;
            }
        }
        QCOMPARE(found, 1);
    }
    // The other captions keep one line: "Ø Flugzeit (ms)" stays whole.
    const PdfWord flug = pdf.find(QStringLiteral("Flugzeit")).value(0);
    bool sameLine = false;
    for (const PdfWord &w : pdf.find(QStringLiteral("(ms)")))
        sameLine |= qAbs(w.box.top() - flug.box.top()) < 1 && w.box.left() > flug.box.right();
    QVERIFY(sameLine);
    // The athlete line comes before the captions.
    QVERIFY(pdf.find(QStringLiteral("Müller")).value(0).box.top() < flug.box.top());
}

void TestReports::splitCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Split before the first "(" keeping the space; with only ")" the first part is empty and the
    // second runs up to the ")"; with neither, both parts are empty.
    QTest::newRow("with (") << "Ø Stützzeit-Links (ms)" << "Ø Stützzeit-Links " << "(ms)";
    QTest::newRow("no ( but )") << "Mean left) ms" << "" << "Mean left)";
    QTest::newRow("neither") << "Mean left" << "" << "";
}

void TestReports::splitCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, first);
    QFETCH(QString, second);
    // ::splitCaption is the free function from the report headers, not this test slot of the same
    // name.
    const auto parts = ::splitCaption(caption);
    QCOMPARE(parts.first, first);
    QCOMPARE(parts.second, second);
}

void TestReports::pageBreakRepeatsHeaderNotTitle_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::newRow("NTG series") << 3 << 5 << "NTG" << "Uhrzeit";
    QTest::newRow("sideways") << 4 << 60 << "Seitwärts" << "Kontakte";
    QTest::newRow("CMJ") << 5 << 60 << "CMJ" << "Flughöhe";
}

void TestReports::pageBreakRepeatsHeaderNotTitle()
{
    QFETCH(int, mode);
    QFETCH(int, rows);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    // input(mode, rows, 12) holds enough content to run past one page in each mode.
    const ReportInput in = input(mode, rows, 12);
    const PdfReader pdf(ReportDocument::renderPdf(in).pdf);
    QVERIFY(pdf.pages() >= 2);
    // The title appears on page 1 only, while the athlete line and the column header repeat on
    // every later page.
    QCOMPARE(pdf.find(title, 1).size(), 1);
    for (int p = 2; p <= pdf.pages(); ++p) {
        QVERIFY(pdf.find(title, p).isEmpty());
        QCOMPARE(pdf.find(QStringLiteral("Müller"), p).size(), 1);
        const QList<PdfWord> header = pdf.find(caption, p);
        QVERIFY(!header.isEmpty());
        // The header opens the page at the margin.
        const int m = qRound(4958 / 20.0);
        // With m = 248 units, the header's top must lie within 60 units of the margin on every
        // later page.
        QVERIFY2(qAbs(header[0].box.top() * UnitsPerPoint - m) < 60,
                 qPrintable(QString::number(header[0].box.top() * UnitsPerPoint)));
    }
    // Rows start above the bottom margin. (The NTG table header repeated after
    // a jump block is printed without a check, as the row after it; both
    // stay on the page.)
    const int m = qRound(4958 / 20.0);
    for (const PdfWord &w : pdf.words()) {
        QVERIFY(w.box.bottom() < pdf.pageSize().height());
        if (mode != 3)
            QVERIFY(w.box.top() * UnitsPerPoint <= 4958 - m + 1);
    }
}

void TestReports::frequencyViewPrintsChartAndSamples()
{
    static const AppSettings settings;
    ReportRequest r = request(1, rows(1, 2));
    // Asking for the frequency view of measurement 1 makes the builder fill in frequency, with
    // samples and a curve of more than four points.
    r.view = ReportView::Frequency;
    r.currentMeasurementId = 1;
    const ReportInput in = ReportInputBuilder(settings, German).build(r);
    QVERIFY(in.frequency);
    QVERIFY(!in.frequency->samples.rows.empty());
    QVERIFY(in.frequency->curve.size() > 4);
    const PdfReader pdf(ReportDocument::renderPdf(in).pdf);
    const QString text = pdf.pageText(1);
    for (const QString &word : QStringList{"Details", "Zeit", "Frequenz", "Position", "Müller"})
        QVERIFY2(text.contains(word), qPrintable(text));
    const ListRow &sample = in.frequency->samples.rows.front();
    // The first sample's second subitem must be in the page text.
    QVERIFY(text.contains(sample.subItems.value(1)));
    // The curve is drawn in blue.
    const QImage page = pdf.render(1, 60);
    bool blue = false;
    for (int y = 0; y < page.height() && !blue; ++y) {
        for (int x = 0; x < page.width() && !blue; ++x) {
            const QColor c = page.pixelColor(x, y);
            // A pixel with blue over 200 and red and green under 60 at 60 dpi counts as the curve.
            blue = c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    }
    QVERIFY(blue);
    // With the list page shown, the preview prints the list instead.
    r.view = ReportView::None;
    QCOMPARE(PdfReader(ReportDocument::renderPdf(ReportInputBuilder(settings, German).build(r)).pdf).words().size(), 0);
}

void TestReports::outsideModesGiveBlankPage()
{
    // Modes 0 and 7 lie outside the report modes: one blank page and no error.
    for (int mode : {0, 7}) {
        const PdfOutcome out = ReportDocument::renderPdf(input(mode, 0));
        QCOMPARE(out.error, QString());
        const PdfReader pdf(out.pdf);
        QCOMPARE(pdf.pages(), 1);
        QCOMPARE(pdf.words().size(), 0);
    }
}

void TestReports::previewFileNames()
{
    // Seed 7 makes the drawn names repeatable.
    QRandomGenerator random(7);
    const QString name = PreviewFile::RandomString(10, PreviewFile::Letters, random);
    QCOMPARE(name.size(), 10);
    for (QChar ch : name)
        QVERIFY(PreviewFile::Letters.contains(ch));
    // Every letter can come up.
    QSet<QChar> seen;
    // 200 names of ten letters give 2000 draws, which must hit all 52 letters.
    for (int i = 0; i < 200; ++i)
        for (QChar ch : PreviewFile::RandomString(10, PreviewFile::Letters, random))
            seen.insert(ch);
    QCOMPARE(seen.size(), 52);

    QTemporaryDir dir;
    const QString a = PreviewFile::newPath(dir.path());
    const QString b = PreviewFile::newPath(dir.path());
    QVERIFY(a != b);
    QCOMPARE(QFileInfo(a).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    QVERIFY(QFileInfo(a).fileName().contains(QRegularExpression(QStringLiteral("^[A-Za-z]{10}\\.pdf$"))));
    // temporaryFolder follows the temp environment variable; it is removed again so later tests
    // see the usual folder.
    qputenv("temp", dir.path().toLocal8Bit());
    QCOMPARE(PreviewFile::temporaryFolder(), dir.path());
    qunsetenv("temp");
}

void TestReports::saveFailureNamesFileAndReason()
{
    QTemporaryDir dir;
    // The gone folder is never created, so the save must fail.
    const QString missing = dir.filePath(QStringLiteral("gone/ABCDEFGHIJ.pdf"));
    const QString error = PreviewFile::save(missing, QByteArray("%PDF"));
    QVERIFY2(error.contains(QDir::toNativeSeparators(missing)), qPrintable(error));
    // The error must carry either the system's "No such file" text or some other text more than 30
    // characters longer than the path.
    QVERIFY(error.contains(QStringLiteral("No such file")) || error.size() > missing.size() + 30);
    QVERIFY(!QFileInfo::exists(missing));
    const QString ok = dir.filePath(QStringLiteral("ok.pdf"));
    QCOMPARE(PreviewFile::save(ok, QByteArray("%PDF-1.4")), QString());
    // The 8 bytes of "%PDF-1.4" are written as given, and success returns an empty string.
    QCOMPARE(QFileInfo(ok).size(), 8);
}

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
