/*
 * Takes a date or time format apart once into numeric fields, name fields, AM/PM and merged
 * literal text, and fills digit and name tables from the locale, so rendering only appends. The
 * constructor calls parse, which refuses any format it cannot take apart completely. appendDate
 * and appendTime then walk the parts in order: appendNumber writes padded numbers in the locale's
 * digits, and name fields use the cached names. A pattern that failed to parse, or was built for
 * the other kind, refuses every value.
 */
#include "evaluation/DateTimePattern.h"

namespace {

// Length of the run of the character at format[i], always at least 1; for "yyyy-MM" with i 0 it
// gives 4.
qsizetype repeatCount(const QString &format, qsizetype i)
{
    qsizetype j = i + 1;
    while (j < format.size() && format.at(j) == format.at(i))
        ++j;
    return j - i;
}

// A quoted literal starting at format[i] ('): "''" is one quote, inside
// quotes too; an unclosed quote runs to the end. i ends after it.
QString quotedText(const QString &format, qsizetype &i)
{
    ++i;
    if (i == format.size())
        return QString();
    if (format.at(i) == QLatin1Char('\'')) {
        ++i;
        return QStringLiteral("'");
    }
    QString text;
    while (i < format.size()) {
        if (format.at(i) == QLatin1Char('\'')) {
            if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('\'')) {
                text += QLatin1Char('\'');
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        text += format.at(i++);
    }
    return text;
}

} // namespace

DateTimePattern::DateTimePattern(const QLocale &locale, const QString &format, Kind kind) : m_kind(kind)
{
    m_preParsed = parse(format);
    // The parts gathered before the failing letter are dropped, so a refused format keeps no
    // parts, and no digits or names are built.
    if (!m_preParsed) {
        m_parts.clear();
        return;
    }
    // Digits as the locale writes them in dates and times (its own digits, e.g. Arabic-Indic).
    for (int i = 0; i < 10; ++i)
        m_digits[size_t(i)] = locale.toString(QTime(i, 0), QStringLiteral("H"));
    // Names as QLocale writes the field: 1 January 2024 was a Monday.
    for (Part &p : m_parts) {
        if (p.field == Field::AmPm) {
            // The field's own text ("AP" or "ap") is passed, so the case matches QLocale's output;
            // index 0 is AM, taken at midnight, and index 1 is PM, taken at noon.
            p.names = {locale.toString(QTime(0, 0), p.text), locale.toString(QTime(12, 0), p.text)};
        } else if (p.field == Field::DayName) {
            // Days 1 to 7 of January 2024 run Monday to Sunday, so appendDate can index names by
            // dayOfWeek() minus 1.
            for (int day = 1; day <= 7; ++day)
                p.names.push_back(locale.toString(QDate(2024, 1, day), p.text));
        } else if (p.field == Field::MonthName) {
            for (int month = 1; month <= 12; ++month)
                p.names.push_back(locale.toString(QDate(2024, month, 1), p.text));
        }
    }
}

bool DateTimePattern::parse(const QString &format)
{
    const bool date = m_kind == Kind::Date;
    bool twelveHour = false;
    auto addLiteral = [this](const QString &text) {
        if (text.isEmpty())
            return;
        // Neighbouring literal characters, such as ", " or a quoted text beside a separator, join
        // one part, so rendering appends them at once.
        if (!m_parts.empty() && m_parts.back().field == Field::Literal)
            m_parts.back().text += text;
        else
            m_parts.push_back({Field::Literal, 0, text, {}});
    };
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            addLiteral(quotedText(format, i));
            continue;
        }
        const qsizetype n = repeatCount(format, i);
        const char16_t u = c.unicode();
        // Only ASCII letters can be fields; digits, punctuation and other characters are copied as
        // literals.
        const bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (!letter) {
            addLiteral(QString(c));
            ++i;
            continue;
        }
        Field field = Field::Literal;
        // The run length picks the field: "ddd" becomes DayName with text "ddd", while "ddddd"
        // matches nothing and the parse fails.
        if (date && u == 'd' && n <= 2)
            field = Field::Day;
        else if (date && u == 'd' && n <= 4)
            field = Field::DayName;
        else if (date && u == 'M' && n <= 2)
            field = Field::Month;
        else if (date && u == 'M' && n <= 4)
            field = Field::MonthName;
        else if (date && u == 'y' && (n == 2 || n == 4))
            field = Field::Year;
        else if (!date && u == 'h' && n <= 2)
            field = Field::Hour12;
        else if (!date && u == 'H' && n <= 2)
            field = Field::Hour24;
        else if (!date && u == 'm' && n <= 2)
            field = Field::Minute;
        else if (!date && u == 's' && n <= 2)
            field = Field::Second;
        else if (!date && n == 1 && i + 1 < format.size()
                 && ((u == 'A' && format.at(i + 1) == QLatin1Char('P'))
                     || (u == 'a' && format.at(i + 1) == QLatin1Char('p')))) {
            m_parts.push_back({Field::AmPm, 0, format.mid(i, 2), {}});
            twelveHour = true;
            i += 2;
            continue;
        } else {
            return false; // a field (or letter) left to QLocale
        }
        m_parts.push_back({field, int(n), format.mid(i, n), {}});
        i += n;
    }
    // With an AM/PM field "h" counts the hours 1 to 12.
    if (!twelveHour) {
        // This runs after the whole loop because the AM/PM field may come after "h"; without one,
        // "h" prints 0 to 23.
        for (Part &p : m_parts)
            if (p.field == Field::Hour12)
                p.field = Field::Hour24;
    }
    return true;
}

void DateTimePattern::appendNumber(QString &out, int value, int width) const
{
    // At most eight digits are kept. The do-while writes 0 as one digit. For value 7 and width 2:
    // n is 1, one zero digit is padded, then "7", giving "07".
    int digits[8];
    int n = 0;
    do {
        digits[n++] = value % 10;
        value /= 10;
    } while (value > 0 && n < 8);
    for (int i = n; i < width; ++i)
        out += m_digits[0];
    while (n > 0)
        out += m_digits[size_t(digits[--n])];
}

bool DateTimePattern::appendDate(QString &out, QDate date) const
{
    if (!m_preParsed || m_kind != Kind::Date || !date.isValid())
        return false;
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // This range keeps the year positive for appendNumber and within four digits for "yyyy".
    if (year < 1 || year > 9999)
        return false;
    for (const Part &p : m_parts) {
        switch (p.field) {
        case Field::Day:
            appendNumber(out, day, p.width);
            break;
        case Field::Month:
            appendNumber(out, month, p.width);
            break;
        case Field::Year:
            // "yy" prints the last two digits padded: 2005 gives 5, written "05".
            appendNumber(out, p.width == 2 ? year % 100 : year, p.width);
            break;
        case Field::DayName:
            out += p.names[size_t(date.dayOfWeek() - 1)];
            break;
        case Field::MonthName:
            out += p.names[size_t(month - 1)];
            break;
        case Field::Literal:
            out += p.text;
            break;
        default: // a time field never stands in a date pattern
            break;
        }
    }
    return true;
}

bool DateTimePattern::appendTime(QString &out, QTime time) const
{
    if (!m_preParsed || m_kind != Kind::Time || !time.isValid())
        return false;
    const int hour = time.hour();
    for (const Part &p : m_parts) {
        switch (p.field) {
        case Field::Hour24:
            appendNumber(out, hour, p.width);
            break;
        case Field::Hour12:
            // Hour 0 shows as 12, 13 as 1, and 12 stays 12.
            appendNumber(out, hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour), p.width);
            break;
        case Field::Minute:
            appendNumber(out, time.minute(), p.width);
            break;
        case Field::Second:
            appendNumber(out, time.second(), p.width);
            break;
        case Field::AmPm:
            // Hours 0 to 11 take the AM name and 12 to 23 the PM name.
            out += p.names[hour < 12 ? 0 : 1];
            break;
        case Field::Literal:
            out += p.text;
            break;
        default: // a date field never stands in a time pattern
            break;
        }
    }
    return true;
}
