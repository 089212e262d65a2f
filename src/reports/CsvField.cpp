/*
 * Quotes a field only when it holds the separator, a quote or a line break, and joins fields with
 * ';'.
 */
#include "reports/CsvField.h"

namespace CsvField {

QString text(const QString &field)
{
    const bool needsQuotes = field.contains(Separator) || field.contains(QLatin1Char('"'))
                             || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return field;
    QString inner = field;
    // Inner quotes are doubled, e.g. a"b;c becomes "a""b;c".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString line(const QStringList &fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString &f : fields)
        written.append(text(f));
    return written.join(Separator);
}

} // namespace CsvField
