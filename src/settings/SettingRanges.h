#pragma once
// The values each integer setting may take. A value outside its range is
// treated like one that is not a number at all: the default applies. The
// bounds follow the meaning of the value and the database column it ends up
// in (CountDown and HoppingCount are stored as SMALLINT), and they keep all
// arithmetic on settings (tenths of a second, milliseconds) far from the
// limits of int.

struct SettingRange {
    int min;
    int max;
    constexpr bool contains(long long value) const { return min <= value && value <= max; }
};

namespace SettingRanges {
constexpr int OneDay = 24 * 60 * 60; // s

constexpr SettingRange Sekunden{1, OneDay};
constexpr SettingRange Entprellzeit{0, 10000};   // ms
constexpr SettingRange Modus{1, 6};
constexpr SettingRange AbbruchT{1, OneDay};
constexpr SettingRange CMJPlaus{0, 10000};       // ms
constexpr SettingRange SekundenSeit{1, OneDay};
constexpr SettingRange CountDown{0, 60 * 60};
// A switch whose lowest byte counts (see AppSettings): every integer is readable.
constexpr SettingRange HoppingOptions{-2147483647 - 1, 2147483647};
constexpr SettingRange HoppingCount{1, 32767};   // SMALLINT column HOPPINGOPT
constexpr SettingRange ComPort{1, 2147483647};
} // namespace SettingRanges
