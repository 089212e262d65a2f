#include "presentation/ListTableModel.h"

#include "presentation/ListStore.h"

ListTableModel::ListTableModel(const ListStore &store, ListKind kind, QObject *parent)
    : QAbstractTableModel(parent), m_store(&store), m_kind(kind)
{
    // A window's store may go before its views (members die before child
    // widgets); from then on the list is empty and has no columns.
    connect(&store, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_store = nullptr;
        endResetModel();
    });
    // The store announces a change after the rows were replaced; nothing
    // reads the model in between, so the reset brackets the announcement.
    connect(&store, &ListStore::tableChanged, this, [this](ListKind changed) {
        if (changed != m_kind)
            return;
        beginResetModel();
        endResetModel();
    });
}

int ListTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_store ? 0 : int(m_store->table(m_kind).rows.size());
}

int ListTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_store ? 0 : int(m_store->table(m_kind).columns.size());
}

QVariant ListTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ListTable &table = m_store->table(m_kind);
    switch (role) {
    case Qt::DisplayRole: {
        const ListRow &row = table.rows[std::size_t(index.row())];
        return index.column() == 0 ? row.caption : row.subItems.value(index.column() - 1);
    }
    case Qt::TextAlignmentRole:
        return int(table.columns[index.column()].alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_store)
        return {};
    const ListTable &table = m_store->table(m_kind);
    if (orientation != Qt::Horizontal || section < 0 || section >= table.columns.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return table.columns[section].caption;
    case Qt::TextAlignmentRole:
        return int(table.columns[section].alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}
