/*
 * Shows one list of the shared store through a model that reads the store directly, and keeps the
 * view's selection in step with the store's selected row in both directions. Changes from the
 * store are drawn with m_drawing set, so they are not echoed as operator choices. Choices made in
 * the view go out through rowSelected.
 */
#include "app/MeasurementListView.h"

#include "presentation/ListStore.h"
#include "presentation/ListTableModel.h"

#include <QItemSelectionModel>

MeasurementListView::MeasurementListView(const ListStore &store, ListKind kind, QWidget *parent)
    : QTreeView(parent), m_store(store), m_kind(kind), m_model(new ListTableModel(store, kind, this))
{
    setModel(m_model);
    // Connected after the model's own reset, so the new rows are in place.
    connect(&store, &ListStore::tableChanged, this, [this](ListKind changed) {
        // The store signals for every list kind, so only this view's own kind is redrawn.
        if (changed == m_kind)
            drawSelection(m_store.table(m_kind).selectedRow);
    });
    connect(&store, &ListStore::selectionChanged, this, [this](ListKind changed, int row) {
        if (changed == m_kind)
            drawSelection(row);
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Without this check, drawing the store's selection would be announced as a fresh
        // selection by the operator.
        if (!m_drawing)
            emit rowSelected(selectedRow());
    });
}

int MeasurementListView::rowCount() const
{
    return m_model->rowCount();
}

int MeasurementListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Only the first selected row counts; with nothing selected the result is -1.
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void MeasurementListView::selectRow(int row)
{
    // Out-of-range rows clear the selection instead of selecting, including -1 and any row past
    // the end after the list shrank.
    if (row >= 0 && row < rowCount()) {
        setCurrentIndex(m_model->index(row, 0));
        scrollTo(currentIndex());
    } else {
        clearSelection();
    }
}

void MeasurementListView::drawSelection(int row)
{
    // The selection model signals synchronously inside selectRow, so the flag covers exactly the
    // change drawn here.
    m_drawing = true;
    selectRow(row);
    m_drawing = false;
}
