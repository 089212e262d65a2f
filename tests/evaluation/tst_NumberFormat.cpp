/*
 * Checks NumberFormat, TimeText and WirbeloEvaluation::axisLabel against fixed expected texts,
 * then compares NumberFormat::F and NumberFormat::fixed with a slow reference over millions of
 * inputs. The reference takes 17 significant digits from std::to_chars, rounds on those digits
 * half away from zero, and builds fixed or scientific text; it also reports the rounded value as
 * "shown". nastyValues supplies ties, carries, powers of ten and the ends of the range, and
 * sweepValues adds seeded random values. For every value and format, both overloads must give the
 * reference text, and the shown value must match too.
 */
#include "acquisition/TimeText.h"
#include "evaluation/NumberFormat.h"
#include "evaluation/WirbeloEvaluation.h"

#include <QTest>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace Reference {

// The list number texts as first written: the 17 significant digits of the
// value from the standard library, then rounding on those digits, half away
// from zero. Every faster path must give the same texts.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading or trailing zeros; empty means zero
    // The value is 0.digits × 10^pointPos, so pointPos counts the digits before the decimal point.
    // For example, 30.65625 is "3065625" with pointPos 2, and 0.0625 is "625" with pointPos -1.
    int pointPos = 0;
};

Decimal toDecimal(double value)
{
    Decimal d;
    // signbit marks -0.0 as negative; fixedText still prints no minus when the digits are empty.
    d.negative = std::signbit(value);
    const double a = std::fabs(value);
    if (a == 0)
        return d;
    char buf[40];
    // Scientific notation with 16 decimals yields 17 significant digits, e.g.
    // "1.0000000000000000e+03". Its longest form, near the double maximum, fits easily in 40
    // chars.
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 16);
    const char *p = buf;
    // Collects the mantissa digits without the point, up to 'e'. The exponent is then parsed after
    // skipping a '+', which from_chars does not accept. pointPos is exponent + 1 because one digit
    // precedes the point, so 1000 becomes "1" with pointPos 4 once trailing zeros go.
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            d.digits += *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exponent);
    d.pointPos = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

void roundDigits(Decimal &d, int n)
{
    if (d.digits.empty() || n >= int(d.digits.size()))
        return;
    if (n < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[size_t(n)] >= '5';
    d.digits.resize(size_t(n));
    // The carry runs through trailing nines. If every kept digit was nine, the result is "1" one
    // place higher: 999.6 with n = 3 gives "1" with pointPos 4, i.e. 1000.
    if (up) {
        int i = n - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9')
            d.digits[size_t(i--)] = '0';
        if (i >= 0) {
            d.digits[size_t(i)]++;
        } else {
            d.digits = "1";
            d.pointPos++;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

char digitAt(const Decimal &d, int i)
{
    // Positions outside the stored digits read as '0', which supplies both leading zeros after the
    // point and trailing zeros of large values.
    return i >= 0 && i < int(d.digits.size()) ? d.digits[size_t(i)] : '0';
}

// The integer part is digits 0 to pointPos-1, or "0" when pointPos <= 0. Decimals read positions
// pointPos+i, so 0.0625 rounded to "63" (pointPos -1) with three decimals prints 0.063.
std::string fixedText(const Decimal &d, int decimals)
{
    const bool zero = d.digits.empty();
    std::string t = d.negative && !zero ? "-" : "";
    if (d.pointPos <= 0 || zero)
        t += '0';
    else
        for (int i = 0; i < d.pointPos; ++i)
            t += digitAt(d, i);
    if (decimals > 0) {
        t += '.';
        for (int i = 0; i < decimals; ++i)
            t += zero ? '0' : digitAt(d, d.pointPos + i);
    }
    return t;
}

QString localized(const std::string &t, const QLocale &locale)
{
    // Only the point is localized; there are no group separators, and 'E' stays as it is.
    return QString::fromLatin1(t.c_str()).replace(QLatin1Char('.'), locale.decimalPoint());
}

QString nonFinite(double v)
{
    return std::isnan(v) ? QStringLiteral("NAN") : v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Rebuilds the rounded value by parsing "0.<digits>e<pointPos>", e.g. "0.63e-1" for 0.063. Empty
// digits give 0.
double valueOf(const Decimal &d)
{
    if (d.digits.empty())
        return 0;
    const std::string t = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.pointPos);
    double v = 0; // stays 0 when out of range
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

QString F(double value, int P, int D, const QLocale &locale, double &shown)
{
    shown = value;
    if (!std::isfinite(value))
        return nonFinite(value);
    // P is clamped to 2..17. Rounding keeps at most P significant digits and at most D decimals,
    // i.e. n = min(P, pointPos + D). For example, 12.345 with P = 3 and D = 3 gives n = 3, so
    // "12.300".
    P = std::clamp(P, 2, 17);
    Decimal d = toDecimal(value);
    roundDigits(d, std::min(P, d.pointPos + std::max(D, 0)));
    shown = valueOf(d);
    // More integer digits than P forces scientific notation with exactly P significant digits,
    // padded with zeros. For example, 1000 with P = 3 becomes "100" with pointPos 4, so "1.00E3".
    if (!d.digits.empty() && d.pointPos > P) {
        d.digits.resize(size_t(P), '0');
        std::string t = d.negative ? "-" : "";
        t += d.digits[0];
        if (P > 1)
            t += '.' + d.digits.substr(1);
        t += 'E' + std::to_string(d.pointPos - 1);
        return localized(t, locale);
    }
    return localized(fixedText(d, std::max(D, 0)), locale);
}

QString fixed(double value, int width, int decimals, const QLocale &locale, double &shown)
{
    shown = value;
    if (!std::isfinite(value))
        return nonFinite(value).rightJustified(width, QLatin1Char(' '));
    decimals = std::max(decimals, 0);
    Decimal d = toDecimal(value);
    // Rounds to the decimal place only, with no significant-digit limit, so 1e22 prints all 23
    // integer digits. width is a minimum: rightJustified pads but never cuts, so 12345.4 in width
    // 3 stays "12345".
    roundDigits(d, d.pointPos + decimals);
    shown = valueOf(d);
    return localized(fixedText(d, decimals), locale).rightJustified(width, QLatin1Char(' '));
}

} // namespace Reference

namespace {

// Values where a fast path could go wrong: ties and carries in decimal,
// both sides of them, powers of ten, the ends of the double range.
std::vector<double> nastyValues()
{
    std::vector<double> v = {0.0, -0.0, 9.995, 9.9949999999999992, 0.125, 2.5, -2.5, 62.5, 999.5, 999.4999999,
                             999.6, 9999.5, 0.05, 0.0005, 0.00049999999999999, 1.0000076293945312,
                             1 + std::ldexp(1, -17), 1 + std::ldexp(1, -20), 123456789012345678.0, 1e16, 1e17,
                             99999999999999999.0, 9007199254740993.0, 0.1, 0.3, 1.0 / 3, 2.0 / 3, 1e-11, 1e-12,
                             9.999999999999999e-12, 1e22, 1e23, 1e300, 1e-300, 5e-324, 2.2250738585072014e-308,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (int e = -25; e <= 25; ++e) {
        const double p = std::pow(10.0, e);
        for (double m : {1.0, 5.0, 9.5, 9.95, 9.995, 0.5, 1.5, 4.5})
            v.push_back(m * p);
    }
    // Decimal ties k + 0.5 at each position, and the doubles next to them.
    for (int decimals = 0; decimals <= 6; ++decimals)
        for (int k = 0; k < 200; ++k) {
            // tie = (10k + 5) / 10^(decimals + 1); for decimals 1 and k 3 that is 0.35, a tie at
            // the second decimal. nextafter toward 0 and toward 1e300 adds the neighbouring double
            // on each side.
            const double tie = (k * 10 + 5) / std::pow(10.0, decimals + 1);
            v.insert(v.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)});
        }
    // n is taken before the loop, so only the original values are negated, and the list ends up
    // mirrored by sign.
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i)
        v.push_back(-v[i]);
    return v;
}

// Reproducible random doubles: list-sized values, any magnitude, any bit pattern.
std::vector<double> sweepValues()
{
    // The fixed seed makes failures reproducible. Each of the 60000 rounds adds four values,
    // 240000 in all.
    std::mt19937_64 random(20240101);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> exponent(-14, 19);
    std::vector<double> v;
    for (int i = 0; i < 60000; ++i) {
        v.push_back((unit(random) - 0.5) * 2000);
        v.push_back(unit(random) * std::pow(10.0, exponent(random)));
        // A value a few decimals long, as measured times are.
        v.push_back(std::round(unit(random) * 1e6) / std::pow(10.0, 1 + i % 6));
        // The random 64-bit pattern is reused as a double, which can produce NaNs, infinities,
        // subnormals and huge exponents.
        const std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        v.push_back(any);
    }
    return v;
}

} // namespace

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
    void sameTextsAsReference();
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
    // P = 1 is clamped to 2, so 47 keeps both digits instead of turning scientific.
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
    // For the carry row, the row's own value is expected to print 9.99, and the row's text "10.00"
    // is checked with 9.996, whose rounding carries through both nines.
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
    // Pads the magnitude to two digits after the sign. The minimum long long is printed in full.
    QCOMPARE(TimeText::twoDigits(7), QStringLiteral("07"));
    QCOMPARE(TimeText::twoDigits(123), QStringLiteral("123"));
    QCOMPARE(TimeText::twoDigits(-5), QStringLiteral("-05"));
    QCOMPARE(TimeText::twoDigits(0), QStringLiteral("00"));
    QCOMPARE(TimeText::twoDigits(std::numeric_limits<long long>::min()), QStringLiteral("-9223372036854775808"));
    // "mm:ss": both parts cut toward zero, so a negative time has two signs.
    QCOMPARE(TimeText::minutesSeconds(0), QStringLiteral("00:00"));
    QCOMPARE(TimeText::minutesSeconds(754), QStringLiteral("12:34"));
    QCOMPARE(TimeText::minutesSeconds(6000), QStringLiteral("100:00"));
    QCOMPARE(TimeText::minutesSeconds(-65), QStringLiteral("-01:-05"));
    QCOMPARE(TimeText::minutesSeconds(-5), QStringLiteral("00:-05"));
}

void TestNumberFormat::rounding()
{
    // Whole numbers: ties to even; "%.0f": ties away from zero.
    QCOMPARE(NumberFormat::roundHalfEven(2.5), 2.0);
    QCOMPARE(NumberFormat::roundHalfEven(3.5), 4.0);
    QCOMPARE(NumberFormat::roundHalfEven(-2.5), -2.0);
    QCOMPARE(NumberFormat::roundHalfAwayFromZero(2.5), 3.0);
    QCOMPARE(NumberFormat::roundHalfAwayFromZero(-2.5), -3.0);
    // Rounds to four decimals.
    QCOMPARE(NumberFormat::roundTo4(1.218663), 1.2187);
    QCOMPARE(NumberFormat::roundTo4(0.00005 * 3), 0.0002); // 1.5 ticks of 0.0001 -> 2 (even)
    bool ok = false;
    // Leading spaces and the locale's decimal comma are accepted. An empty string returns 0 and
    // clears ok.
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
    // With the offset 3 the label's value drops by 3, e.g. 7 becomes 4 and 1 becomes -2. Text that
    // is not a number comes back unchanged.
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

void TestNumberFormat::sameTextsAsReference()
{
    std::vector<double> values = nastyValues();
    const std::vector<double> sweep = sweepValues();
    values.insert(values.end(), sweep.begin(), sweep.end());
    // Locales alternate by value index, so each value is checked under one of the two.
    const QLocale locales[] = {QLocale::c(), QLocale(QStringLiteral("de_DE"))};
    // (P, D) as the lists use them, plus P and D at and past their ends.
    const int formats[][2] = {{4, 2}, {3, 0}, {3, 1}, {3, 3}, {4, 0}, {2, 5}, {1, 0}, {17, 17}, {17, 0}, {25, 3},
                              {6, -1}};
    int checked = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        const QLocale &locale = locales[i % 2];
        for (const auto &f : formats) {
            double shown = 0, expectedShown = 0;
            const QString text = NumberFormat::F(v, f[0], f[1], locale, shown);
            const QString expected = Reference::F(v, f[0], f[1], locale, expectedShown);
            // The overload without shown must give the same text as the one with it.
            if (text != expected || NumberFormat::F(v, f[0], f[1], locale) != expected)
                QFAIL(qPrintable(QStringLiteral("F(%1, %2, %3): %4, expected %5")
                                     .arg(v, 0, 'g', 17).arg(f[0]).arg(f[1]).arg(text, expected)));
            // Shown values must be equal, with two NaNs counted as equal, and their sign bits must
            // match so that -0 and +0 are told apart. The fixed check further down compares values
            // only.
            if (!(shown == expectedShown || (std::isnan(shown) && std::isnan(expectedShown)))
                || std::signbit(shown) != std::signbit(expectedShown))
                QFAIL(qPrintable(QStringLiteral("shown F(%1, %2, %3)").arg(v, 0, 'g', 17).arg(f[0]).arg(f[1])));
            ++checked;
        }
        for (int decimals : {0, 1, 2, 3}) {
            double shown = 0, expectedShown = 0;
            const QString text = NumberFormat::fixed(v, 4, decimals, locale, shown);
            const QString expected = Reference::fixed(v, 4, decimals, locale, expectedShown);
            if (text != expected || NumberFormat::fixed(v, 4, decimals, locale) != expected)
                QFAIL(qPrintable(QStringLiteral("fixed(%1, 4, %2): %3, expected %4")
                                     .arg(v, 0, 'g', 17).arg(decimals).arg(text, expected)));
            if (!(shown == expectedShown || (std::isnan(shown) && std::isnan(expectedShown))))
                QFAIL(qPrintable(QStringLiteral("shown fixed(%1, %2)").arg(v, 0, 'g', 17).arg(decimals)));
            ++checked;
        }
    }
    // 240000 sweep values times 15 checks each already exceed 3 million, so a smaller count means
    // the loops did not run as planned.
    QVERIFY(checked > 3000000);
}

// Runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_NumberFormat.moc"
