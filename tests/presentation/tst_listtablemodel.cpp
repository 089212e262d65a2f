// The lists of the ListStore as item models: the header from the column
// descriptions, the row texts (caption, then the sub-items), the alignment
// of every column, the reset when the store replaces the rows of the list,
// and an empty list. Every model runs under the item model tester.

#include "presentation/ListColumns.h"
#include "presentation/ListStore.h"
#include "presentation/ListTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

// Registers ListKind with the meta-type system so QFETCH can carry it as a test data column.
Q_DECLARE_METATYPE(ListKind)

namespace {

ListRow row(const QString &caption, const QStringList &subItems)
{
    return ListRow{caption, subItems};
}

int alignmentOf(const QVariant &v)
{
    // Alignment roles are compared as plain ints, so a flag combination like AlignLeft |
    // AlignVCenter compares as one number.
    return v.toInt();
}

} // namespace

class TestListTableModel : public QObject {
    Q_OBJECT
private slots:
    void headerFollowsTheColumns_data();
    void headerFollowsTheColumns();
    void cellsAreCaptionThenSubItems();
    void resetsWhenItsListChangesOnly();
    void anEmptyListHasColumnsButNoRows();
    void aModelOutlivingItsStoreIsEmpty();
};

void TestListTableModel::headerFollowsTheColumns_data()
{
    QTest::addColumn<ListKind>("kind");
    QTest::newRow("Wirbelo") << ListKind::Wirbelo;
    QTest::newRow("NTG") << ListKind::Ntg;
    QTest::newRow("sideways") << ListKind::Sideways;
    QTest::newRow("CMJ") << ListKind::Cmj;
}

void TestListTableModel::headerFollowsTheColumns()
{
    QFETCH(ListKind, kind);
    ListStore store;
    ListTableModel model(store, kind);
    // The tester checks the model's invariants after each signal and reports violations as QtTest
    // failures.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QList<ListColumnSpec> columns = ListColumns::columns(kind);
    // The column count comes from the column descriptions, even while the store holds no rows.
    QCOMPARE(model.columnCount(), columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), columns[c].caption);
        // The header tooltip repeats the caption.
        QCOMPARE(model.headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), columns[c].caption);
        // Each header cell's alignment is the column's own alignment with AlignVCenter added.
        QCOMPARE(alignmentOf(model.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole)),
                 int(columns[c].alignment | Qt::AlignVCenter));
    }
    // Past the last column, and on the vertical header, the model returns an invalid variant.
    QVERIFY(!model.headerData(int(columns.size()), Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
}

void TestListTableModel::cellsAreCaptionThenSubItems()
{
    ListStore store;
    ListTableModel model(store, ListKind::Cmj);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The second row has fewer sub-items than the list has columns.
    store.setRows(ListKind::Cmj,
                  {row(QStringLiteral("1"), {QStringLiteral("02.03.2026"), QStringLiteral("10:00:00"),
                                             QStringLiteral("412.00"), QStringLiteral("20.81"),
                                             QStringLiteral("gut"), QStringLiteral("17")}),
                   row(QStringLiteral("2"), {QStringLiteral("01.03.2026")})},
                  {17, 12});
    // Column 0 is the caption and column c ≥ 1 is sub-item c - 1, so "412.00" at column 3 is
    // sub-item 2.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("412.00"));
    QCOMPARE(model.index(0, 5).data().toString(), QStringLiteral("gut"));
    QCOMPARE(model.index(0, 6).data().toString(), QStringLiteral("17")); // the hidden ID column
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("01.03.2026"));
    // A cell past the row's sub-items reads as an empty string, not as invalid data.
    QCOMPARE(model.index(1, 2).data().toString(), QString());
    // Such a cell has no tooltip.
    QVERIFY(!model.index(1, 6).data(Qt::ToolTipRole).isValid());

    const QList<ListColumnSpec> columns = ListColumns::columns(ListKind::Cmj);
    for (int c = 0; c < columns.size(); ++c)
        QCOMPARE(alignmentOf(model.index(1, c).data(Qt::TextAlignmentRole)), int(columns[c].alignment | Qt::AlignVCenter));
    QCOMPARE(alignmentOf(model.index(0, 0).data(Qt::TextAlignmentRole)), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(alignmentOf(model.index(0, 3).data(Qt::TextAlignmentRole)), int(Qt::AlignHCenter | Qt::AlignVCenter));

    // Rows have no children; cells outside the list have no data.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.columnCount(model.index(0, 0)), 0);
    QVERIFY(!model.index(2, 0).isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());
}

void TestListTableModel::resetsWhenItsListChangesOnly()
{
    ListStore store;
    ListTableModel model(store, ListKind::Wirbelo);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The model is expected to signal row changes only by resets, never by dataChanged.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // Rows set for other kinds neither reset this Wirbelo model nor show up in it.
    store.setRows(ListKind::Ntg, {row(QStringLiteral("1"), {})});
    store.setRows(ListKind::Cmj, {row(QStringLiteral("1"), {})});
    QCOMPARE(resets.size(), 0);
    QCOMPARE(model.rowCount(), 0);

    store.setRows(ListKind::Wirbelo, {row(QStringLiteral("a"), {}), row(QStringLiteral("b"), {}),
                                      row(QStringLiteral("c"), {})},
                  {}, 2);
    // Replacing the rows of its own list gives exactly one reset.
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("c"));

    // A new selection is no change of the rows.
    store.setSelectedRow(ListKind::Wirbelo, 0);
    QCOMPARE(resets.size(), 1);

    store.setRows(ListKind::Wirbelo, {row(QStringLiteral("z"), {})});
    // Each later replacement resets again, even when the row count shrinks.
    QCOMPARE(resets.size(), 2);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("z"));

    // Clearing the list also resets, leaving no rows.
    store.clear(ListKind::Wirbelo);
    QCOMPARE(resets.size(), 3);
    QCOMPARE(model.rowCount(), 0);
    // Through every step above not one dataChanged was emitted.
    QCOMPARE(changes.size(), 0);
}

void TestListTableModel::anEmptyListHasColumnsButNoRows()
{
    const ListStore store;
    const ListTableModel model(store, ListKind::Sideways);
    QCOMPARE(model.rowCount(), 0);
    // An empty list still has all its columns and header captions.
    QCOMPARE(model.columnCount(), ListColumns::columns(ListKind::Sideways).size());
    QVERIFY(!model.index(0, 0).isValid());
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), ListColumns::columns(ListKind::Sideways)[0].caption);
}

void TestListTableModel::aModelOutlivingItsStoreIsEmpty()
{
    // A window's members (the store) die before its child widgets (the views).
    auto store = std::make_unique<ListStore>();
    ListTableModel model(*store, ListKind::Ntg);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Rows are set before the spy is created, so only the reset caused by destroying the store is
    // counted.
    store->setRows(ListKind::Ntg, {row(QStringLiteral("1"), {QStringLiteral("x")})});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Destroying the store resets the model to empty: no rows, no columns and no header data.
    store.reset();
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
}

QTEST_GUILESS_MAIN(TestListTableModel)
#include "tst_listtablemodel.moc"
