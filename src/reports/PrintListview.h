#pragma once
// The ruled table report of a report-style list: title, athlete line, date
// with page number and page total, a bold header row, one text row per item,
// column rules, spread over as many pages as needed. Column widths follow the
// list's on-screen widths (oListView.shownWidths).

#include "presentation/ListTable.h"
#include "reports/ReportInput.h"

#include <QString>

class ReportSurface;

// The geometry PrintListview derives from the page and the body font.
struct ListviewLayout {
    double xUnit = 0;
    double yUnit = 0;
    QList<int> edges;     // ColCount + 1 x positions
    int y0 = 0;           // top of the header row
    int rowHeight = 0;
    int rowsPerPage = 0;
    int pageTotal = 1;
};

// Prints columns 0 to ColCount - 1 of oListView on MyCanvas (its current
// page first; further pages are added). Returns "" or the message of a
// failure that stopped the drawing.
QString PrintListview(const ListTable &oListView, int ColCount, ReportSurface &MyCanvas,
                      const ReportHeading &heading, const QString &lvTitel);

// The layout PrintListview uses (for the body font set on MyCanvas).
ListviewLayout listviewLayout(const ListTable &oListView, int ColCount, ReportSurface &MyCanvas);

// Font sizes of the table report on the given surface.
struct ListviewFonts {
    double body;
    double header;
    double title;
};
ListviewFonts listviewFonts(const ReportSurface &surface, bool english);
