#include "evaluation/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace NumberFormat {
namespace {

// A finite double as decimal digits: value = 0.d1d2d3... x 10^pointPos.
// The digits live in the struct itself: formatting a number allocates
// nothing but its QString.
struct Decimal {
    bool negative = false;
    char digits[20];    // no leading zeros; size 0 means zero
    int size = 0;
    int pointPos = 0;   // number of digits before the decimal point

    bool isZero() const { return size == 0; }
    void dropTrailingZeros()
    {
        while (size > 0 && digits[size - 1] == '0')
            --size;
    }
};

#if defined(__SIZEOF_INT128__)
// 5^0 .. 5^27: with a 53-bit mantissa every product fits in 128 bits.
constexpr unsigned long long Pow5[] = {
    1ULL, 5ULL, 25ULL, 125ULL, 625ULL, 3125ULL, 15625ULL, 78125ULL, 390625ULL, 1953125ULL,
    9765625ULL, 48828125ULL, 244140625ULL, 1220703125ULL, 6103515625ULL, 30517578125ULL,
    152587890625ULL, 762939453125ULL, 3814697265625ULL, 19073486328125ULL, 95367431640625ULL,
    476837158203125ULL, 2384185791015625ULL, 11920928955078125ULL, 59604644775390625ULL,
    298023223876953125ULL, 1490116119384765625ULL, 7450580596923828125ULL};
constexpr unsigned long long E16 = 10000000000000000ULL;
constexpr unsigned long long E17 = 100000000000000000ULL;

// The 17 significant digits of a (positive, finite), correctly rounded with
// ties to even, by integer arithmetic: a = m * 2^q, so a * 10^s = m * 5^s *
// 2^(s+q) is exact in 128 bits for the magnitudes the lists show (about
// 1e-11 up to 1e17). Gives the same digits as the general conversion below;
// answers false outside that range.
bool toDecimalExact(double a, Decimal &d)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = int(bits >> 52) & 0x7FF;
    if (biased == 0 || biased == 0x7FF)
        return false; // subnormal or not finite
    const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const int q = biased - 1075;
    // floor(log10(2^(q+52))) from below, corrected exactly below.
    int s = 16 - ((q + 52) * 78913 >> 18);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (s < 0 || s > 27)
            return false;
        const unsigned __int128 n = static_cast<unsigned __int128>(m) * Pow5[s];
        const int shift = s + q;
        unsigned __int128 whole = 0;
        bool roundUp = false;
        if (shift >= 0) {
            if (shift > 60)
                return false;
            whole = n << shift;
        } else {
            const int k = -shift;
            if (k >= 127)
                return false;
            whole = n >> k;
            const unsigned __int128 rest = n - (whole << k);
            const unsigned __int128 half = static_cast<unsigned __int128>(1) << (k - 1);
            roundUp = rest > half || (rest == half && (whole & 1) != 0);
        }
        // a * 10^s must lie in [1e16, 1e17) before rounding.
        if (whole >= E17) {
            --s;
            continue;
        }
        if (whole < E16) {
            ++s;
            continue;
        }
        std::uint64_t r = static_cast<std::uint64_t>(whole) + (roundUp ? 1 : 0);
        d.pointPos = 17 - s;
        if (r == E17) {
            r = E16;
            ++d.pointPos;
        }
        for (int i = 16; i >= 0; --i) {
            d.digits[i] = char('0' + r % 10);
            r /= 10;
        }
        d.size = 17;
        d.dropTrailingZeros();
        return true;
    }
    return false;
}
#else
// Without a 128-bit integer type (MSVC) every value takes the general conversion.
bool toDecimalExact(double, Decimal &)
{
    return false;
}
#endif

Decimal toDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    const double a = std::fabs(value);
    if (a == 0 || toDecimalExact(a, d))
        return d;
    // 17 significant digits identify every double exactly: "d.dddddddddddddddde[+-]x".
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 16);
    const char *p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            d.digits[d.size++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exponent);
    d.pointPos = exponent + 1;
    d.dropTrailingZeros();
    return d;
}

// Keeps the first n digits, rounding half away from zero. n may be 0 or
// negative (rounding at or above the first digit).
void roundDigits(Decimal &d, int n)
{
    if (d.isZero() || n >= d.size)
        return;
    if (n < 0) {
        d.size = 0;
        return;
    }
    const bool up = d.digits[n] >= '5';
    d.size = n;
    if (up) {
        int i = n - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            d.digits[i]++;
        } else {
            // All nines: 0.99.. x 10^k becomes 0.1 x 10^(k+1).
            d.digits[0] = '1';
            d.size = 1;
            d.pointPos++;
        }
    }
    d.dropTrailingZeros();
}

char digitAt(const Decimal &d, int i)
{
    return (i >= 0 && i < d.size) ? d.digits[i] : '0';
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
    if (d.negative && !d.isZero())
        b.put('-');
    if (d.pointPos <= 0 || d.isZero()) {
        b.put('0');
    } else {
        for (int i = 0; i < d.pointPos; ++i)
            b.put(digitAt(d, i));
    }
    if (decimals > 0) {
        b.point();
        const int first = d.isZero() ? 0 : d.pointPos;
        for (int i = 0; i < decimals; ++i)
            b.put(d.isZero() ? '0' : digitAt(d, first + i));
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
    if (d.size > 1) {
        b.point();
        for (int i = 1; i < d.size; ++i)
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

namespace {

// The digits that F(P, D) shows.
Decimal roundedForF(double value, int P, int D)
{
    Decimal d = toDecimal(value);
    roundDigits(d, std::min(P, d.pointPos + std::max(D, 0)));
    return d;
}

// The number a text of these digits reads back as ("0.<digits>e<pointPos>").
double valueOf(const Decimal &d)
{
    if (d.isZero())
        return 0;
    // Up to 15 digits are an exact integer and 10^0..10^22 are exact doubles,
    // so one multiplication or division rounds correctly, as reading the text does.
    static constexpr double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int scale = d.pointPos - d.size;
    if (d.size <= 15 && scale >= -22 && scale <= 22) {
        std::uint64_t n = 0;
        for (int i = 0; i < d.size; ++i)
            n = n * 10 + std::uint64_t(d.digits[i] - '0');
        const double v = scale >= 0 ? double(n) * Pow10[scale] : double(n) / Pow10[-scale];
        return d.negative ? -v : v;
    }
    char buf[64];
    int n = 0;
    if (d.negative)
        buf[n++] = '-';
    buf[n++] = '0';
    buf[n++] = '.';
    for (int i = 0; i < d.size; ++i)
        buf[n++] = d.digits[i];
    buf[n++] = 'e';
    const auto res = std::to_chars(buf + n, buf + sizeof buf, d.pointPos);
    double v = 0;
    std::from_chars(buf, res.ptr, v);
    return v;
}

QString textOfF(Decimal &d, int P, int D, const QLocale &locale)
{
    if (!d.isZero() && d.pointPos > P) {
        // The mantissa always shows P significant digits ("1.00E3").
        std::fill(d.digits + d.size, d.digits + P, '0');
        d.size = P;
        return scientificText(d, locale);
    }
    return fixedText(d, std::max(D, 0), locale);
}

} // namespace

namespace {

// F and fixed; shown (when given) gets the number the text shows. Reading
// the text back costs a conversion, so only callers that ask pay for it.
QString formatF(double value, int P, int D, const QLocale &locale, double *shown)
{
    if (shown)
        *shown = value;
    if (!std::isfinite(value))
        return nonFinite(value);
    P = std::clamp(P, 2, 17);
    Decimal d = roundedForF(value, P, D);
    if (shown)
        *shown = valueOf(d);
    return textOfF(d, P, D, locale);
}

QString formatFixed(double value, int width, int decimals, const QLocale &locale, double *shown)
{
    if (shown)
        *shown = value;
    if (!std::isfinite(value))
        return nonFinite(value).rightJustified(width, QLatin1Char(' '));
    decimals = std::max(decimals, 0);
    Decimal d = toDecimal(value);
    roundDigits(d, d.pointPos + decimals);
    if (shown)
        *shown = valueOf(d);
    return fixedText(d, decimals, locale, width);
}

} // namespace

QString F(double value, int P, int D, const QLocale &locale)
{
    return formatF(value, P, D, locale, nullptr);
}

QString F(double value, int P, int D, const QLocale &locale, double &shown)
{
    return formatF(value, P, D, locale, &shown);
}

double valueOfF(double value, int P, int D)
{
    if (!std::isfinite(value))
        return value;
    return valueOf(roundedForF(value, std::clamp(P, 2, 17), D));
}

double valueOfFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    Decimal d = toDecimal(value);
    roundDigits(d, d.pointPos + std::max(decimals, 0));
    return valueOf(d);
}

QString fixed(double value, int width, int decimals, const QLocale &locale)
{
    return formatFixed(value, width, decimals, locale, nullptr);
}

QString fixed(double value, int width, int decimals, const QLocale &locale, double &shown)
{
    return formatFixed(value, width, decimals, locale, &shown);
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
    if (d.isZero())
        return QStringLiteral("0");
    if (d.pointPos > 15 || d.pointPos < -3)
        return scientificText(d, locale);
    const int decimals = std::max(0, d.size - d.pointPos);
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
