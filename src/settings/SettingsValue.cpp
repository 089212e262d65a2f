/*
 * Turns optional stored text into integers and switches: parseInt accepts only blanks, one sign
 * and ASCII digits, and the toInt and toBool overloads fall back to the default for missing,
 * unparsable or out-of-range text.
 */
#include "settings/SettingsValue.h"

std::optional<int> SettingsValue::parseInt(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        ++i;
    // Empty text or a lone "+" or "-" has no digits and is not a number.
    if (i == t.size())
        return std::nullopt;
    for (int j = i; j < t.size(); ++j) {
        // Only ASCII digits: QChar::isDigit would also accept other scripts' digits.
        if (t.at(j) < QLatin1Char('0') || t.at(j) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    // The digits are already checked; toInt still fails on overflow, e.g. "99999999999".
    const int value = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

int SettingsValue::toInt(const std::optional<QString> &text, int defaultValue)
{
    if (!text)
        return defaultValue;
    return parseInt(*text).value_or(defaultValue);
}

int SettingsValue::toInt(const std::optional<QString> &text, int defaultValue, SettingRange range)
{
    const int value = toInt(text, defaultValue);
    // E.g. with Modus {1, 6}, "7" parses but gives the default.
    return range.contains(value) ? value : defaultValue;
}

bool SettingsValue::toBool(const std::optional<QString> &text, bool defaultValue)
{
    if (!text)
        return defaultValue;
    if (const auto v = parseInt(*text))
        return *v != 0;
    return defaultValue;
}
