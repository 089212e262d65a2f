#pragma once
// One field of a semicolon-separated export line.
//
// A field is written as it is, except when it holds the separator, a double
// quote or a line break: then it is enclosed in double quotes with inner
// quotes doubled, so a note such as "links; rechts" stays one field when a
// spreadsheet reads the file back. Every other field keeps its exact text.

#include <QString>
#include <QStringList>

namespace CsvField {

constexpr QChar Separator = QLatin1Char(';');

// The field as it goes into the line.
QString text(const QString &field);
// The fields joined by the separator (no fields: an empty line).
QString line(const QStringList &fields);

} // namespace CsvField
