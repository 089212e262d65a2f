#pragma once
// The birth-date picker of the athlete dialog: a date edit with calendar that
// shows four-digit years in the user's short date format.
//
// Typing follows what people write: a separator typed right after a field
// that filled itself is not taken as a second jump, and a year typed with one
// or two digits becomes the latest such year that is not in the future
// ("15.03.98" is 1998, "02.07.04" is 2004), since a birth date lies behind us.

#include <QDate>
#include <QDateEdit>

class BirthDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit BirthDateEdit(const QDate &date, QWidget *parent = nullptr);

    // The user's short date format with the year widened to four digits.
    static QString fourDigitYearFormat(const QLocale &locale);
    // The year of a birth date written with its last two digits only: the
    // latest such year in which that day and month are not after today.
    static int expandShortYear(int shortYear, int month, int day, const QDate &today);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Turns a one- or two-digit year in the text into the full year.
    void completeShortYear();

    bool m_fieldJustFilled = false; // the last digit moved on to the next field
    QString m_yearDigits;           // digits typed into the year field so far
};
