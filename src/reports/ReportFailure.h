#pragma once
// A failure while drawing a report: the message names the list row being
// drawn and the reason, so the operator knows which measurement to look at.

#include "evaluation/ListRow.h"

#include <QString>
#include <stdexcept>

class ReportFailure : public std::runtime_error {
public:
    explicit ReportFailure(const QString &reason) : std::runtime_error(reason.toStdString()), m_reason(reason) {}
    QString reason() const { return m_reason; }

    // "Zeile <n> (<caption> <first sub-item>): <reason>", n counting from 1.
    static QString rowMessage(int index, const ListRow &row, const QString &reason);
    // The reason of any exception.
    static QString reasonOf(const std::exception &e);

private:
    QString m_reason;
};
