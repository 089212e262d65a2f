// Athletes, groups, the athlete list query, the search and the measurement
// edits on a real embedded database, without any window.

#include "AthleteTestFixture.h"

#include "storage/AthleteListQuery.h"
#include "storage/AthleteRepository.h"
#include "storage/AthleteSearch.h"
#include "storage/DatabaseError.h"
#include "storage/GroupRepository.h"
#include "storage/GroupStrings.h"
#include "storage/MeasurementEdits.h"

#include <QProcess>
#include <QThread>
#include <QtTest>
#include <cstdio>

namespace {
// Every other field has a fixed value, so tests vary only the name, first name and group string.
AthleteRecord athlete(const QString &name, const QString &vorname, const QString &gruppe = QString())
{
    AthleteRecord r;
    r.name = name;
    r.vorname = vorname;
    r.geb = QDate(2001, 2, 3);
    r.geschlecht = 1;
    r.bemerkung1 = QStringLiteral("Bemerkung");
    r.gruppe = gruppe;
    return r;
}
} // namespace

// QVERIFY2 returns from the enclosing function on failure, so this macro only works in void test
// slots, and the rest of the test is skipped when the database could not be set up.
#define START_FIXTURE(f)                                                                                 \
    AthleteTestFixture f;                                                                                \
    QVERIFY2(f.valid(), qPrintable(f.error()))

// Each slot builds its own fixture and so its own database file, which means no test sees another
// test's rows.
class TestAthleteData : public QObject {
    Q_OBJECT
private slots:
    void removingFirstTokenOnly_data();
    void removingFirstTokenOnly();
    void listQueryLines();
    void titleClickOrder_data();
    void titleClickOrder();

    void groupStringAndGroupNames();
    void removingGroupReachesAthletesOutsideFilter();
    void renamingGroup();
    void savedAthleteIsNotCurrentButFirstOfList();
    void filterHidesNewAthleteOutsideGroup();
    void changingAthleteStoresEveryField();
    void failedSaveLeavesTheListUsable_data();
    void failedSaveLeavesTheListUsable();
    void operatorTextsRoundTrip();
    void deletingAthleteDeletesItsMeasurements();

    void searchIsExactAndCaseSensitive();
    void searchFindsFirstNameAndKeepsHandlerDetached();
    void searchWithinFilterAndEmptyText();

    void noteOfNoCharactersClearsNote();
    void cancelledNoteChangesNothingButRebuilds();
    void deleteAllRemovesEveryMode();
    void deleteMeasurementAcrossNtgModes();
    void noteSurvivesAbnormalEnd();
};

// Group tokens have the form G<id>&. The rows expect only a whole token to go, and only its first
// occurrence; the string is unchanged when the token is absent.
void TestAthleteData::removingFirstTokenOnly_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("after");
    QTest::newRow("first of two") << "G1&G11&" << 1 << "G11&";
    QTest::newRow("second of two") << "G11&G1&" << 1 << "G11&";
    QTest::newRow("not inside another token") << "G11&G21&" << 1 << "G11&G21&";
    QTest::newRow("only the first occurrence") << "G1&G1&" << 1 << "G1&";
    QTest::newRow("empty") << "" << 1 << "";
    // Group 11 matches the second token only, so the "G1&" in front stays.
    QTest::newRow("the longer token") << "G1&G11&" << 11 << "G1&";
}

void TestAthleteData::removingFirstTokenOnly()
{
    QFETCH(QString, before);
    QFETCH(int, group);
    QFETCH(QString, after);
    QCOMPARE(GroupStrings::withoutFirstToken(before, group), after);
}

// Checks the statement text that Query1 is given, one SQL line at a time.
void TestAthleteData::listQueryLines()
{
    START_FIXTURE(f);
    AthleteListQuery q(*f.data);
    QCOMPARE(q.sortedLines(), QStringList({"select * from sportler", "order by Name"}));
    // Choosing group 12 inserts a LIKE line that matches the token anywhere in the GRUPPE column.
    q.selectGroup(12);
    QCOMPARE(q.sortedLines(),
             QStringList({"select * from sportler", "where Gruppe like '%G12&%'", "order by Name"}));
    // A group that was not found keeps the token chosen before.
    q.selectGroup(std::nullopt);
    QCOMPARE(q.filterToken(), QStringLiteral("G12&"));
    QVERIFY(q.filterActive());
    // "alle": no where line, whatever group was chosen before.
    q.selectAll();
    QCOMPARE(q.sortedLines(), QStringList({"select * from sportler", "order by Name"}));
    // A single quote is doubled inside the quoted literal.
    QCOMPARE(AthleteListQuery::sqlQuoted(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
}

// Column 0 (ID) and column 4 (GRUPPEN) do not change the order, so they keep the Vorname order set
// by the first click.
void TestAthleteData::titleClickOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("names");
    // In Vorname order, Anna (Zahn) comes before Bert (Adler) and Carl (Mayer).
    QTest::newRow("ID keeps the order") << 0 << "order by Vorname" << QStringList{"Zahn", "Adler", "Mayer"};
    QTest::newRow("Name") << 1 << "order by Name" << QStringList{"Adler", "Mayer", "Zahn"};
    QTest::newRow("Vorname") << 2 << "order by Vorname" << QStringList{"Zahn", "Adler", "Mayer"};
    QTest::newRow("Geb") << 3 << "order by Geb" << QStringList{"Mayer", "Zahn", "Adler"};
    QTest::newRow("GRUPPEN keeps the order") << 4 << "order by Vorname" << QStringList{"Zahn", "Adler", "Mayer"};
}

void TestAthleteData::titleClickOrder()
{
    QFETCH(int, column);
    QFETCH(QString, order);
    QFETCH(QStringList, names);
    START_FIXTURE(f);
    const long long adler = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Bert"));
    const long long mayer = f.addAthlete(QStringLiteral("Mayer"), QStringLiteral("Carl"));
    const long long zahn = f.addAthlete(QStringLiteral("Zahn"), QStringLiteral("Anna"));
    // No controller, so no row hooks react to the edits below.
    f.start(false);
    AthleteListQuery q(*f.data);
    // Birth dates: Mayer oldest, then Zahn, then Adler.
    const QList<std::pair<long long, QDate>> births = {
        {adler, QDate(2005, 1, 1)}, {mayer, QDate(1990, 1, 1)}, {zahn, QDate(1999, 1, 1)}};
    // The seeded rows have no birth date. Setting one through Query1 gives a Geb order (Mayer,
    // Zahn, Adler) that differs from both the name order and the first-name order.
    for (const auto &[id, date] : births) {
        QVERIFY(f.data->Query1.Locate(QStringLiteral("ID"), id));
        f.data->Query1.Edit();
        f.data->Query1.SetField(QStringLiteral("GEB"), date);
        f.data->Query1.Post();
    }
    // This first click sets the Vorname order, so columns that keep the order can be told apart
    // from the default Name order.
    q.DBGrid1TitleClick(2); // start from a non-default order
    int requeried = 0;
    // The hook is installed after the first click, so it counts only the click under test, which
    // must requery exactly once.
    q.setOnRequeried([&] { ++requeried; });
    q.DBGrid1TitleClick(column);
    QCOMPARE(q.orderClause(), order);
    QCOMPARE(f.listedNames(), names);
    QCOMPARE(requeried, 1);
    // After the requery, the cursor stands on the first row.
    QCOMPARE(f.data->Query1.RecNo(), 0);
}

void TestAthleteData::groupStringAndGroupNames()
{
    START_FIXTURE(f);
    // The test relies on the generator giving group i the ID i, so "Gruppe 11" gives the token
    // G11&.
    for (int i = 1; i <= 11; ++i)
        QCOMPARE(f.addGroup(QStringLiteral("Gruppe %1").arg(i)), i);
    f.start();
    AthleteListQuery list(*f.data);
    GroupRepository groups(*f.data);
    AthleteRepository repo(*f.data, list);
    // Checked names top to bottom give the tokens in table order.
    const QString gruppe = groups.groupStringFor({"Gruppe 1", "Gruppe 11", "keine solche"});
    QCOMPARE(gruppe, QStringLiteral("G1&G11&"));
    const long long id = repo.insert(athlete(QStringLiteral("Adler"), QStringLiteral("Hans"), gruppe));
    QCOMPARE(f.athleteField(id, QStringLiteral("GRUPPE")), QStringLiteral("G1&G11&"));
    QVERIFY(f.data->Query1.Locate(QStringLiteral("ID"), id));
    // GRUPPEN turns the tokens back into group names joined by ", ".
    QCOMPARE(f.data->Query1.FieldByName(QStringLiteral("GRUPPEN")).AsString(), QStringLiteral("Gruppe 1, Gruppe 11"));
}

// Adler is in groups 1 and 11, Berg only in group 1 and Cramer in group 2. The filter on group 11
// lists only Adler, but removing group 1 must still rewrite Berg's row.
void TestAthleteData::removingGroupReachesAthletesOutsideFilter()
{
    START_FIXTURE(f);
    for (int i = 1; i <= 11; ++i)
        f.addGroup(QStringLiteral("Gruppe %1").arg(i));
    const long long inBoth = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"), QStringLiteral("G1&G11&"));
    const long long onlyFirst = f.addAthlete(QStringLiteral("Berg"), QStringLiteral("Eva"), QStringLiteral("G1&"));
    const long long other = f.addAthlete(QStringLiteral("Cramer"), QStringLiteral("Udo"), QStringLiteral("G2&"));
    f.start();
    AthleteListQuery list(*f.data);
    GroupRepository groups(*f.data);
    list.selectGroup(groups.idOfName(QStringLiteral("Gruppe 11")));
    list.Query1Sort();
    QCOMPARE(f.listedNames(), QStringList{"Adler"});

    // commandsEnabledCalls counts observer runs, so an unchanged count shows that the athlete-row
    // handler did not run for any row walked over.
    const int handlerRunsBefore = f.observer.commandsEnabledCalls;
    QVERIFY(groups.remove(QStringLiteral("Gruppe 1")));
    // The walk over all athletes ran with the athlete-row handler detached.
    QCOMPARE(f.observer.commandsEnabledCalls, handlerRunsBefore);
    QVERIFY(f.data->Query1.AfterScroll.isAttached());
    QVERIFY(f.data->Query1.OnCalcFields.isAttached());
    // Only the G1& token is cut out: Adler keeps G11&, Berg ends with an empty string and Cramer
    // is untouched.
    QCOMPARE(f.athleteField(inBoth, QStringLiteral("GRUPPE")), QStringLiteral("G11&"));
    QCOMPARE(f.athleteField(onlyFirst, QStringLiteral("GRUPPE")), QString());
    QCOMPARE(f.athleteField(other, QStringLiteral("GRUPPE")), QStringLiteral("G2&"));
    // 11 groups minus the removed one.
    QCOMPARE(f.rowCount(QStringLiteral("BGruppen")), 10);
    QVERIFY(!groups.names().contains(QStringLiteral("Gruppe 1")));

    // Back to the unfiltered list, so both rewritten athletes can be located and their shown group
    // names checked.
    list.selectAll();
    list.Query1Sort();
    QVERIFY(f.data->Query1.Locate(QStringLiteral("ID"), inBoth));
    QCOMPARE(f.data->Query1.FieldByName(QStringLiteral("GRUPPEN")).AsString(), QStringLiteral("Gruppe 11"));
    QVERIFY(f.data->Query1.Locate(QStringLiteral("ID"), onlyFirst));
    QCOMPARE(f.data->Query1.FieldByName(QStringLiteral("GRUPPEN")).AsString(), QString());

    // The name no longer exists, so a second removal reports failure.
    QVERIFY(!groups.remove(QStringLiteral("Gruppe 1")));
}

void TestAthleteData::renamingGroup()
{
    START_FIXTURE(f);
    f.addGroup(QStringLiteral("Doppelt"));
    const int second = f.addGroup(QStringLiteral("Doppelt"));
    const long long id = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"), QStringLiteral("G2&"));
    f.start();
    AthleteListQuery list(*f.data);
    GroupRepository groups(*f.data);
    QCOMPARE(second, 2);
    // A repeated name stands for the first group with it.
    QCOMPARE(groups.groupStringFor({"Doppelt"}), QStringLiteral("G1&"));
    // Only the first group named "Doppelt" (ID 1) is renamed; names() lists the groups in ID
    // order.
    QVERIFY(groups.rename(QStringLiteral("Doppelt"), QStringLiteral("Erste")));
    QCOMPARE(groups.names(), QStringList({"Erste", "Doppelt"}));
    // An empty name is accepted.
    QVERIFY(groups.rename(QStringLiteral("Doppelt"), QString()));
    QCOMPARE(groups.names(), QStringList({"Erste", ""}));
    // No group is named "Doppelt" any more, so the rename fails.
    QVERIFY(!groups.rename(QStringLiteral("Doppelt"), QStringLiteral("x")));
    list.Query1Sort();
    QVERIFY(f.data->Query1.Locate(QStringLiteral("ID"), id));
    // Adler's token G2& now maps to the empty name, so GRUPPEN shows nothing.
    QCOMPARE(f.data->Query1.FieldByName(QStringLiteral("GRUPPEN")).AsString(), QString());
    // The generator continues after the two seeded groups, so the new group gets ID 3 and is
    // listed last.
    const int added = groups.add(QStringLiteral("Neu"));
    QCOMPARE(added, 3);
    QCOMPARE(groups.names().last(), QStringLiteral("Neu"));
    QCOMPARE(groups.nameMaxLength(), 100);
}

// After an insert, the list is requeried in its current order and the cursor stands on its first
// row, not on the new athlete.
void TestAthleteData::savedAthleteIsNotCurrentButFirstOfList()
{
    START_FIXTURE(f);
    f.addAthlete(QStringLiteral("Berg"), QStringLiteral("Eva"));
    f.addAthlete(QStringLiteral("Zahn"), QStringLiteral("Udo"));
    f.start();
    AthleteListQuery list(*f.data);
    AthleteRepository repo(*f.data, list);
    // Column 1 sets the Name order, which decides where Mayer appears in the requeried list.
    list.DBGrid1TitleClick(1);
    const int before = f.observer.commandsEnabledCalls;
    const long long id = repo.insert(athlete(QStringLiteral("Mayer"), QStringLiteral("Max")));
    QCOMPARE(f.listedNames(), QStringList({"Berg", "Mayer", "Zahn"}));
    QCOMPARE(f.currentName(), QStringLiteral("Berg"));
    // The handler ran once, for the first athlete of the re-queried list.
    QCOMPARE(f.observer.commandsEnabledCalls, before + 1);
    // Query1 runs the list's own statement again, so the order chosen before the insert is kept.
    QCOMPARE(f.data->Query1.SQL.lines(), list.sortedLines());
    QCOMPARE(f.athleteField(id, QStringLiteral("NAME")), QStringLiteral("Mayer"));
}

// Group 1 "Kader" holds Zahn. Adler, saved without groups, reaches the table (three rows) but
// stays out of the filtered list.
void TestAthleteData::filterHidesNewAthleteOutsideGroup()
{
    START_FIXTURE(f);
    const int group = f.addGroup(QStringLiteral("Kader"));
    f.addAthlete(QStringLiteral("Zahn"), QStringLiteral("Udo"), QStringLiteral("G1&"));
    f.start();
    AthleteListQuery list(*f.data);
    AthleteRepository repo(*f.data, list);
    list.selectGroup(group);
    list.Query1Sort();
    const long long outside = repo.insert(athlete(QStringLiteral("Adler"), QStringLiteral("Hans")));
    const long long inside = repo.insert(athlete(QStringLiteral("Berg"), QStringLiteral("Eva"), QStringLiteral("G1&")));
    QVERIFY(outside > 0);
    QVERIFY(inside > 0);
    QCOMPARE(f.listedNames(), QStringList({"Berg", "Zahn"}));
    QCOMPARE(f.currentName(), QStringLiteral("Berg"));
    QCOMPARE(f.rowCount(QStringLiteral("sportler")), 3);
}

void TestAthleteData::changingAthleteStoresEveryField()
{
    START_FIXTURE(f);
    const long long id = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    f.addAthlete(QStringLiteral("Berg"), QStringLiteral("Eva"));
    f.start();
    AthleteListQuery list(*f.data);
    AthleteRepository repo(*f.data, list);
    // Sex -1, an invalid date and an empty note check that edge values are written as well.
    AthleteRecord changed = athlete(QStringLiteral("Zeller"), QStringLiteral("Hanna"), QStringLiteral("G7&"));
    changed.geschlecht = -1;
    changed.geb = QDate();
    changed.bemerkung1.clear();
    QVERIFY(repo.change(id, changed));
    QCOMPARE(f.athleteField(id, QStringLiteral("NAME")), QStringLiteral("Zeller"));
    QCOMPARE(f.athleteField(id, QStringLiteral("VORNAME")), QStringLiteral("Hanna"));
    QCOMPARE(f.athleteValue(id, QStringLiteral("GESCHLECHT")).toInt(), -1);
    // The invalid QDate is stored as NULL.
    QVERIFY(f.athleteValue(id, QStringLiteral("GEB")).isNull());
    QCOMPARE(f.athleteField(id, QStringLiteral("GRUPPE")), QStringLiteral("G7&"));
    QCOMPARE(f.rowCount(QStringLiteral("sportler")), 2);
    QVERIFY(f.data->Query1.Locate(QStringLiteral("ID"), id));
    // Reading the record back from the cursor must give exactly what was written.
    QCOMPARE(repo.current(), changed);
    QCOMPARE(f.currentName(), QStringLiteral("Zeller"));
    // No athlete has ID 9999, so change() reports failure instead of throwing.
    QVERIFY(!repo.change(9999, changed));
}

void TestAthleteData::failedSaveLeavesTheListUsable_data()
{
    QTest::addColumn<bool>("change");
    QTest::newRow("new athlete") << false;
    QTest::newRow("changed athlete") << true;
}

void TestAthleteData::failedSaveLeavesTheListUsable()
{
    // A group string longer than its column (many groups checked) is refused
    // by the database; the athlete list must not stay on the refused row.
    QFETCH(bool, change);
    START_FIXTURE(f);
    const long long zahn = f.addAthlete(QStringLiteral("Zahn"), QStringLiteral("Udo"));
    const long long berg = f.addAthlete(QStringLiteral("Berg"), QStringLiteral("Eva"));
    f.start();
    AthleteListQuery list(*f.data);
    AthleteRepository repo(*f.data, list);
    list.Query1Sort();
    // 26 copies of the 4-character token give a 104-character group string.
    const AthleteRecord tooLong = athlete(QStringLiteral("Mayer"), QStringLiteral("Max"), QStringLiteral("G12&").repeated(26));
    // The DatabaseError must reach the caller. After it, the cursor is back in Browse state on the
    // requeried list, with Berg first and current and Zahn's stored row unchanged.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, change ? repo.change(zahn, tooLong) : repo.insert(tooLong));
    QCOMPARE(f.data->Query1.state(), DataCursor::State::Browse);
    QCOMPARE(f.data->Query1.SQL.lines(), list.sortedLines());
    QCOMPARE(f.listedNames(), QStringList({"Berg", "Zahn"}));
    QCOMPARE(repo.currentId(), std::optional<long long>(berg));
    QCOMPARE(f.athleteField(zahn, QStringLiteral("NAME")), QStringLiteral("Zahn"));
    QCOMPARE(f.rowCount(QStringLiteral("sportler")), 2);
    // The next save works as usual.
    repo.insert(athlete(QStringLiteral("Adler"), QStringLiteral("Hans")));
    QCOMPARE(f.listedNames(), QStringList({"Adler", "Berg", "Zahn"}));
}

// The names contain a quote, a percent sign, a semicolon, umlauts and SQL-like text; the last one
// is 4×12+2 = 50 characters of mostly non-ASCII letters.
void TestAthleteData::operatorTextsRoundTrip()
{
    START_FIXTURE(f);
    f.addAthlete(QStringLiteral("Aaron"), QStringLiteral("Erster"));
    f.start();
    AthleteListQuery list(*f.data);
    AthleteRepository repo(*f.data, list);
    GroupRepository groups(*f.data);
    AthleteSearch search(*f.data);
    const QStringList texts = {QStringLiteral("O'Brien"), QStringLiteral("50% Gruppe"),
                               QStringLiteral("Müller; Jörg"), QStringLiteral("x' or '1'='1"),
                               QStringLiteral("ÄÖÜß").repeated(12) + QStringLiteral("ab")};
    const int group = groups.add(QStringLiteral("50% Gruppe"));
    QCOMPARE(groups.idOfName(QStringLiteral("50% Gruppe")), std::optional<int>(group));
    for (const QString &text : texts) {
        AthleteRecord r = athlete(text, text, groups.groupStringFor({"50% Gruppe"}));
        // The note is the text repeated with spaces and cut to the column length, which tests a
        // value at the column limit.
        r.bemerkung1 = (text + QLatin1Char(' ')).repeated(10).left(AthleteRecord::Bemerkung1Length);
        const long long id = repo.insert(r);
        QCOMPARE(f.athleteField(id, QStringLiteral("NAME")), text);
        QCOMPARE(f.athleteField(id, QStringLiteral("BEMERKUNG1")), r.bemerkung1);
        // Name and first name are both the text, and an exact search must land on the athlete just
        // saved.
        QVERIFY(search.findFirst(text));
        QCOMPARE(f.data->Query1.FieldByName(QStringLiteral("ID")).value().toLongLong(), id);
    }
    // All five saved athletes got the token of "50% Gruppe", so the filter lists exactly them and
    // leaves out Aaron, who has no group.
    list.selectGroup(group);
    list.Query1Sort();
    QCOMPARE(f.data->Query1.RecordCount(), int(texts.size()));
    QVERIFY(!f.listedNames().contains(QStringLiteral("Aaron")));
}

void TestAthleteData::deletingAthleteDeletesItsMeasurements()
{
    START_FIXTURE(f);
    const long long adler = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    const long long berg = f.addAthlete(QStringLiteral("Berg"), QStringLiteral("Eva"));
    // Adler has measurements with nummer 1 and 5 and Berg one with nummer 1, so the deletion must
    // leave Adler's two alone.
    f.addMeasurement(adler, 1);
    f.addMeasurement(adler, 5);
    f.addMeasurement(berg, 1);
    f.start();
    AthleteListQuery list(*f.data);
    AthleteRepository repo(*f.data, list);
    // The controller also serves as the list steps that the repository and the edits call back
    // into.
    MeasurementEditsLists &steps = *f.lists;
    QVERIFY(f.data->Query1.Locate(QStringLiteral("ID"), berg));
    repo.remove(berg, steps);
    QCOMPARE(f.unitCount(berg), 0);
    QCOMPARE(f.unitCount(adler), 2);
    QCOMPARE(f.rowCount(QStringLiteral("sportler")), 1);
    QCOMPARE(f.currentName(), QStringLiteral("Adler"));
    QCOMPARE(repo.currentId(), std::optional<long long>(adler));
    // The measurement side shows the remaining athlete's mode-1 measurement.
    QCOMPARE(f.data->Query2.RecordCount(), 1);
    QCOMPARE(f.data->Query2.FieldByName(QStringLiteral("REF_ID")).value().toLongLong(), adler);
}

// Lower case, a longer name and a trailing space must all miss, so only the exact "Adler" (Max)
// matches.
void TestAthleteData::searchIsExactAndCaseSensitive()
{
    START_FIXTURE(f);
    f.addAthlete(QStringLiteral("adler"), QStringLiteral("Hans"));
    f.addAthlete(QStringLiteral("Adlerin"), QStringLiteral("Eva"));
    f.addAthlete(QStringLiteral("Adler "), QStringLiteral("Udo"));
    const long long adler = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Max"));
    f.addAthlete(QStringLiteral("Zahn"), QStringLiteral("Tom"));
    f.start(false);
    AthleteSearch search(*f.data);
    QVERIFY(search.findFirst(QStringLiteral("Adler")));
    QCOMPARE(f.data->Query1.FieldByName(QStringLiteral("ID")).value().toLongLong(), adler);
    // Find next on the last match ends without a match and leaves the found athlete current.
    QVERIFY(!search.findNext());
    QCOMPARE(f.data->Query1.FieldByName(QStringLiteral("ID")).value().toLongLong(), adler);
    // The search text is kept after a failed findNext.
    QCOMPARE(search.searchText(), QStringLiteral("Adler"));
    QVERIFY(!search.findFirst(QStringLiteral("ADLER")));
    QVERIFY(!search.findFirst(QStringLiteral("Adle")));
}

// The row handler must run only for the row a search stops on, not for the rows it passes over.
void TestAthleteData::searchFindsFirstNameAndKeepsHandlerDetached()
{
    START_FIXTURE(f);
    f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    f.addAthlete(QStringLiteral("Berg"), QStringLiteral("Adler"));
    f.addAthlete(QStringLiteral("Cramer"), QStringLiteral("Eva"));
    f.addAthlete(QStringLiteral("Dorn"), QStringLiteral("Udo"));
    f.start(false);
    QStringList handled; // athletes the row handler ran for
    // Records the current name each time the handler runs.
    f.data->Query1.AfterScroll.install([&] { handled.append(f.currentName()); });
    AthleteSearch search(*f.data);

    QVERIFY(search.findFirst(QStringLiteral("Eva")));
    // Finding "Eva" passes Adler and Berg, yet the handler runs only for Cramer.
    QCOMPARE(handled, QStringList{"Cramer"});
    QVERIFY(search.findFirst(QStringLiteral("Adler")));
    // Berg's first name is "Adler", so find-next moves on from Adler to Berg.
    QVERIFY(search.findNext());
    QCOMPARE(f.currentName(), QStringLiteral("Berg"));
    QCOMPARE(handled, QStringList({"Cramer", "Adler", "Berg"}));
    // Past the last athlete: no handler run, the athlete current before stays current.
    QVERIFY(!search.findNext());
    QCOMPARE(handled.size(), 3);
    QCOMPARE(f.currentName(), QStringLiteral("Berg"));
    QVERIFY(f.data->Query1.AfterScroll.isAttached());
    // An ordinary move after the searches runs the handler again, which shows it is attached once
    // more.
    f.data->Query1.Next();
    QCOMPARE(handled.last(), QStringLiteral("Cramer"));
    QCOMPARE(AthleteSearch::noMoreMatchesMessage(),
             QStringLiteral("Die Datenbank wurde durchsucht. Keine weiteren Einträge gefunden"));
}

// The search only looks through the rows the filter lets into Query1.
void TestAthleteData::searchWithinFilterAndEmptyText()
{
    START_FIXTURE(f);
    const int group = f.addGroup(QStringLiteral("Kader"));
    f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    f.addAthlete(QStringLiteral("Berg"), QStringLiteral("Eva"), QStringLiteral("G1&"));
    f.start(false);
    AthleteListQuery list(*f.data);
    AthleteSearch search(*f.data);
    list.selectGroup(group);
    list.Query1Sort();
    // Adler is outside group 1, so he is not found while the filter is on.
    QVERIFY(!search.findFirst(QStringLiteral("Adler")));
    QVERIFY(search.findFirst(QStringLiteral("Eva")));
    // A cancelled question searches for the empty text; names are never empty.
    QVERIFY(!search.findFirst(QString()));
    list.selectAll();
    list.Query1Sort();
    QVERIFY(search.findFirst(QStringLiteral("Adler")));
}

// An empty string clears the stored note, and the athlete row stays in place.
void TestAthleteData::noteOfNoCharactersClearsNote()
{
    START_FIXTURE(f);
    const long long id = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    const long long unit = f.addMeasurement(id, 1, QStringLiteral("alte Notiz"));
    f.start();
    MeasurementEditsLists &steps = *f.lists;
    MeasurementEdits edits(*f.data, steps);
    QCOMPARE(edits.currentNote(), QStringLiteral("alte Notiz"));
    // Quotes, a semicolon, a percent sign, a dash and umlauts are stored unchanged.
    edits.applyNote(QStringLiteral("O'Brien; 50% – Jörg"));
    QCOMPARE(f.noteOf(unit), QStringLiteral("O'Brien; 50% – Jörg"));
    edits.applyNote(QString());
    QVERIFY(!f.athleteValue(id, QStringLiteral("ID")).isNull());
    QCOMPARE(f.noteOf(unit), QString());
    QCOMPARE(edits.currentNote(), QString());
}

// std::nullopt is a cancelled dialog: the note stays, but the observer runs once, so the lists
// were rebuilt.
void TestAthleteData::cancelledNoteChangesNothingButRebuilds()
{
    START_FIXTURE(f);
    const long long id = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    const long long unit = f.addMeasurement(id, 1, QStringLiteral("Notiz"));
    f.start();
    MeasurementEditsLists &steps = *f.lists;
    MeasurementEdits edits(*f.data, steps);
    const int before = f.observer.commandsEnabledCalls;
    edits.applyNote(std::nullopt);
    QCOMPARE(f.noteOf(unit), QStringLiteral("Notiz"));
    QCOMPARE(f.observer.commandsEnabledCalls, before + 1);
}

void TestAthleteData::deleteAllRemovesEveryMode()
{
    START_FIXTURE(f);
    const long long adler = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    const long long berg = f.addAthlete(QStringLiteral("Berg"), QStringLiteral("Eva"));
    // Each athlete gets one measurement in each of the six modes, so the deletion count is exact
    // and the other athlete's six must survive.
    for (int mode = 1; mode <= 6; ++mode) {
        f.addMeasurement(adler, mode);
        f.addMeasurement(berg, mode);
    }
    f.observer.mode = Mode::Cmj;
    f.start();
    MeasurementEditsLists &steps = *f.lists;
    MeasurementEdits edits(*f.data, steps);
    QCOMPARE(f.currentName(), QStringLiteral("Adler"));
    // With false, nothing is deleted.
    edits.deleteAll(adler, false);
    QCOMPARE(f.unitCount(adler), 6);
    edits.deleteAll(adler, true);
    QCOMPARE(f.unitCount(adler), 0);
    QCOMPARE(f.unitCount(berg), 6);
    // With Cmj selected in the observer, both the cursor and the Cmj list end empty.
    QCOMPARE(f.data->Query2.RecordCount(), 0);
    QVERIFY(f.observer.rowsOf(ListKind::Cmj).empty());
}

// With NtgSingle selected, Query2 shows both mode 2 and mode 3 (two rows) but not the mode-5
// measurement.
void TestAthleteData::deleteMeasurementAcrossNtgModes()
{
    START_FIXTURE(f);
    const long long adler = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    const long long single = f.addMeasurement(adler, 2);
    const long long series = f.addMeasurement(adler, 3);
    const long long cmj = f.addMeasurement(adler, 5);
    f.observer.mode = Mode::NtgSingle;
    f.start();
    MeasurementEditsLists &steps = *f.lists;
    MeasurementEdits edits(*f.data, steps);
    QCOMPARE(f.data->Query2.RecordCount(), 2);
    // A series (mode 3) is deleted while mode 2 is selected.
    QVERIFY(edits.deleteMeasurement(series, adler));
    QCOMPARE(f.unitCount(adler), 2);
    QCOMPARE(f.data->Query2.RecordCount(), 1);
    QCOMPARE(f.data->Query2.FieldByName(QStringLiteral("ID")).value().toLongLong(), single);
    // Not among the rows of the current mode: skipped, nothing changes.
    QVERIFY(!edits.deleteMeasurement(cmj, std::nullopt));
    // The series is already gone, so this call also returns false.
    QVERIFY(!edits.deleteMeasurement(series, std::nullopt));
    QCOMPARE(f.unitCount(adler), 2);
    // The only measurement of the mode: the list ends empty.
    QVERIFY(edits.deleteMeasurement(single, adler));
    QCOMPARE(f.data->Query2.RecordCount(), 0);
    QVERIFY(f.observer.rowsOf(ListKind::Ntg).empty());
}

// The child half of noteSurvivesAbnormalEnd: change the note, report, and wait to be killed.
static int noteChild(const QString &location, long long athleteId, const QString &text)
{
    // The child process has no fixture, so it builds its own connection from the database location
    // it was given.
    AppSettings settings;
    MeasurementState state;
    RecordingObserver observer;
    DatabaseConnectionSettings connection;
    connection.location = location;
    connection.user = settings.DatabaseUser;
    connection.password = settings.DatabasePassword;
    TDataModule1 data;
    data.setConnection(connection);
    data.UpgradeSchema();
    MeasurementListController lists(data, settings, state, observer.store, observer);
    data.OpenQueries();
    // Exit code 2 when the athlete is missing; the parent then never sees "done" and its check
    // fails.
    if (!data.Query1.Locate(QStringLiteral("ID"), athleteId))
        return 2;
    MeasurementEditsLists &steps = lists;
    MeasurementEdits edits(data, steps);
    edits.applyNote(text);
    // The flush makes "done" reach the parent's pipe as soon as applyNote has returned.
    std::fputs("done\n", stdout);
    std::fflush(stdout);
    // The loop never ends, so only the parent's kill stops this process, without any orderly
    // shutdown.
    for (;;)
        QThread::sleep(1);
}

// Checks that a note saved by applyNote is already stored when it returns, even if the process is
// then killed.
void TestAthleteData::noteSurvivesAbnormalEnd()
{
    START_FIXTURE(f);
    const long long id = f.addAthlete(QStringLiteral("Adler"), QStringLiteral("Hans"));
    const long long unit = f.addMeasurement(id, 1, QStringLiteral("vorher"));
    f.data.reset(); // one engine per file: the child needs it to itself

    QProcess child;
    // The child's stderr goes to the test log, while stdout is read for "done".
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same test binary; main sends the five-argument form to noteChild.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--note-child"), f.connection().location, QString::number(id),
                 QStringLiteral("nachher; O'Brien")});
    QVERIFY(child.waitForStarted(60000));
    QByteArray output;
    // Collects output until "done" arrives or the child quits early, waiting up to two minutes.
    QTRY_VERIFY_WITH_TIMEOUT((output += child.readAllStandardOutput()).contains("done")
                                 || child.state() == QProcess::NotRunning,
                             120000);
    QVERIFY2(output.contains("done"), output.constData());
    child.kill(); // no exit handlers, no commit at the end
    QVERIFY(child.waitForFinished(60000));
    // CrashExit confirms the child ended through the kill and not by returning.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // A fresh module that only connects reads back what the killed child left in the file.
    f.data = std::make_unique<TDataModule1>();
    f.data->setConnection(f.connection());
    f.data->Connect();
    QCOMPARE(f.noteOf(unit), QStringLiteral("nachher; O'Brien"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Must run before any connection; the child started later inherits FIREBIRD_LOCK through its
    // environment.
    useOwnEngineLockFolder();
    const QStringList args = app.arguments();
    // Five arguments: program, flag, location, athlete ID and note text.
    if (args.size() == 5 && args.at(1) == QLatin1String("--note-child"))
        return noteChild(args.at(2), args.at(3).toLongLong(), args.at(4));
    TestAthleteData test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_athlete_data.moc"
