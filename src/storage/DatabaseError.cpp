/*
 * Wraps a QString message in std::runtime_error and turns any exception into error-box text,
 * preferring the database layer's own message.
 */
#include "storage/DatabaseError.h"

DatabaseError::DatabaseError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

QString DatabaseError::textOf(const std::exception &error)
{
    if (const auto *db = dynamic_cast<const DatabaseError *>(&error))
        return db->message();
    return QString::fromLocal8Bit(error.what());
}
