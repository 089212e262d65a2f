#include "storage/ui/BirthDateEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>

BirthDateEdit::BirthDateEdit(const QDate &date, QWidget *parent) : QDateEdit(date, parent)
{
    setDisplayFormat(fourDigitYearFormat(locale()));
}

QString BirthDateEdit::fourDigitYearFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    static const QRegularExpression years(QStringLiteral("y+"));
    format.replace(years, QStringLiteral("yyyy"));
    return format;
}

int BirthDateEdit::expandShortYear(int shortYear, int month, int day, const QDate &today)
{
    int year = today.year() - today.year() % 100 + shortYear;
    const auto inFuture = [&](int y) {
        const QDate d(y, month, day);
        // 29 February of a year without it: compare the month alone.
        return d.isValid() ? d > today : QDate(y, month, 1) > today;
    };
    while (inFuture(year))
        year -= 100;
    return year;
}

void BirthDateEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool digit = typed.size() == 1 && typed.at(0).isDigit();
    const bool separator = !enter && typed.size() == 1 && !typed.at(0).isLetterOrNumber() && !typed.at(0).isSpace();
    if (separator && m_fieldJustFilled) {
        // The field before it was complete and the cursor moved on already.
        m_fieldJustFilled = false;
        return;
    }
    if (enter)
        completeShortYear();
    // The digits typed into the year field, as the edit itself pads or
    // rejects a year of fewer than four digits.
    const bool inYear = currentSection() == QDateTimeEdit::YearSection;
    if (inYear && digit)
        m_yearDigits += typed;
    else if (inYear && event->key() == Qt::Key_Backspace)
        m_yearDigits.chop(1);
    else if (!enter)
        m_yearDigits.clear();
    const int sectionBefore = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_fieldJustFilled = digit && currentSectionIndex() != sectionBefore;
    if (currentSection() != QDateTimeEdit::YearSection)
        m_yearDigits.clear();
}

void BirthDateEdit::focusOutEvent(QFocusEvent *event)
{
    completeShortYear();
    m_fieldJustFilled = false;
    QDateEdit::focusOutEvent(event);
}

void BirthDateEdit::completeShortYear()
{
    const QString digits = m_yearDigits;
    m_yearDigits.clear();
    if (digits.isEmpty() || digits.size() > 2)
        return;
    // Day and month were complete before the year was begun, so the value
    // the edit holds still carries them.
    const QDate held = date();
    const QDate full(expandShortYear(digits.toInt(), held.month(), held.day(), QDate::currentDate()), held.month(),
                     held.day());
    if (full.isValid())
        setDate(full);
}
