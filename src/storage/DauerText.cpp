/*
 * Turns Reserve1 and a countdown into the duration text. Example: reserve1 1234 with countdown 3
 * gives 120 seconds.
 */
#include "storage/DauerText.h"

#include "acquisition/TimeText.h"

namespace DauerText {

QString format(int reserve1, int countdown)
{
    const int x = reserve1 / 10 - countdown;
    return TimeText::minutesSeconds(x);
}

QString forRow(int reserve1, std::optional<int> countdown)
{
    return format(reserve1, countdown.value_or(3));
}

} // namespace DauerText
