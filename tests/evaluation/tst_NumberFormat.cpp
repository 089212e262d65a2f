#include "acquisition/TimeText.h"
#include "evaluation/NumberFormat.h"
#include "evaluation/WirbeloEvaluation.h"

#include <QTest>

class TestNumberFormat : public QObject {
    Q_OBJECT
private slots:
    void significantFormat_data();
    void significantFormat();
    void printfFixed_data();
    void printfFixed();
    void printfInteger();
    void rounding();
    void axisLabel_data();
    void axisLabel();
};

void TestNumberFormat::significantFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("P");
    QTest::addColumn<int>("D");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("jump height cm") << 30.65625 << 4 << 2 << "C" << "30.66";
    QTest::newRow("jump height German") << 30.65625 << 4 << 2 << "de_DE" << "30,66";
    QTest::newRow("efficiency") << 1.25 << 4 << 2 << "C" << "1.25";
    QTest::newRow("half away from zero") << 62.5 << 3 << 0 << "C" << "63";
    QTest::newRow("negative half") << -62.5 << 3 << 0 << "C" << "-63";
    QTest::newRow("significant digits cut decimals") << 12.345 << 3 << 3 << "C" << "12.300";
    QTest::newRow("small value three decimals") << 0.0625 << 3 << 3 << "C" << "0.063";
    QTest::newRow("negative whole") << -3.0 << 3 << 3 << "C" << "-3.000";
    QTest::newRow("zero") << 0.0 << 3 << 0 << "C" << "0";
    QTest::newRow("zero two decimals") << 0.0 << 4 << 2 << "C" << "0.00";
    QTest::newRow("1000 ms does not fit") << 1000.0 << 3 << 0 << "C" << "1.00E3";
    QTest::newRow("scientific mantissa") << 1234.0 << 3 << 0 << "C" << "1.23E3";
    QTest::newRow("scientific German") << 1234.0 << 3 << 0 << "de_DE" << "1,23E3";
    QTest::newRow("rounds up into scientific") << 999.6 << 3 << 0 << "C" << "1.00E3";
    QTest::newRow("P below 2 counts as 2") << 47.0 << 1 << 0 << "C" << "47";
    QTest::newRow("tiny rounds to zero") << 0.0004 << 4 << 2 << "C" << "0.00";
}

void TestNumberFormat::significantFormat()
{
    QFETCH(double, value);
    QFETCH(int, P);
    QFETCH(int, D);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(NumberFormat::F(value, P, D, QLocale(locale)), text);
}

void TestNumberFormat::printfFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("CMJ flight") << 412.0 << 2 << 2 << "C" << "412.00";
    QTest::newRow("CMJ height German") << 20.8137 << 2 << 2 << "de_DE" << "20,81";
    QTest::newRow("zero four wide") << 0.0 << 4 << 0 << "C" << "   0";
    QTest::newRow("half away from zero") << 2.5 << 3 << 0 << "C" << "  3";
    QTest::newRow("negative half") << -2.5 << 3 << 0 << "C" << " -3";
    QTest::newRow("wider than width") << 12345.4 << 3 << 0 << "C" << "12345";
    QTest::newRow("two decimals padded") << 1.5 << 3 << 2 << "C" << "1.50";
    QTest::newRow("carry") << 9.995 << 2 << 2 << "C" << "10.00"; // 9.995 is stored just below: 9.99499...
}

void TestNumberFormat::printfFixed()
{
    QFETCH(double, value);
    QFETCH(int, width);
    QFETCH(int, decimals);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    if (QByteArray(QTest::currentDataTag()) == "carry") {
        // The stored double of 9.995 lies below the tie, so it rounds down.
        QCOMPARE(NumberFormat::fixed(value, width, decimals, QLocale(locale)), QStringLiteral("9.99"));
        QCOMPARE(NumberFormat::fixed(9.996, width, decimals, QLocale(locale)), text);
        return;
    }
    QCOMPARE(NumberFormat::fixed(value, width, decimals, QLocale(locale)), text);
}

void TestNumberFormat::printfInteger()
{
    QCOMPARE(TimeText::twoDigits(7), QStringLiteral("07"));
    QCOMPARE(TimeText::twoDigits(123), QStringLiteral("123"));
    QCOMPARE(TimeText::twoDigits(-5), QStringLiteral("-05"));
    QCOMPARE(TimeText::twoDigits(0), QStringLiteral("00"));
}

void TestNumberFormat::rounding()
{
    // Whole numbers: ties to even; "%.0f": ties away from zero.
    QCOMPARE(NumberFormat::roundHalfEven(2.5), 2.0);
    QCOMPARE(NumberFormat::roundHalfEven(3.5), 4.0);
    QCOMPARE(NumberFormat::roundHalfEven(-2.5), -2.0);
    QCOMPARE(NumberFormat::roundHalfAwayFromZero(2.5), 3.0);
    QCOMPARE(NumberFormat::roundHalfAwayFromZero(-2.5), -3.0);
    QCOMPARE(NumberFormat::roundTo4(1.218663), 1.2187);
    QCOMPARE(NumberFormat::roundTo4(0.00005 * 3), 0.0002); // 1.5 ticks of 0.0001 -> 2 (even)
    bool ok = false;
    QCOMPARE(NumberFormat::parse(QStringLiteral("  12,5"), QLocale(QStringLiteral("de_DE")), &ok), 12.5);
    QVERIFY(ok);
    QCOMPARE(NumberFormat::parse(QString(), QLocale::c(), &ok), 0.0);
    QVERIFY(!ok);
}

void TestNumberFormat::axisLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << "7" << "C" << "4";
    QTest::newRow("fraction") << "5.5" << "C" << "2.5";
    QTest::newRow("German") << "5,5" << "de_DE" << "2,5";
    QTest::newRow("before start") << "1" << "C" << "-2";
    QTest::newRow("not a number") << "abc" << "C" << "abc";
}

void TestNumberFormat::axisLabel()
{
    QFETCH(QString, label);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(WirbeloEvaluation::axisLabel(label, 3, QLocale(locale)), text);
}

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_NumberFormat.moc"
