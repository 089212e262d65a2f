#pragma once
// The one exception type of the database layer. Its text is what the operator
// sees in the error box: the database layer's own text, sometimes preceded by
// a German explanation. It never contains the password.

#include <QString>
#include <stdexcept>

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &message);
    QString message() const { return m_message; }

    // The text an error box shows for any failure: the database layer's
    // message, or the exception's own text.
    static QString textOf(const std::exception &error);

private:
    QString m_message;
};
