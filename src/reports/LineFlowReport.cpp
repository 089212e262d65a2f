/*
 * Implements the shared line-flow frame: page geometry fixed at construction, fonts scaled by s, a
 * cursor moved by the subclasses, and page breaks that call the subclass's tableHeader. drawRows
 * is the common loop for one-line-per-row reports.
 */
#include "reports/LineFlowReport.h"

#include "reports/ReportFailure.h"
#include "reports/ReportMath.h"
#include "reports/ReportSurface.h"

#include <algorithm>

using ReportMath::rnd;

// For example, a 3000-unit page height gives m = 150, and W and H are the page width and height
// less 300.
LineFlowReport::LineFlowReport(ReportSurface &canvas, const ReportHeading &heading, int scalePdf)
    : c(canvas),
      h(heading),
      s(canvas.isPdf() ? scalePdf : 1),
      m(rnd(canvas.pageHeight() / 20.0)),
      W(canvas.pageWidth() - 2 * m),
      H(canvas.pageHeight() - 2 * m)
{
}

void LineFlowReport::font(int size, bool bold)
{
    c.setFont(size * s, bold);
}

void LineFlowReport::drawTitle(const QString &title, int titleSize)
{
    font(titleSize, false);
    y = 2 * c.TextHeight(title);
    // x is the page centre plus m, minus the title width, so the right end of the title sits at
    // centre + m.
    c.TextOut(c.pageWidth() / 2 + m - c.TextWidth(title), 12, title);
}

void LineFlowReport::drawAthleteLine()
{
    // Records the page it last drew on, so any later call on the same page draws nothing.
    if (m_athleteLinePage == c.pageNumber())
        return;
    m_athleteLinePage = c.pageNumber();
    c.TextOut(m, 12, h.athleteLine());
}

void LineFlowReport::drawCells(int x0, const QStringList &texts)
{
    x = x0;
    for (const QString &t : texts) {
        c.TextOut(x, y, t);
        x += P;
    }
}

bool LineFlowReport::belowPage() const
{
    return y > c.pageHeight() - m;
}

void LineFlowReport::breakPage()
{
    y = m;
    c.newPage();
    // The surface's current size is kept and only bold is cleared, before tableHeader sets its own
    // fonts.
    c.setFont(c.fontSize(), false);
    tableHeader();
}

QStringList LineFlowReport::cells(const ListRow &row, int n)
{
    QStringList out{row.caption};
    for (int i = 0; i < n; ++i)
        out << row.subItems.value(i);
    return out;
}

QString LineFlowReport::drawRows(const std::vector<ListRow> &rows, int n)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ListRow &row = rows[r];
        try {
            drawCells(m, cells(row, n));
            y += L;
            // The test follows the step, so the row that crosses the bottom margin is drawn before
            // the break, and the next row starts below the repeated header.
            if (belowPage())
                breakPage();
        } catch (const std::exception &e) {
            return ReportFailure::rowMessage(int(r), row, ReportFailure::reasonOf(e));
        }
    }
    return QString();
}
