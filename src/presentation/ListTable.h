#pragma once
// One list as data: its columns and the rows as shown (caption = column 0,
// sub-item i = column i + 1), the id of the stored measurement behind each
// row (0 where a row stands for none) and the selected row. The widgets draw
// from it; reports and export read it.

#include "evaluation/KeyFigures.h"
#include "evaluation/ListRow.h"
#include "presentation/ListColumns.h"

#include <QList>
#include <vector>

struct ListTable {
    ListKind kind = ListKind::Wirbelo;
    QList<ListColumnSpec> columns;
    std::vector<ListRow> rows;
    std::vector<long long> ids;   // same length as rows
    int selectedRow = -1;
    // The date and key figures behind each row (same length as rows, or empty
    // for the lists that follow no trend).
    std::vector<TrendPoint> trend;
    // Column widths in pixels as last laid out on screen (empty until shown);
    // the reports place their columns by them.
    QList<int> shownWidths;
};
