// The mode table: every stored mode number has its row, and the rows agree
// with the measurement side's rules.
#include "presentation/ModeTable.h"

#include <QtTest>

// Checks the mode table against the measurement rules: one row per mode number from 1 to 6 in
// number order, the fields of each row, and how numbers outside that range are handled.
class TestModeTable : public QObject {
    Q_OBJECT
private slots:
    void everyModeHasItsRowInOrder();
    void rowsAgreeWithTheRules_data();
    void rowsAgreeWithTheRules();
    void unknownNumbersNameNoMode();
};

void TestModeTable::everyModeHasItsRowInOrder()
{
    int count = 0;
    // allModeRules reports its length through count. Both the rules array and the table are
    // indexed by mode number minus one, so index n-1 must hold mode n.
    const ModeRules *rules = allModeRules(&count);
    QCOMPARE(count, 6);
    QCOMPARE(int(ModeTable::end() - ModeTable::begin()), 6);
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(modeNumber(ModeTable::begin()[n - 1].mode), n);
        QCOMPARE(modeNumber(rules[n - 1].mode), n);
        // Compares addresses, so row() must return a reference into the same array that begin()
        // walks, not a copy of a row.
        QCOMPARE(&ModeTable::row(modeOf(n)), &ModeTable::begin()[n - 1]);
    }
}

void TestModeTable::rowsAgreeWithTheRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("run");
    QTest::addColumn<bool>("menu");
    QTest::newRow("1") << 1 << "Wirbelo" << int(ListKind::Wirbelo) << int(RunKind::Wirbelo) << true;
    QTest::newRow("2") << 2 << "NTG" << int(ListKind::Ntg) << int(RunKind::Jumps) << true;
    // Mode 3 has the same title, list and run kind as mode 2, but it has no menu command of its
    // own.
    QTest::newRow("3 chosen by the data") << 3 << "NTG" << int(ListKind::Ntg) << int(RunKind::Jumps) << false;
    QTest::newRow("4") << 4 << "Seitwärts springen" << int(ListKind::Sideways) << int(RunKind::Sideways) << true;
    QTest::newRow("5") << 5 << "CMJ" << int(ListKind::Cmj) << int(RunKind::Cmj) << true;
    // Mode 6 shares the NTG list and the jump run kind with modes 2 and 3 but has its own title.
    QTest::newRow("6") << 6 << "Hopping" << int(ListKind::Ntg) << int(RunKind::Jumps) << true;
}

void TestModeTable::rowsAgreeWithTheRules()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(int, list);
    QFETCH(int, run);
    QFETCH(bool, menu);
    const ModeRow &row = ModeTable::row(modeOf(mode));
    QCOMPARE(ModeTable::windowTitle(row.mode), title);
    QCOMPARE(int(row.list), list);
    // The run kind is reached through the row's rules(), so each row must hand out the rules of
    // its own mode.
    QCOMPARE(int(row.rules().run), run);
    QCOMPARE(row.hasMenuCommand, menu);
    // The jump list is shown exactly where it is built live.
    QCOMPARE(row.showsJumpDetails, row.rules().buildsJumpList);
    // The result panel shows the mode's list.
    QCOMPARE(row.panel == ResultPanel::Ntg, row.list == ListKind::Ntg);
}

void TestModeTable::unknownNumbersNameNoMode()
{
    // 0 and 7 lie just outside 1 to 6, and -1 covers negatives. modeOf must accept these numbers,
    // and their rules must end only by the operator and build no jump list.
    for (int n : {0, 7, -1}) {
        QVERIFY(!knownMode(n));
        QCOMPARE(modeRules(modeOf(n)).end, EndRule::OperatorOnly);
        QVERIFY(!modeRules(modeOf(n)).buildsJumpList);
    }
}

QTEST_GUILESS_MAIN(TestModeTable)
#include "tst_modetable.moc"
