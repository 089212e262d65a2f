/*
 * Converts one stored QVariant into the type a caller asks for, with an empty or zero value for
 * NULL.
 */
#include "storage/FieldValue.h"

QString FieldValue::AsString() const
{
    if (m_value.isNull())
        return QString();
    // Blob columns arrive as QByteArray; their bytes are read as UTF-8 text rather than through
    // QVariant's own conversion.
    if (m_value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(m_value.toByteArray());
    return m_value.toString();
}

int FieldValue::AsInteger() const
{
    return m_value.isNull() ? 0 : m_value.toInt();
}

double FieldValue::AsFloat() const
{
    return m_value.isNull() ? 0.0 : m_value.toDouble();
}

QDateTime FieldValue::AsDateTime() const
{
    if (m_value.isNull())
        return QDateTime();
    // A DATE column gives a QDate, which is widened to the start of that day in local time.
    if (m_value.typeId() == QMetaType::QDate)
        return m_value.toDate().startOfDay();
    return m_value.toDateTime();
}

QDate FieldValue::AsDate() const
{
    if (m_value.isNull())
        return QDate();
    if (m_value.typeId() == QMetaType::QDateTime)
        return m_value.toDateTime().date();
    return m_value.toDate();
}

QByteArray FieldValue::AsBlob() const
{
    return m_value.isNull() ? QByteArray() : m_value.toByteArray();
}
