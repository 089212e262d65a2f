#pragma once
// One list of the ListStore as an item model, so a view shows the rows
// without copying them into items: column 0 is a row's caption, column i + 1
// its sub-item i; captions, alignments and the header come from the list's
// column descriptions. The model resets whenever the store replaces the rows
// of its list.

#include "presentation/ListKind.h"

#include <QAbstractTableModel>

class ListStore;

class ListTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ListTableModel(const ListStore &store, ListKind kind, QObject *parent = nullptr);

    ListKind kind() const { return m_kind; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the cell's text; TextAlignmentRole: the column's alignment,
    // vertically centred.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Horizontal: the column caption (also as tooltip, for titles the column
    // is too narrow for) and its alignment.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ListStore *m_store; // null once the store is gone
    ListKind m_kind;
};
