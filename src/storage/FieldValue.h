#pragma once
// One column value of the current row, read in the form the caller needs.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class FieldValue {
public:
    FieldValue() = default;
    explicit FieldValue(QVariant value) : m_value(std::move(value)) {}

    bool IsNull() const { return m_value.isNull(); }
    QString AsString() const;      // NULL gives ""
    int AsInteger() const;         // NULL gives 0
    double AsFloat() const;        // NULL gives 0
    QDateTime AsDateTime() const;  // a DATE reads as midnight of that day
    QDate AsDate() const;
    QByteArray AsBlob() const;     // NULL gives an empty array
    const QVariant &value() const { return m_value; }

private:
    QVariant m_value;
};
