// The time zone read once at start-up: TZ names the system's zone file only
// where nothing is set, and local dates keep their meaning.
#include "storage/LocalTimeZone.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTest>
#include <QTimeZone>

class TestLocalTimeZone : public QObject {
    Q_OBJECT
private slots:
    void readOnce_data();
    void readOnce();
};

void TestLocalTimeZone::readOnce_data()
{
    QTest::addColumn<QByteArray>("tzBefore"); // empty: TZ not set
    QTest::addColumn<QByteArray>("tzAfter");
    QTest::newRow("not set") << QByteArray() << QByteArray(":/etc/localtime");
    QTest::newRow("set by the user") << QByteArray("Europe/Berlin") << QByteArray("Europe/Berlin");
}

void TestLocalTimeZone::readOnce()
{
    QFETCH(QByteArray, tzBefore);
    QFETCH(QByteArray, tzAfter);
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime")))
        QSKIP("this system has no /etc/localtime");
    if (tzBefore.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", tzBefore);
    tzset();
    // A local time within a usual summer-time change, and one in winter.
    const QDateTime summer(QDate(2026, 3, 29), QTime(2, 30));
    const QDateTime winter(QDate(2026, 1, 15), QTime(8, 0));
    const qint64 summerBefore = summer.toMSecsSinceEpoch();
    const qint64 winterBefore = winter.toMSecsSinceEpoch();
    const QByteArray zoneBefore = QTimeZone::systemTimeZoneId();

    LocalTimeZone::readOnce();

    QCOMPARE(qgetenv("TZ"), tzAfter);
    QCOMPARE(QTimeZone::systemTimeZoneId(), zoneBefore);
    QCOMPARE(QDateTime(QDate(2026, 3, 29), QTime(2, 30)).toMSecsSinceEpoch(), summerBefore);
    QCOMPARE(QDateTime(QDate(2026, 1, 15), QTime(8, 0)).toMSecsSinceEpoch(), winterBefore);
    // Local texts of a point in time are unchanged as well.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(winterBefore).time(), QTime(8, 0));
}

QTEST_GUILESS_MAIN(TestLocalTimeZone)
#include "tst_localtimezone.moc"
