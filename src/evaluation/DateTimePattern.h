#pragma once
// A date or time format of a locale, taken apart once into fields and
// literal texts, so rendering a value is a few appends instead of a format
// parse per call. A format with a field it does not know (milliseconds,
// time zones, unusual field lengths, letters it does not know) is not taken
// apart; values it cannot render (invalid, years outside 1..9999) are
// refused. The caller asks QLocale in both cases. What it renders is what
// QLocale::toString(value, format) gives.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <array>
#include <vector>

class DateTimePattern {
public:
    enum class Kind { Date, Time };

    DateTimePattern() = default;
    DateTimePattern(const QLocale &locale, const QString &format, Kind kind);

    // Appends the text of the value to out and answers true, or leaves out
    // as it is and answers false when QLocale has to render the value.
    bool appendDate(QString &out, QDate date) const;
    bool appendTime(QString &out, QTime time) const;

    // Whether the format was taken apart (false: every value is refused).
    bool isPreParsed() const { return m_preParsed; }

private:
    enum class Field { Literal, Day, Month, Year, Hour12, Hour24, Minute, Second, DayName, MonthName, AmPm };
    struct Part {
        Field field = Field::Literal;
        int width = 0;              // numbers: digits at least (zero padded)
        QString text;               // a literal, or the field as written in the format
        std::vector<QString> names; // names of days (Monday first), months, AM and PM
    };

    bool parse(const QString &format);
    void appendNumber(QString &out, int value, int width) const;

    Kind m_kind = Kind::Date;
    std::vector<Part> m_parts;
    std::array<QString, 10> m_digits; // the locale's digits as dates show them
    bool m_preParsed = false;
};
