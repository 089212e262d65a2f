#pragma once
// A change that met another station's change of the same row: since this
// program read the row, another connection changed it (Changed) or deleted it
// (Deleted), or another connection is changing it right now (Busy). Nothing
// was written. storedRow holds the row as it is stored now, keyed by the
// upper-case column name (empty when the row is gone or was not read).

#include "storage/DatabaseError.h"

#include <QVariantMap>

class ConcurrentChangeError : public DatabaseError {
public:
    enum class Kind { Changed, Deleted, Busy };

    ConcurrentChangeError(Kind kind, QVariantMap storedRow, const QString &detail = QString());

    Kind kind() const { return m_kind; }
    const QVariantMap &storedRow() const { return m_storedRow; }
    // One stored column as text (empty when not known).
    QString stored(const QString &column) const;

    // The operator's text for a kind, in the user's language.
    static QString explanation(Kind kind);

private:
    Kind m_kind;
    QVariantMap m_storedRow;
};
