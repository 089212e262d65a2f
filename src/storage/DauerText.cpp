#include "storage/DauerText.h"

namespace DauerText {

namespace {
QString twoDigits(int v)
{
    // %2.2d: at least two digits, zero padded, sign in front.
    QString digits = QString::number(v < 0 ? -qint64(v) : qint64(v)).rightJustified(2, QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}
} // namespace

QString format(int reserve1, int countdown)
{
    const int x = reserve1 / 10 - countdown;
    return twoDigits(x / 60) + QLatin1Char(':') + twoDigits(x % 60);
}

QString forRow(int reserve1, std::optional<int> countdown)
{
    return format(reserve1, countdown.value_or(3));
}

} // namespace DauerText
