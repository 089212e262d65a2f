#pragma once
// The one formatter of whole numbers as "%2.2d" and of seconds as "mm:ss";
// the time display, the contact counter and the duration column use it.

#include <QString>

namespace TimeText {

// "%2.2d": at least two digits, zero padded, the sign in front ("-05").
QString twoDigits(long long value);
// twoDigits(s div 60) ":" twoDigits(s mod 60), both cut toward zero.
QString minutesSeconds(long long seconds);

} // namespace TimeText
