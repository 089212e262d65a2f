#pragma once
// The rows every list of the main window shows, as data: one ListTable per
// ListKind, with its columns, row texts, the stored measurement behind each
// row and the selected row; plus the current measurement's jump list, its
// averages row and the hopping warning. The list controller and the
// measurement session write it; the windows draw from it and the reports and
// the export read it. Nothing here knows a widget.

#include "evaluation/JumpList.h"
#include "presentation/ListTable.h"

#include <QObject>
#include <array>

class ListStore : public QObject {
    Q_OBJECT
public:
    explicit ListStore(QObject *parent = nullptr);

    const ListTable &table(ListKind kind) const;

    // Replaces the rows of a list (ids: one per row, 0 where a row stands
    // for no stored measurement; missing ids count as 0) and the trend points
    // behind them (kept only when there is one per row).
    void setRows(ListKind kind, std::vector<ListRow> rows, std::vector<long long> ids = {}, int selectedRow = -1,
                 std::vector<TrendPoint> trend = {});
    void clear(ListKind kind);
    // Selects a row (-1: none) without changing the rows.
    void setSelectedRow(ListKind kind, int row);
    // The stored measurement behind a row; 0 when the row stands for none.
    long long idAt(ListKind kind, int row) const;

    // The current measurement's jump list (ListKind::Jumps), its averages row
    // (ListKind::HoppingAverages, empty without one) and the warning drawn
    // over the averages ("" = none).
    void setJumpList(const JumpListResult &jumps);
    const QString &hoppingWarning() const { return m_warning; }

    // Column widths as the window laid them out (reports place columns by them).
    void setShownWidths(ListKind kind, const QList<int> &widths);

signals:
    void tableChanged(ListKind kind);
    void selectionChanged(ListKind kind, int row);

private:
    ListTable &at(ListKind kind);

    std::array<ListTable, 7> m_tables;
    QString m_warning;
};
