#pragma once
// A measurement list of the main window (ListView4, ListView2, ListView5,
// CMJListView): a view over one list of the ListStore. The rows are never
// copied into items, so a list of many thousand measurements appears at once.
// The store's selected row is shown (and scrolled to) whenever the rows or the
// selection change; a row the operator selects is announced by rowSelected.

#include "presentation/ListKind.h"

#include <QTreeView>

class ListStore;
class ListTableModel;

class MeasurementListView : public QTreeView {
    Q_OBJECT
public:
    MeasurementListView(const ListStore &store, ListKind kind, QWidget *parent = nullptr);

    ListKind kind() const { return m_kind; }
    ListTableModel *listModel() const { return m_model; }
    int rowCount() const;
    // The selected row; -1 when none is.
    int selectedRow() const;
    // Selects a row as a click does (rowSelected follows); -1 clears the selection.
    void selectRow(int row);

signals:
    // The operator selected a row, or cleared the selection (-1). Not sent
    // while the store's own selection is drawn.
    void rowSelected(int row);

private:
    void drawSelection(int row);

    const ListStore &m_store;
    ListKind m_kind;
    ListTableModel *m_model;
    bool m_drawing = false;
};
