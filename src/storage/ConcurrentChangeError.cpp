/*
 * Builds the operator's message for a concurrent change from its kind plus an optional detail, and
 * keeps the stored row for lookups by column name.
 */
#include "storage/ConcurrentChangeError.h"

#include <QCoreApplication>

namespace {
QString withDetail(const QString &text, const QString &detail)
{
    // A non-empty detail follows the explanation after a blank line; an empty detail leaves the
    // explanation as it is.
    return detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail;
}
} // namespace

ConcurrentChangeError::ConcurrentChangeError(Kind kind, QVariantMap storedRow, const QString &detail)
    : DatabaseError(withDetail(explanation(kind), detail)), m_kind(kind), m_storedRow(std::move(storedRow))
{
}

QString ConcurrentChangeError::stored(const QString &column) const
{
    // Keys are upper-case, so stored("Name") finds NAME; a column that is not in the map gives an
    // empty string.
    return m_storedRow.value(column.toUpper()).toString();
}

QString ConcurrentChangeError::explanation(Kind kind)
{
    switch (kind) {
    case Kind::Changed:
        return QCoreApplication::translate("ConcurrentChangeError",
                                           "Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert. "
                                           "Ihre Änderung wurde nicht gespeichert.");
    case Kind::Deleted:
        return QCoreApplication::translate("ConcurrentChangeError",
                                           "Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht. "
                                           "Ihre Änderung wurde nicht gespeichert.");
    case Kind::Busy:
        break;
    }
    // Busy breaks out of the switch to reach this retry text, which differs from the other two by
    // asking the operator to try again.
    return QCoreApplication::translate("ConcurrentChangeError",
                                       "Der Datensatz wird gerade an einem anderen Arbeitsplatz geändert. "
                                       "Ihre Änderung wurde nicht gespeichert; bitte versuchen Sie es erneut.");
}
