#pragma once
// Reading numbers and switches from stored text, the same way for app.ini and
// the per-user store: an integer is optional blanks, an optional sign and
// decimal digits within the 32-bit range; anything else (empty, "abc", "5s",
// "1.5") is not an integer and gives the default. A switch is an integer
// where any value other than 0 means on. A number outside the range a
// setting allows counts as no number.

#include "settings/SettingRanges.h"

#include <QString>
#include <optional>

class SettingsValue {
public:
    static std::optional<int> parseInt(const QString &text);
    static int toInt(const std::optional<QString> &text, int defaultValue);
    static int toInt(const std::optional<QString> &text, int defaultValue, SettingRange range);
    static bool toBool(const std::optional<QString> &text, bool defaultValue);
};
