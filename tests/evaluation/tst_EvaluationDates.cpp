// The date and time texts of the lists come from pre-parsed patterns; they
// must be exactly what QLocale writes.

#include "evaluation/DateTimePattern.h"
#include "evaluation/MeasurementLists.h"

#include <QTest>
#include <random>

namespace {

// The locale's long time format without its time-zone field, as the lists use it.
QString longTimeWithoutZone(const QLocale &locale)
{
    // Copies the long time format but drops each 't' outside quotes. A quote toggles the quoted
    // state and is kept itself, so QLocale still sees its literals. trimmed() then removes the
    // space that stood next to the zone field, e.g. "HH:mm:ss t" becomes "HH:mm:ss".
    QString out;
    bool quoted = false;
    for (QChar c : locale.timeFormat(QLocale::LongFormat)) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            out += c;
    }
    return out.trimmed();
}

// Every month and day of month, single and double digits, short and long
// years (the database can hold any of them), and random days in between.
std::vector<QDate> sampleDates()
{
    // The years sit on both sides of each digit-count boundary, so the padding of short and long
    // year fields is exercised. Combinations that do not exist, such as 31 February, are skipped
    // by QDate::isValid.
    std::vector<QDate> dates;
    for (int year : {1, 9, 10, 99, 100, 999, 1000, 1582, 1900, 1999, 2000, 2024, 9999})
        for (int month = 1; month <= 12; ++month)
            for (int day : {1, 2, 9, 10, 28, 31})
                if (QDate::isValid(year, month, day))
                    dates.emplace_back(year, month, day);
    // The fixed seed 7 makes every run draw the same 500 dates. The Julian-day range covers 1
    // January of year 1 through 31 December 9999.
    std::mt19937 random(7);
    std::uniform_int_distribution<qint64> day(QDate(1, 1, 1).toJulianDay(), QDate(9999, 12, 31).toJulianDay());
    for (int i = 0; i < 500; ++i)
        dates.push_back(QDate::fromJulianDay(day(random)));
    return dates;
}

// Midnight, noon and the hours around them, then every hour with varied minutes and seconds.
std::vector<QTime> sampleTimes()
{
    // The loop adds four minutes for each of the 24 hours, 104 times in all with the eight fixed
    // ones. Seconds come from (hour * 7 + minute) % 60, e.g. 13:05 gets (91 + 5) % 60 = 36, so
    // seconds vary without randomness.
    std::vector<QTime> times = {QTime(0, 0), QTime(0, 0, 1), QTime(0, 59, 59), QTime(11, 59, 59),
                                QTime(12, 0), QTime(12, 0, 1), QTime(12, 59, 59), QTime(23, 59, 59)};
    for (int hour = 0; hour < 24; ++hour)
        for (int minute : {0, 5, 10, 59})
            times.emplace_back(hour, minute, (hour * 7 + minute) % 60);
    return times;
}

} // namespace

// A single settings object serves every MeasurementLists the slots build.
class TestEvaluationDates : public QObject {
    Q_OBJECT
    AppSettings settings;

private slots:
    void listTextsAsQLocale_data();
    void listTextsAsQLocale();
    void patternAsQLocale_data();
    void patternAsQLocale();
    void valuesQLocaleRenders();
};

void TestEvaluationDates::listTextsAsQLocale_data()
{
    QTest::addColumn<QString>("name");
    // Each name becomes both the row tag and the locale that listTextsAsQLocale builds. "C" is
    // QLocale's C locale.
    for (const char *name : {"de_DE", "en_US", "en_GB", "fr_FR", "ja_JP", "ar_EG", "C", "ko_KR", "fa_IR", "my_MM",
                             "zh_CN", "th_TH"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestEvaluationDates::listTextsAsQLocale()
{
    QFETCH(QString, name);
    const QLocale locale(name);
    const QString timeFormat = longTimeWithoutZone(locale);
    // These formats have only fields the patterns know: the fast path is what is checked.
    QVERIFY(DateTimePattern(locale, locale.dateFormat(QLocale::ShortFormat), DateTimePattern::Kind::Date).isPreParsed());
    QVERIFY(DateTimePattern(locale, timeFormat, DateTimePattern::Kind::Time).isPreParsed());

    const MeasurementLists lists(settings, locale);
    const std::vector<QTime> times = sampleTimes();
    // t keeps counting across dates, so each date meets the next three times in turn, and the time
    // list is cycled through via t % times.size().
    size_t t = 0;
    for (const QDate &date : sampleDates()) {
        for (int k = 0; k < 3; ++k, ++t) {
            const QTime &time = times[t % times.size()];
            const QDateTime d(date, time);
            const QString dateText = locale.toString(date, QLocale::ShortFormat);
            const QString timeText = locale.toString(time, timeFormat);
            QCOMPARE(lists.dateText(d), dateText);
            QCOMPARE(lists.timeText(d), timeText);
            // The combined text must be the date text, exactly one space, then the time text.
            QCOMPARE(lists.dateTimeText(d), dateText + QLatin1Char(' ') + timeText);
        }
    }
    // A missing date reads as empty texts, as QLocale writes it.
    QCOMPARE(lists.dateTimeText(QDateTime()), QStringLiteral(" "));
}

void TestEvaluationDates::patternAsQLocale_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("isDate");
    QTest::addColumn<bool>("preParsed");
    // The third column says whether DateTimePattern must take the pre-parsed path. Rows with false
    // expect appendDate and appendTime to refuse.
    QTest::newRow("quoted literal") << "dd 'de' MMMM yyyy" << true << true;
    QTest::newRow("quote in quotes") << "d 'o''clock' M" << true << true;
    QTest::newRow("lone quotes") << "d''M''yy" << true << true;
    QTest::newRow("unclosed quote") << "d.M. 'bis" << true << true;
    QTest::newRow("day names") << "ddd, dddd d.M.yyyy" << true << true;
    QTest::newRow("letters inside quotes") << "'hms' yyyy" << true << true;
    QTest::newRow("12 hours") << "hh:mm:ss ap" << false << true;
    QTest::newRow("AP first") << "AP h'h'" << false << true;
    QTest::newRow("h without AP is 24 hours") << "h:m:s" << false << true;
    // Milliseconds, a zone field, three year letters, five day letters, unknown letters and fields
    // of the other kind each keep a format off the pre-parsed path.
    QTest::newRow("milliseconds") << "HH:mm:ss.zzz" << false << false;
    QTest::newRow("time zone") << "HH:mm t" << false << false;
    QTest::newRow("three year letters") << "yyy" << true << false;
    QTest::newRow("five day letters") << "ddddd" << true << false;
    QTest::newRow("unknown letter") << "d x M" << true << false;
    QTest::newRow("time field in a date") << "d.M. HH" << true << false;
    QTest::newRow("date field in a time") << "HH dd" << false << false;
}

void TestEvaluationDates::patternAsQLocale()
{
    QFETCH(QString, format);
    QFETCH(bool, isDate);
    QFETCH(bool, preParsed);
    // Each format runs under three locales, so names, digits and decimal conventions come from
    // different locales.
    for (const char *name : {"de_DE", "en_US", "ar_EG"}) {
        const QLocale locale(QString::fromLatin1(name));
        const DateTimePattern p(locale, format, isDate ? DateTimePattern::Kind::Date : DateTimePattern::Kind::Time);
        QCOMPARE(p.isPreParsed(), preParsed);
        for (const QDate &date : sampleDates()) {
            QString text;
            // appendDate reports success only for a pre-parsed date pattern. Text is compared only
            // when it succeeded.
            QCOMPARE(p.appendDate(text, date), preParsed && isDate);
            if (preParsed && isDate)
                QCOMPARE(text, locale.toString(date, format));
        }
        for (const QTime &time : sampleTimes()) {
            QString text;
            // Mirrors the date check: only a pre-parsed time pattern may append.
            QCOMPARE(p.appendTime(text, time), preParsed && !isDate);
            if (preParsed && !isDate)
                QCOMPARE(text, locale.toString(time, format));
        }
    }
}

void TestEvaluationDates::valuesQLocaleRenders()
{
    // Values outside the patterns' range are left to QLocale, so the texts stay its own.
    const QLocale locale(QStringLiteral("de_DE"));
    const DateTimePattern p(locale, QStringLiteral("dd.MM.yyyy"), DateTimePattern::Kind::Date);
    // The text starts as "x", so the final compare proves that every refused append left it
    // untouched.
    QString text = QStringLiteral("x");
    QVERIFY(!p.appendDate(text, QDate(10000, 1, 1)));
    QVERIFY(!p.appendDate(text, QDate(-5, 1, 1)));
    QVERIFY(!p.appendDate(text, QDate()));
    QCOMPARE(text, QStringLiteral("x"));
    const MeasurementLists lists(settings, locale);
    // Through MeasurementLists the same out-of-range dates still come out as QLocale's short
    // format.
    for (const QDate &date : {QDate(10000, 1, 1), QDate(-5, 1, 1), QDate(12345, 6, 7)})
        QCOMPARE(lists.dateText(QDateTime(date, QTime(1, 2, 3))), locale.toString(date, QLocale::ShortFormat));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEvaluationDates)
#include "tst_EvaluationDates.moc"
