#pragma once
// The exercise duration of a stored Wirbelo measurement as "mm:ss":
// x = (Reserve1 div 10) - countdown, shown as %2.2d:%2.2d of x div 60, x mod 60
// (truncating toward zero, like the rest of the program).

#include <QString>
#include <optional>

namespace DauerText {

QString format(int reserve1, int countdown);
// The row's own countdown; NULL (rows from before the column existed) counts as 3.
QString forRow(int reserve1, std::optional<int> countdown);

} // namespace DauerText
