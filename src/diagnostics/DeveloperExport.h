#pragma once
// The developer export of the raw data viewer: "listView2.txt" with the
// support phase list as shown, and "alle.txt" with the step periods of the
// last measurement. Both go into one folder, in the Windows ANSI code page
// (Windows-1252) with CR LF line ends, replacing files of the same name.

#include "acquisition/PhaseRecords.h"
#include "evaluation/ListRow.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <vector>

namespace DeveloperExport {

// File contents.
QByteArray listView2Text(const std::vector<ListRow> &supportRows);
QByteArray alleText(const std::vector<Hoch_> &stepPeriods, const QLocale &locale);

// Writes both files into folder. On failure the message says which file and
// why, and answers false; a file already replaced stays written.
bool write(const QString &folder, const std::vector<ListRow> &supportRows, const std::vector<Hoch_> &stepPeriods,
           const QLocale &locale, QString *errorMessage);

} // namespace DeveloperExport
