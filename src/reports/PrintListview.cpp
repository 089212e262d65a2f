/*
 * Prints a ListTable as a ruled table across pages. listviewLayout derives the page units, column
 * edges proportional to shownWidths, the row height, the rows per page and the page count.
 * PrintListview draws each row clipped to its cells and starts a new page after rowsPerPage rows.
 * Each new page gets the vertical rules, the captions, the header rule, the athlete line, the date
 * with "page / total" and the title.
 */
#include "reports/PrintListview.h"

#include "reports/ReportFailure.h"
#include "reports/ReportMath.h"
#include "reports/ReportSurface.h"

#include <QCoreApplication>
#include <algorithm>

using ReportMath::rnd;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PrintListview", text);
}

// The text of column k of a row: the caption, then the sub-items; a missing
// sub-item prints empty.
QString cellText(const ListRow &row, int k)
{
    return k == 0 ? row.caption : row.subItems.value(k - 1);
}

} // namespace

ListviewFonts listviewFonts(const ReportSurface &surface, bool english)
{
    // The PDF surface uses larger sizes than the printer; in English the PDF body is 38 rather
    // than 60.
    if (surface.isPdf())
        return {60, english ? 38.0 : 60.0, 135};
    return {8, 8, 18};
}

ListviewLayout listviewLayout(const ListTable &oListView, int ColCount, ReportSurface &MyCanvas)
{
    ListviewLayout l;
    const int pw = MyCanvas.pageWidth();
    const int ph = MyCanvas.pageHeight();
    const QPoint off = MyCanvas.physicalOffset();
    l.xUnit = (pw + 2.0 * off.x()) / 21.0;
    l.yUnit = (ph + 2.0 * off.y()) / 28.215;

    // S is the sum of the first ColCount widths, with negative widths counted as 0.
    long long S = 0;
    for (int k = 0; k < ColCount; ++k)
        S += std::max(0, oListView.shownWidths.value(k));
    l.edges.resize(ColCount + 1);
    l.edges[0] = rnd(1.5 * l.xUnit);
    const int T = pw - rnd(1.5 * l.xUnit) - l.edges[0];
    for (int k = 0; k < ColCount; ++k) {
        // All widths 0 would divide by zero: then every column is empty.
        const int w = std::max(0, oListView.shownWidths.value(k));
        // Example: widths 50 and 150 with T = 2000 give edges at 0 + 500 and 500 + 1500 past the
        // left margin.
        l.edges[k + 1] = l.edges[k] + (S > 0 ? rnd(double(w) / double(S) * T) : 0);
    }

    l.y0 = rnd(2.5 * l.yUnit);
    // The row height is the height of a sample text, at least 1, in the body font set by the
    // caller.
    l.rowHeight = std::max(1, MyCanvas.TextHeight(QStringLiteral("dummy")));
    // At least one row per page, so a tiny page still makes progress.
    l.rowsPerPage = std::max(1, rnd((ph - 5 * l.yUnit) / l.rowHeight));
    const int count = int(oListView.rows.size());
    // Rounds up: for example, 45 rows at 20 per page give 3 pages; an empty table still counts 1.
    l.pageTotal = std::max(1, (count + l.rowsPerPage - 1) / l.rowsPerPage);
    return l;
}

QString PrintListview(const ListTable &oListView, int ColCount, ReportSurface &MyCanvas,
                      const ReportHeading &heading, const QString &lvTitel)
{
    // ColCount is bounded by the number of columns, so columns[k] and edges[k + 1] below stay in
    // range.
    ColCount = std::clamp(ColCount, 0, int(oListView.columns.size()));
    const ListviewFonts fonts = listviewFonts(MyCanvas, heading.english);
    MyCanvas.setFont(fonts.body, false);
    const ListviewLayout l = listviewLayout(oListView, ColCount, MyCanvas);
    const int pw = MyCanvas.pageWidth();
    const int count = int(oListView.rows.size());
    const int dx = rnd(0.1 * l.xUnit);
    const int dy = rnd(0.1 * l.yUnit);
    const int lastEdge = l.edges[ColCount];
    const QString date = heading.locale.toString(heading.today, QLocale::ShortFormat);

    auto startPage = [&](int q) {
        // On the last page, the vertical rules stop one row height below the last row; otherwise
        // they span a full page of rows. This relies on the surface's page number matching the
        // page count of the layout.
        const int foot = MyCanvas.pageNumber() == l.pageTotal ? l.y0 + (count - q + 2) * l.rowHeight
                                                              : l.y0 + (l.rowsPerPage + 1) * l.rowHeight;
        for (int k = 1; k < ColCount; ++k) {
            MyCanvas.MoveTo(l.edges[k], l.y0);
            MyCanvas.LineTo(l.edges[k], foot);
        }

        MyCanvas.setFont(fonts.header, true);
        for (int k = 0; k < ColCount; ++k) {
            const QString caption = oListView.columns[k].caption;
            const QRect clip(QPoint(l.edges[k] + dx, l.y0 - dy),
                             QPoint(l.edges[k + 1] - dx - 1, l.y0 + l.rowHeight - dy - 1));
            const int x = l.edges[k] + (l.edges[k + 1] - l.edges[k]) / 2 - MyCanvas.TextWidth(caption) / 2;
            MyCanvas.TextRect(clip, x, l.y0 - dy, caption);
        }
        const int ruleY = l.y0 + l.rowHeight - rnd(0.05 * l.yUnit);
        MyCanvas.MoveTo(l.edges[0] - dx, ruleY);
        MyCanvas.LineTo(lastEdge + dx, ruleY);

        MyCanvas.setFont(fonts.body, false);
        MyCanvas.TextOut(l.edges[0], rnd(0.5 * l.yUnit), heading.athleteLine());
        const QString datePage = tr(" Datum :") + date + tr(" Seite :") + QString::number(MyCanvas.pageNumber())
                                 + QStringLiteral(" / ") + QString::number(l.pageTotal);
        // The width is halved and then doubled, so an odd width loses one unit.
        const int dateX = pw - rnd(1.5 * l.xUnit) - 2 * (MyCanvas.TextWidth(datePage) / 2);
        MyCanvas.TextOut(dateX, rnd(0.5 * l.yUnit), datePage);

        MyCanvas.setFont(fonts.title, false);
        const int titleWidth = MyCanvas.TextWidth(lvTitel);
        const int R = (pw + titleWidth) / 2 + rnd(0.75 * l.xUnit);
        // The title goes at 3 units from the left when the date starts at or right of R, otherwise
        // it is centred.
        const int titleX = dateX >= R ? rnd(3 * l.xUnit) : (pw - titleWidth) / 2;
        MyCanvas.TextOut(titleX, rnd(1 * l.yUnit), lvTitel);
        MyCanvas.setFont(fonts.body, false);
    };

    int r = 0;
    for (int q = 0; q < count; ++q) {
        const ListRow &item = oListView.rows[std::size_t(q)];
        try {
            // r counts rows on the page from 1; r == 0 means the first row, and r > rowsPerPage
            // means the page is full. A new page is opened only in the second case, because the
            // first page already exists.
            if (r == 0 || r > l.rowsPerPage) {
                if (r > l.rowsPerPage)
                    MyCanvas.newPage();
                r = 1;
                startPage(q);
            }
            const int top = l.y0 + r * l.rowHeight;
            const int bottom = l.y0 + (r + 1) * l.rowHeight;
            for (int k = 0; k < ColCount; ++k) {
                const int left = l.edges[k] + dx;
                const QRect clip(QPoint(left, top), QPoint(l.edges[k + 1] - dx - 1, bottom - 1));
                MyCanvas.TextRect(clip, left, top, cellText(item, k));
            }
            ++r;
        } catch (const std::exception &e) {
            // Rows already drawn stay; the message names the row at index q and gives the
            // exception's reason.
            return ReportFailure::rowMessage(q, item, ReportFailure::reasonOf(e));
        }
    }
    return QString();
}
