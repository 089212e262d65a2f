#pragma once
// Reading a list of the windows as the operator sees it, whatever the view
// (a view over a model or a tree widget): row count, cell text, current row.

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QStringList>
#include <algorithm>

namespace ListViewCells {

inline int rowCount(const QAbstractItemView *view)
{
    return view->model()->rowCount();
}

inline QString text(const QAbstractItemView *view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

// Every cell of a row, column 0 first.
inline QStringList rowTexts(const QAbstractItemView *view, int row)
{
    QStringList texts;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        texts << text(view, row, c);
    return texts;
}

// The current row; -1 when there is none.
inline int currentRow(const QAbstractItemView *view)
{
    return view->currentIndex().isValid() ? view->currentIndex().row() : -1;
}

// The rows selected (whole rows), in ascending order.
inline QList<int> selectedRows(const QAbstractItemView *view)
{
    QList<int> rows;
    for (const QModelIndex &index : view->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace ListViewCells
