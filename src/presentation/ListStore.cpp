/*
 * Keeps seven ListTable objects in a fixed array indexed by the enum value of their ListKind. The
 * constructor sets each table's kind and columns once; every change of rows goes through setRows,
 * which normalises ids, trend and selection and then emits tableChanged. clear and setJumpList are
 * built on setRows.
 */
#include "presentation/ListStore.h"

#include "storage/BackgroundRelease.h"

#include <iterator>

namespace {
// at() and table() index the array by the enum's integer value, so this list, the enum order and
// the array size of 7 must agree; the static_assert checks only the count.
constexpr ListKind AllKinds[] = {ListKind::Wirbelo, ListKind::Frequency, ListKind::Ntg, ListKind::Jumps,
                                 ListKind::HoppingAverages, ListKind::Sideways, ListKind::Cmj};
static_assert(std::size(AllKinds) == 7);
} // namespace

ListStore::ListStore(QObject *parent) : QObject(parent)
{
    for (ListKind kind : AllKinds) {
        ListTable &t = at(kind);
        t.kind = kind;
        t.columns = ListColumns::columns(kind);
    }
}

ListTable &ListStore::at(ListKind kind)
{
    return m_tables[std::size_t(kind)];
}

const ListTable &ListStore::table(ListKind kind) const
{
    return m_tables[std::size_t(kind)];
}

void ListStore::setRows(ListKind kind, std::vector<ListRow> rows, std::vector<long long> ids, int selectedRow,
                        std::vector<TrendPoint> trend)
{
    ListTable &t = at(kind);
    // ids are padded with 0 or cut to one per row; for example, 3 rows with 1 id give [id, 0, 0].
    ids.resize(rows.size(), 0);
    // A trend with a different count than the rows is dropped, leaving the table without trend
    // points.
    if (trend.size() != rows.size())
        trend.clear();
    // The previous rows of a long list are freed off this thread.
    t.trend.swap(trend);
    t.rows.swap(rows);
    t.ids.swap(ids);
    // After the swaps, the locals hold the previous rows and trend, and these are handed off to be
    // released.
    BackgroundRelease::release(rows);
    BackgroundRelease::release(trend);
    // An out-of-range selection becomes -1; this path emits only tableChanged, never
    // selectionChanged.
    t.selectedRow = selectedRow >= 0 && selectedRow < int(t.rows.size()) ? selectedRow : -1;
    emit tableChanged(kind);
}

void ListStore::clear(ListKind kind)
{
    setRows(kind, {});
}

void ListStore::setSelectedRow(ListKind kind, int row)
{
    ListTable &t = at(kind);
    const int selected = row >= 0 && row < int(t.rows.size()) ? row : -1;
    // Selecting the row that is already selected emits nothing; an out-of-range row counts as -1.
    if (selected == t.selectedRow)
        return;
    t.selectedRow = selected;
    emit selectionChanged(kind, selected);
}

long long ListStore::idAt(ListKind kind, int row) const
{
    const ListTable &t = table(kind);
    return row >= 0 && row < int(t.ids.size()) ? t.ids[std::size_t(row)] : 0;
}

void ListStore::setJumpList(const JumpListResult &jumps)
{
    m_warning = jumps.warning;
    // Jump rows carry no ids, so idAt returns 0 for all of them; without averages, the averages
    // list is emptied.
    setRows(ListKind::Jumps, jumps.rows);
    std::vector<ListRow> averages;
    if (jumps.averages)
        averages.push_back(*jumps.averages);
    setRows(ListKind::HoppingAverages, std::move(averages));
}

void ListStore::setShownWidths(ListKind kind, const QList<int> &widths)
{
    at(kind).shownWidths = widths;
}
