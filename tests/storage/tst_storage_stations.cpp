// Two stations on one database: two data modules with connections of their
// own, as two programs on one server would have them. Each station sees what
// the other committed once it reads again, keeps no transaction open while
// idle, and a change that meets the other station's change is refused with
// the stored value, never written over it unseen.

#include "MeasurementFixtures.h"
#include "StorageTestSupport.h"

#include "acquisition/MeasurementState.h"
#include "settings/AppSettings.h"
#include "storage/AthleteListQuery.h"
#include "storage/AthleteRepository.h"
#include "storage/ConcurrentChangeError.h"
#include "storage/DatabaseFile.h"
#include "storage/GroupRepository.h"
#include "storage/GroupToken.h"
#include "RecordingObserver.h"
#include "presentation/MeasurementListController.h"
#include "storage/MeasurementSaver.h"
#include "storage/RecoveryStore.h"
#include "storage/TDataModule1.h"
#include "storage/ui/AthleteCommands.h"
#include "storage/ui/OperatorPrompts.h"
#include "storage/ui/TForm4.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>

namespace {

// Answers the note box from a script; beforeAnswer runs while the box is
// "open", which is when the other station gets its turn.
class ScriptedPrompts final : public OperatorPrompts {
public:
    // Scripted replies, taken front first; once the list is empty every further showing reads as
    // cancelled.
    QList<std::optional<QString>> answers;
    // shownTexts holds the initial text of each showing in order, so a test can see what the box
    // came back with; errors holds every showError text.
    QStringList shownTexts, errors;
    // Receives the count of showings so far, starting at 1, so a test can act during one chosen
    // showing only.
    std::function<void(int)> beforeAnswer;

    // Every question is agreed to and every notice dropped, so only the note box and errors steer
    // the commands.
    bool confirm(QWidget *, const QString &) override { return true; }
    void inform(QWidget *, const QString &) override {}
    void showError(QWidget *, const QString &text) override { errors.append(text); }
    std::optional<QString> askText(QWidget *, const QString &, const QString &, const QString &initial,
                                   int) override
    {
        // Recorded before beforeAnswer runs, so the text is the one the box showed before the
        // other station acted.
        shownTexts.append(initial);
        if (beforeAnswer)
            beforeAnswer(int(shownTexts.size()));
        // An empty script answers with nullopt, the same as the operator cancelling the box.
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
};

// One program: its own connection, cursors, list controller and repositories.
struct Station {
    // Each station holds its own TDataModule1 and so its own connection; the controller and
    // repositories below are built over that module and must not outlive it.
    AppSettings settings;
    TDataModule1 data;
    MeasurementState state;
    RecordingObserver screen; // mode 2
    std::unique_ptr<MeasurementListController> lists;
    std::unique_ptr<AthleteListQuery> athleteList;
    std::unique_ptr<AthleteRepository> athletes;
    std::unique_ptr<GroupRepository> groups;

    // The schema is upgraded before anything reads, and the queries open only after the
    // repositories exist; Query1Sort runs last so Query1 holds the sorted athlete list that
    // listedNames reads.
    void start(const DatabaseConnectionSettings &connection)
    {
        data.setConnection(connection);
        data.UpgradeSchema();
        // Set before the controller is built, so the controller sees this mode from its first call
        // and fills the NTG list that ntgRows counts.
        screen.mode = Mode::NtgSingle;
        lists = std::make_unique<MeasurementListController>(data, settings, state, screen.store, screen);
        athleteList = std::make_unique<AthleteListQuery>(data);
        athletes = std::make_unique<AthleteRepository>(data, *athleteList);
        groups = std::make_unique<GroupRepository>(data);
        data.OpenQueries();
        athleteList->Query1Sort();
    }

    // Reads Query1 as last fetched, so it shows what this station saw at its last re-query, not
    // what the database holds now.
    QStringList listedNames()
    {
        QStringList names;
        for (int r = 0; r < data.Query1.RecordCount(); ++r)
            names << data.Query1.valueAt(r, QStringLiteral("NAME")).AsString();
        return names;
    }
    // Counts the rows the controller last put into the NTG list of the recorded screen.
    int ntgRows() { return int(screen.rowsOf(ListKind::Ntg).size()); }

    // Opens its own work, runs one statement with at most one bound value and returns the first
    // column of the first row; on a failed statement or no row it returns the error as text
    // instead of throwing, so a failing QCOMPARE prints the cause.
    QVariant scalar(const QString &sql, const QVariant &bound = QVariant())
    {
        data.beginWork();
        QSqlQuery q(data.database());
        q.prepare(sql);
        if (bound.isValid())
            q.bindValue(0, bound);
        if (!q.exec() || !q.next())
            return QVariant(QStringLiteral("<failed: %1>").arg(q.lastError().text()));
        const QVariant v = q.value(0);
        // The result cursor is finished before the read ends, so endRead does not meet an open
        // statement.
        q.finish();
        data.endRead();
        return v;
    }
};

// Every test athlete has the first name "Vorname", which the athlete tests compare against after a
// refused change.
AthleteRecord athlete(const QString &name)
{
    AthleteRecord r;
    r.name = name;
    r.vorname = QStringLiteral("Vorname");
    return r;
}

// Builds a measurement of two jumps for the athlete; minute sets the time, so several calls for
// one athlete give distinct rows, and the note "Notiz" is the value the note tests pass as the one
// last seen.
PendingMeasurement jumpMeasurement(long long athleteId, int minute)
{
    MeasurementState s;
    s.RawRecords = MeasurementFixtures::jumps(2);
    PendingMeasurement m;
    m.refId = athleteId;
    m.nummer = 2;
    m.datum = QDateTime(QDate(2025, 3, 1), QTime(10, minute));
    m.reserve1 = 40;
    m.bem = QStringLiteral("Notiz");
    m.datenfeld = MeasurementSaver::recordBytes(s);
    return m;
}
} // namespace

class TestStorageStations : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Station> a, b;
    // Set in init to the ID of the athlete A inserts before B starts.
    long long shared = 0; // an athlete both stations show

private slots:
    // Each test gets a new database; A writes one athlete and one measurement before B starts, so
    // B's first read must show exactly that athlete and one NTG row, and every test starts from
    // this state.
    void init()
    {
        db = std::make_unique<TestDatabase>();
        // Without a server the test is skipped, so none of the steps below run.
        SKIP_WITHOUT_SERVER(*db);
        const DatabaseConnectionSettings connection = db->create();
        a = std::make_unique<Station>();
        b = std::make_unique<Station>();
        a->start(connection);
        shared = a->athletes->insert(athlete(QStringLiteral("Adler")));
        MeasurementSaver::insertRow(a->data, jumpMeasurement(shared, 1));
        b->start(connection);
        QCOMPARE(b->listedNames(), QStringList{QStringLiteral("Adler")});
        QCOMPARE(b->ntgRows(), 1);
    }

    // Stations go first, B before A, so both connections are closed before the TestDatabase is
    // destroyed.
    void cleanup()
    {
        b.reset();
        a.reset();
        db.reset();
    }

    void reloadShowsTheOtherStationsWork()
    {
        // A measures twice, adds an athlete and a group with that athlete in it.
        MeasurementSaver::insertRow(a->data, jumpMeasurement(shared, 2));
        MeasurementSaver::insertRow(a->data, jumpMeasurement(shared, 3));
        const int group = a->groups->add(QStringLiteral("Kader"));
        AthleteRecord berg = athlete(QStringLiteral("Berg"));
        berg.gruppe = GroupToken::token(group);
        a->athletes->insert(berg);

        // F5 at B: the athlete-row handler reads the measurements again.
        b->lists->Query1AfterScroll();
        // Three rows: the one written in init plus A's two new ones.
        QCOMPARE(b->ntgRows(), 3);
        // The athlete list at B after a re-query, with the new group's name.
        b->athleteList->Query1Sort();
        // Berg appears only after the re-query, sorted after Adler.
        QCOMPARE(b->listedNames(), (QStringList{QStringLiteral("Adler"), QStringLiteral("Berg")}));
        QVERIFY(b->data.Query1.Locate(QStringLiteral("NAME"), QStringLiteral("Berg")));
        // Berg is stored with the group's token, yet the list shows the group's name, so the list
        // resolves the token when it reads.
        QCOMPARE(b->data.Query1.FieldByName(QStringLiteral("GRUPPEN")).AsString(), QStringLiteral("Kader"));
        // The group names are held from the last load; only reload shows A's new group.
        b->groups->reload();
        QCOMPARE(b->groups->names(), QStringList{QStringLiteral("Kader")});
    }

    // B's attachment id is read first; after B reloads, stores and re-queries, the count of its
    // active transactions is asked through A, because a query through B would itself open a
    // transaction on B.
    void noSnapshotStaysOpenWhileIdle()
    {
        const QVariant attachment = b->scalar(QStringLiteral("select current_connection from rdb$database"));
        QVERIFY(attachment.isValid());
        // B does what an operator does: reloads, stores, changes a note.
        b->lists->Query1AfterScroll();
        MeasurementSaver::insertRow(b->data, jumpMeasurement(shared, 4));
        b->athleteList->Query1Sort();
        // B's own module must report no open transaction after the sequence.
        QVERIFY(!b->data.transactionOpen());
        // The engine's own view: no transaction of B's attachment is active.
        QCOMPARE(a->scalar(QStringLiteral("select count(*) from mon$transactions where mon$attachment_id = ?"),
                           attachment)
                     .toInt(),
                 0);
    }

    // During the first showing of B's note box A stores its own note; B's answer then meets the
    // changed row: one error quotes A's note and names the other station, the box shows again with
    // B's typed text, and the second answer is stored.
    void noteConflictShowsTheStoredNoteAndKeepsTheOperatorsText()
    {
        ScriptedPrompts prompts;
        MeasurementEdits aEdits(a->data, *a->lists);
        // The measurement current in B's second query after init, the one both stations edit.
        const long long unit = b->data.Query2.FieldByName(QStringLiteral("ID")).AsInteger();
        // While B's box is open, A changes the note of the same measurement.
        prompts.beforeAnswer = [&](int ask) {
            if (ask == 1) {
                // A reloads its lists before storing, so its controller holds the current
                // measurement rows.
                a->lists->Query1AfterScroll();
                // The pair gives the measurement ID and the note A last saw; A's store goes
                // through because "Notiz" is still what is stored.
                aEdits.storeNote({unit, QStringLiteral("Notiz")}, QStringLiteral("Notiz von A"));
            }
        };
        prompts.answers = {QStringLiteral("Notiz von B"), QStringLiteral("Notiz von B, bestätigt")};
        AthleteCommands commands(b->data, *b->lists, AthleteCommandsWidgets{}, prompts);
        commands.Kommunikationprfen1Click();

        QCOMPARE(prompts.errors.size(), 1);
        QVERIFY2(prompts.errors.first().contains(QStringLiteral("\"Notiz von A\"")), qPrintable(prompts.errors.first()));
        QVERIFY(prompts.errors.first().contains(QStringLiteral("anderen Arbeitsplatz")));
        // The box came back with B's own text, and the second OK stored it.
        QCOMPARE(prompts.shownTexts, (QStringList{QStringLiteral("Notiz"), QStringLiteral("Notiz von B")}));
        QCOMPARE(a->scalar(QStringLiteral("select BEM from units where ID = ?"), unit).toString(),
                 QStringLiteral("Notiz von B, bestätigt"));
    }

    // As above, but the second showing is cancelled: A's note must stay untouched and nothing of
    // B's is written.
    void noteConflictCancelledLeavesTheOtherStationsNote()
    {
        ScriptedPrompts prompts;
        const long long unit = b->data.Query2.FieldByName(QStringLiteral("ID")).AsInteger();
        prompts.beforeAnswer = [&](int ask) {
            if (ask == 1) {
                a->lists->Query1AfterScroll();
                MeasurementEdits(a->data, *a->lists).storeNote({unit, QStringLiteral("Notiz")}, QStringLiteral("A"));
            }
        };
        prompts.answers = {QStringLiteral("B"), std::nullopt};
        AthleteCommands commands(b->data, *b->lists, AthleteCommandsWidgets{}, prompts);
        commands.Kommunikationprfen1Click();
        // Two showings: the first, and the one after the conflict error.
        QCOMPARE(prompts.shownTexts.size(), 2);
        QCOMPARE(a->scalar(QStringLiteral("select BEM from units where ID = ?"), unit).toString(), QStringLiteral("A"));
    }

    // During the box A deletes every measurement of the athlete, so B's note has no row: the
    // single error names the deletion and quotes B's text, and B's list is read again with no
    // rows.
    void noteOfAMeasurementDeletedElsewhereIsReported()
    {
        ScriptedPrompts prompts;
        prompts.beforeAnswer = [&](int) { MeasurementEdits::deleteUnitsOf(a->data, shared); };
        prompts.answers = {QStringLiteral("Notiz von B")};
        AthleteCommands commands(b->data, *b->lists, AthleteCommandsWidgets{}, prompts);
        commands.Kommunikationprfen1Click();
        QCOMPARE(prompts.errors.size(), 1);
        QVERIFY(prompts.errors.first().contains(QStringLiteral("gelöscht")));
        QVERIFY(prompts.errors.first().contains(QStringLiteral("Notiz von B")));
        QCOMPARE(b->ntgRows(), 0);
    }

    // Both changes start from the same row; A's goes through, B's expected row no longer matches,
    // so it is refused with the kind Changed and the stored row, which equals A's version.
    void athleteChangeMeetsTheOtherStationsChange()
    {
        const AthleteRecord shown = b->athletes->current();
        AthleteRecord byA = shown;
        byA.bemerkung1 = QStringLiteral("von A");
        a->athletes->change(shared, byA, a->athletes->current());

        AthleteRecord byB = shown;
        byB.vorname = QStringLiteral("von B");
        try {
            b->athletes->change(shared, byB, shown);
            QFAIL("B's change went through over A's");
        } catch (const ConcurrentChangeError &e) {
            QCOMPARE(e.kind(), ConcurrentChangeError::Kind::Changed);
            QCOMPARE(AthleteRecord::fromValues(e.storedRow()), byA);
        }
        // The refused change wrote nothing: the first name is still the one from init.
        QCOMPARE(a->scalar(QStringLiteral("select VORNAME from sportler where ID = ?"), shared).toString(),
                 QStringLiteral("Vorname"));
        // Saving again against what is stored now goes through.
        QVERIFY(b->athletes->change(shared, byB, byA));
        QCOMPARE(a->scalar(QStringLiteral("select VORNAME from sportler where ID = ?"), shared).toString(),
                 QStringLiteral("von B"));
    }

    // Each singleShot runs once the dialog's event loop is running inside aendernExecute, which
    // returns only after the dialog closes; the first callback lets A change the remark and clicks
    // OK, the conflict error shows the dialog again, and the inner callback checks the entries and
    // clicks OK.
    void athleteDialogShowsTheStoredAthleteAndTheOperatorsEntriesAgain()
    {
        ScriptedPrompts prompts;
        AthleteCommands commands(b->data, *b->lists, AthleteCommandsWidgets{}, prompts);
        TForm4 &dialog = commands.dialog();
        QStringList firstNamesShown;
        // First OK: B typed a first name while A changed the remark.
        QTimer::singleShot(0, [&] {
            firstNamesShown << dialog.Edit2->text();
            AthleteRecord byA = a->athletes->current();
            byA.bemerkung1 = QStringLiteral("von A");
            a->athletes->change(shared, byA, a->athletes->current());
            dialog.Edit2->setText(QStringLiteral("von B"));
            dialog.BitBtn1->click();
            // Second showing: B's entry is still there; OK stores it.
            QTimer::singleShot(0, [&] {
                firstNamesShown << dialog.Edit2->text();
                dialog.BitBtn1->click();
            });
        });
        commands.aendernExecute();
        QCOMPARE(firstNamesShown, (QStringList{QStringLiteral("Vorname"), QStringLiteral("von B")}));
        QCOMPARE(prompts.errors.size(), 1);
        QVERIFY2(prompts.errors.first().contains(QStringLiteral("Bemerkungen: von A")), qPrintable(prompts.errors.first()));
        QCOMPARE(a->scalar(QStringLiteral("select VORNAME from sportler where ID = ?"), shared).toString(),
                 QStringLiteral("von B"));
        // Told what is stored, the operator saved the own entries over it.
        QCOMPARE(a->scalar(QStringLiteral("select BEMERKUNG1 from sportler where ID = ?"), shared).toString(),
                 QString());
    }

    // A renames first; B, still holding the old name, is refused with the stored name, then after
    // a reload sees A's name; after A removes the group, B's rename is refused as Deleted and no
    // group is created again.
    void groupRenameMeetsTheOtherStationsRename()
    {
        a->groups->add(QStringLiteral("Kader"));
        b->groups->reload();
        QVERIFY(a->groups->rename(QStringLiteral("Kader"), QStringLiteral("Kader A")));
        try {
            b->groups->rename(QStringLiteral("Kader"), QStringLiteral("Kader B"));
            QFAIL("B's rename went through over A's");
        } catch (const ConcurrentChangeError &e) {
            QCOMPARE(e.kind(), ConcurrentChangeError::Kind::Changed);
            QCOMPARE(e.stored(QStringLiteral("BEZEICHNUNG")), QStringLiteral("Kader A"));
        }
        b->groups->reload();
        QCOMPARE(b->groups->names(), QStringList{QStringLiteral("Kader A")});
        // A group removed elsewhere: B's rename is refused as well.
        a->groups->remove(QStringLiteral("Kader A"));
        try {
            b->groups->rename(QStringLiteral("Kader A"), QStringLiteral("Kader B"));
            QFAIL("B renamed a group that no longer exists");
        } catch (const ConcurrentChangeError &e) {
            QCOMPARE(e.kind(), ConcurrentChangeError::Kind::Deleted);
        }
        QCOMPARE(a->scalar(QStringLiteral("select count(*) from BGruppen")).toInt(), 0);
    }

    // A removes the athlete together with its measurements; B, still showing it, tries to store a
    // measurement, which is refused with an error naming the deletion and the recovery file, and
    // the measurement is kept in a single recovery file with the athlete's ID and the record
    // bytes.
    void measurementForAnAthleteDeletedElsewhereGoesToARecoveryFile()
    {
        a->athletes->remove(shared, *a->lists);
        QCOMPARE(a->scalar(QStringLiteral("select count(*) from units")).toInt(), 0);

        // B still shows the athlete and stores a measurement for it.
        QTemporaryDir dataDir;
        // The recovery folder lives in a temporary directory, so pending() sees only this test's
        // files.
        RecoveryStore recovery(dataDir.path() + QLatin1Char('/'));
        MeasurementSaver saver(b->data, recovery, b->settings);
        MeasurementState measured;
        measured.RawRecords = MeasurementFixtures::jumps(3);
        measured.AcceptedRecords = measured.RawRecords;
        int mode = 2;
        try {
            saver.InsertDataIntoTable(measured, shared, mode, 40, 3);
            QFAIL("a measurement was stored for a deleted athlete");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("gelöscht")), qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("Recovery")));
            // Storing it later would meet the same missing athlete: no such promise.
            QVERIFY(!e.message().contains(QStringLiteral("nachgetragen")));
        }
        QCOMPARE(a->scalar(QStringLiteral("select count(*) from units")).toInt(), 0);
        const QStringList pending = recovery.pending();
        QCOMPARE(pending.size(), 1);
        const PendingMeasurement kept = RecoveryStore::read(pending.first());
        QCOMPARE(kept.refId, shared);
        QCOMPARE(kept.datenfeld, MeasurementSaver::recordBytes(measured));
        // Storing the kept file later is refused the same way; the file stays.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, recovery.store(pending.first(), b->data));
        QCOMPARE(recovery.pending().size(), 1);
        QVERIFY(!b->data.transactionOpen());
    }

    // On a server the database file is written by the server's own user, so a folder only the test
    // user may write makes creation fail; the error must quote the folder and suggest the chown
    // command.
    void createOnAServerNamesTheFolderItMustWrite()
    {
        if (!db->serverMode())
            QSKIP("only a server creates the file as a user of its own");
        // A folder of this test's user that others may not write.
        QTemporaryDir closed(QStringLiteral("/tmp/wirbelo-closed-XXXXXX"));
        // Owner read, write and search; others only read and search, so a different user cannot
        // create files here.
        QFile::setPermissions(closed.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadOther | QFileDevice::ExeOther);
        DatabaseConnectionSettings target = db->settings();
        // A server location is the server's name, a colon, then the path on that machine.
        target.location = qEnvironmentVariable("WIRBELO_TEST_FB_SERVER") + QLatin1Char(':') + closed.path()
                          + QStringLiteral("/Data.gdb");
        try {
            DatabaseFile::create(target);
            QFAIL("the server created a file in a folder it may not write");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("\"%1\"").arg(closed.path())), qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("chown firebird:firebird")));
        }
    }
};

QTEST_MAIN(TestStorageStations)
#include "tst_storage_stations.moc"
