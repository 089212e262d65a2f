// The journal of a running measurement: what a crash leaves is read back as
// the row of the last complete write; a journal still being written is
// never offered.
#include "storage/MeasurementJournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestMeasurementJournal : public QObject {
    Q_OBJECT
private slots:
    void readsTheLastCompleteWrite();
    void aJournalBeingWrittenIsNotPending();
    void aJournalWithoutWritesStoresNothing();
};

namespace {
PendingMeasurement rowAt(int reserve1, int nummer)
{
    PendingMeasurement row;
    row.datum = QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0)).addMSecs(reserve1 * 100);
    row.nummer = nummer;
    row.reserve1 = reserve1;
    row.bem = QStringLiteral("Ä note");
    row.countdown = 3;
    row.hoppingOpt = 12;
    return row;
}
} // namespace

void TestMeasurementJournal::readsTheLastCompleteWrite()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Recovery"));
    MeasurementJournal journal(folder);
    journal.begin(42, 2, QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0)), 3);
    journal.write(QByteArray(9, 'a'), rowAt(10, 2), true);
    journal.write(QByteArray(), rowAt(20, 2), true);
    journal.write(QByteArray(18, 'b'), rowAt(30, 3), true);
    const QString path = journal.path();
    journal.close();
    // A crash in the middle of a write leaves a line without its end.
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write("{\"records\":\"Y2Nj");
    }
    QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                          | QFileDevice::WriteUser),
             QFileDevice::Permissions());

    const JournalContents c = MeasurementJournal::read(path);
    QVERIFY(c.store);
    QCOMPARE(c.started, QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0)));
    QCOMPARE(c.lastWritten, rowAt(30, 3).datum);
    PendingMeasurement expected = rowAt(30, 3);
    expected.refId = 42;
    expected.datenfeld = QByteArray(9, 'a') + QByteArray(18, 'b');
    QCOMPARE(c.row, expected);
}

void TestMeasurementJournal::aJournalBeingWrittenIsNotPending()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Recovery"));
    MeasurementJournal running(folder);
    running.begin(1, 1, QDateTime::currentDateTime(), 3);
    running.write(QByteArray(9, 'a'), rowAt(40, 1), true);
    QVERIFY(QFile::exists(running.path()));
    QCOMPARE(MeasurementJournal::pending(folder), QStringList());
    // Left behind (the writer ended without removing it): now it is offered.
    const QString path = running.path();
    running.close();
    QCOMPARE(MeasurementJournal::pending(folder), QStringList{path});

    MeasurementJournal next(folder);
    next.begin(1, 1, QDateTime::currentDateTime().addSecs(1), 3);
    const QString nextPath = next.path();
    next.remove();
    QVERIFY(!QFile::exists(nextPath));
    QCOMPARE(MeasurementJournal::pending(folder), QStringList{path});
}

void TestMeasurementJournal::aJournalWithoutWritesStoresNothing()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Recovery"));
    MeasurementJournal journal(folder);
    journal.begin(7, 1, QDateTime::currentDateTime(), 3);
    const QString path = journal.path();
    journal.close();
    QVERIFY(!MeasurementJournal::read(path).store);

    // A stop at the last write would have stored nothing (mode 1 in its countdown).
    MeasurementJournal countdown(folder);
    countdown.begin(7, 1, QDateTime::currentDateTime().addSecs(1), 3);
    countdown.write(QByteArray(9, 'a'), rowAt(20, 1), false);
    const QString countdownPath = countdown.path();
    countdown.close();
    QVERIFY(!MeasurementJournal::read(countdownPath).store);
}

QTEST_GUILESS_MAIN(TestMeasurementJournal)
#include "tst_measurementjournal.moc"
