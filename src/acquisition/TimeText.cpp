#include "acquisition/TimeText.h"

namespace TimeText {

namespace {

// Appends "%2.2d" of value. Written digit by digit: the duration column of a
// list of thousands of measurements calls it twice per row.
void appendTwoDigits(QString &out, long long value)
{
    const bool negative = value < 0;
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char16_t digits[20]; // the most a 64-bit magnitude has
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 2)
        digits[n++] = u'0';
    if (negative)
        out += QLatin1Char('-');
    while (n > 0)
        out += QChar(digits[--n]);
}

} // namespace

QString twoDigits(long long value)
{
    QString out;
    out.reserve(21);
    appendTwoDigits(out, value);
    return out;
}

QString minutesSeconds(long long seconds)
{
    QString out;
    out.reserve(12);
    appendTwoDigits(out, seconds / 60);
    out += QLatin1Char(':');
    appendTwoDigits(out, seconds % 60);
    return out;
}

} // namespace TimeText
