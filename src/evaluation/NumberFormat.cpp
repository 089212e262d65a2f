#include "evaluation/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace NumberFormat {
namespace {

// A finite double as decimal digits: value = 0.d1d2d3... x 10^pointPos.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zeros; empty means zero
    int pointPos = 0;   // number of digits before the decimal point
};

Decimal toDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    const double a = std::fabs(value);
    if (a == 0)
        return d;
    char buf[64];
    // 17 significant digits identify every double exactly.
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 16);
    const std::string s(buf, res.ptr);
    const auto e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            d.digits.push_back(s[i]);
    d.pointPos = std::stoi(s.substr(e + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps the first n digits, rounding half away from zero. n may be 0 or
// negative (rounding at or above the first digit).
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
    if (up) {
        int i = n - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9') {
            d.digits[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            d.digits[size_t(i)]++;
        } else {
            d.digits.insert(d.digits.begin(), '1');
            d.pointPos++;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

char digitAt(const Decimal &d, int i)
{
    return (i >= 0 && i < int(d.digits.size())) ? d.digits[size_t(i)] : '0';
}

// Builds the text in a small buffer and makes one QString of it; the
// decimal separator is put in at the end.
struct TextBuffer {
    char chars[400];
    int size = 0;
    int pointAt = -1;
    void put(char c)
    {
        if (size < int(sizeof chars))
            chars[size++] = c;
    }
    void point()
    {
        pointAt = size;
        put('.');
    }
    QString text(const QLocale &locale, int width = 0) const
    {
        // Leading spaces up to the minimum width, made in the same string.
        const int pad = std::max(0, width - size);
        QString out(pad + size, QLatin1Char(' '));
        QChar *d = out.data() + pad;
        for (int i = 0; i < size; ++i)
            d[i] = QLatin1Char(chars[i]);
        if (pointAt >= 0) {
            const QString sep = locale.decimalPoint();
            if (sep.size() == 1)
                d[pointAt] = sep.at(0);
            else
                out.replace(pad + pointAt, 1, sep);
        }
        return out;
    }
};

// Fixed notation with exactly `decimals` decimals from already rounded digits.
QString fixedText(const Decimal &d, int decimals, const QLocale &locale, int width = 0)
{
    TextBuffer b;
    if (d.negative && !d.digits.empty())
        b.put('-');
    if (d.pointPos <= 0 || d.digits.empty()) {
        b.put('0');
    } else {
        for (int i = 0; i < d.pointPos; ++i)
            b.put(digitAt(d, i));
    }
    if (decimals > 0) {
        b.point();
        const int first = d.digits.empty() ? 0 : d.pointPos;
        for (int i = 0; i < decimals; ++i)
            b.put(d.digits.empty() ? '0' : digitAt(d, first + i));
    }
    return b.text(locale, width);
}

// Scientific notation from already rounded digits: "d.dd" "E" exponent.
QString scientificText(const Decimal &d, const QLocale &locale)
{
    TextBuffer b;
    if (d.negative)
        b.put('-');
    b.put(d.digits[0]);
    if (d.digits.size() > 1) {
        b.point();
        for (size_t i = 1; i < d.digits.size(); ++i)
            b.put(d.digits[i]);
    }
    b.put('E');
    char exp[16];
    const auto res = std::to_chars(exp, exp + sizeof exp, d.pointPos - 1);
    for (char *c = exp; c < res.ptr; ++c)
        b.put(*c);
    return b.text(locale);
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

QString F(double value, int P, int D, const QLocale &locale)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    P = std::clamp(P, 2, 17);
    D = std::max(D, 0);
    Decimal d = toDecimal(value);
    roundDigits(d, std::min(P, d.pointPos + D));
    if (!d.digits.empty() && d.pointPos > P) {
        // The mantissa always shows P significant digits ("1.00E3").
        d.digits.resize(size_t(P), '0');
        return scientificText(d, locale);
    }
    return fixedText(d, D, locale);
}

double valueOfF(double value, int P, int D)
{
    if (!std::isfinite(value))
        return value;
    P = std::clamp(P, 2, 17);
    D = std::max(D, 0);
    Decimal d = toDecimal(value);
    roundDigits(d, std::min(P, d.pointPos + D));
    if (d.digits.empty())
        return 0;
    // "0.<digits>e<pointPos>" read back exactly as a text would be.
    char buf[64];
    int n = 0;
    if (d.negative)
        buf[n++] = '-';
    buf[n++] = '0';
    buf[n++] = '.';
    for (char c : d.digits)
        buf[n++] = c;
    buf[n++] = 'e';
    const auto res = std::to_chars(buf + n, buf + sizeof buf, d.pointPos);
    double v = 0;
    std::from_chars(buf, res.ptr, v);
    return v;
}

QString fixed(double value, int width, int decimals, const QLocale &locale)
{
    if (!std::isfinite(value))
        return nonFinite(value).rightJustified(width, QLatin1Char(' '));
    decimals = std::max(decimals, 0);
    Decimal d = toDecimal(value);
    roundDigits(d, d.pointPos + decimals);
    return fixedText(d, decimals, locale, width);
}

QString integer(long long value, int width, int precision)
{
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    QString digits = QString::number(magnitude).rightJustified(precision, QLatin1Char('0'));
    if (negative)
        digits.prepend(QLatin1Char('-'));
    return digits.rightJustified(width, QLatin1Char(' '));
}

QString general(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    Decimal d = toDecimal(value);
    roundDigits(d, 15);
    if (d.digits.empty())
        return QStringLiteral("0");
    if (d.pointPos > 15 || d.pointPos < -3)
        return scientificText(d, locale);
    const int decimals = std::max(0, int(d.digits.size()) - d.pointPos);
    return fixedText(d, decimals, locale);
}

double roundHalfEven(double value)
{
    return std::nearbyint(value);
}

double roundHalfAwayFromZero(double value)
{
    return std::round(value);
}

double roundTo4(double value)
{
    return std::nearbyint(value / 0.0001) * 0.0001;
}

double parse(const QString &text, const QLocale &locale, bool *ok)
{
    bool good = false;
    const QString t = text.trimmed();
    double v = t.isEmpty() ? 0 : locale.toDouble(t, &good);
    if (!good)
        v = 0;
    if (ok)
        *ok = good;
    return v;
}

} // namespace NumberFormat
