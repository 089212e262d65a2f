#pragma once
// The frame shared by the jump reports: texts written line by line down the
// page in a fixed column pitch, without rules. Margin m = rnd(page height / 20)
// at the left, top and bottom; a cursor (x, y); pitch P and line step L set by
// the table headers; a page break repeats the table header, not the title.

#include "evaluation/ListRow.h"
#include "reports/ReportInput.h"

#include <QStringList>

class ReportSurface;

class LineFlowReport {
public:
    virtual ~LineFlowReport() = default;

protected:
    // scalePdf: the scale s on the PDF canvas (1 on the printer).
    LineFlowReport(ReportSurface &canvas, const ReportHeading &heading, int scalePdf);

    // Title in regular titleSize * s: y := 2 x its height, drawn with its
    // right end m to the right of the page centre, 12 units from the top.
    void drawTitle(const QString &title, int titleSize);
    // The athlete line at the top of the page in the current font; once per
    // page (the NTG header repeats within a page, the line needs no overprint).
    void drawAthleteLine();
    // Texts one per pitch from x0 at y.
    void drawCells(int x0, const QStringList &texts);
    // y := m; next page; regular font; the table header again.
    void breakPage();
    bool belowPage() const;
    virtual void tableHeader() = 0;

    // Regular or bold at size * s.
    void font(int size, bool bold);

    // The row's caption and its first n sub-items (missing ones print empty).
    static QStringList cells(const ListRow &row, int n);
    // Every row as its caption and first n sub-items, one line each, breaking
    // pages; a row that fails ends the report with a message naming it ("" = all drawn).
    QString drawRows(const std::vector<ListRow> &rows, int n);

    ReportSurface &c;
    const ReportHeading &h;
    int s;
    int m;
    int W;
    int H;
    int x = 0;
    int y = 0;
    int P = 1;
    int L = 1;

private:
    int m_athleteLinePage = 0;
};
