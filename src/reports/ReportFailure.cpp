/*
 * Builds the texts of report failures: a message naming the row being drawn, and the reason taken
 * from any exception.
 */
#include "reports/ReportFailure.h"

#include <QCoreApplication>

QString ReportFailure::rowMessage(int index, const ListRow &row, const QString &reason)
{
    QString what = row.caption.trimmed();
    // Trimmed again so an empty caption leaves no leading space: caption "" and sub-item " 12:00"
    // give "12:00".
    if (!row.subItems.isEmpty())
        what = (what + QLatin1Char(' ') + row.subItems.first().trimmed()).trimmed();
    return QCoreApplication::translate("ReportFailure", "Fehler beim Drucken der Zeile %1 (%2): %3")
        .arg(index + 1)
        .arg(what, reason);
}

QString ReportFailure::reasonOf(const std::exception &e)
{
    if (const auto *f = dynamic_cast<const ReportFailure *>(&e))
        return f->reason();
    return QString::fromLocal8Bit(e.what());
}
