#include "acquisition/TimeText.h"

namespace TimeText {

QString twoDigits(long long value)
{
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    QString digits = QString::number(magnitude).rightJustified(2, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString minutesSeconds(long long seconds)
{
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

} // namespace TimeText
