#pragma once
// The texts of the raw data viewer's lists, row by row, made from the
// per-measurement state as it stands. Numbers use the locale's decimal
// separator.

#include "acquisition/PhaseRecords.h"
#include "device/TimerRecord.h"
#include "evaluation/ListRow.h"

#include <QColor>
#include <QLocale>
#include <QStringList>
#include <vector>

namespace RawDataLists {

// Column captions of the record list, the two channel lists, the merged
// contact list, the phase lists and the sideways lists.
QStringList recordColumns();
QStringList channelColumns(int channel); // 1 or 2: the two differ in one caption
QStringList allContactColumns();
QStringList phaseColumns();
QStringList sidewaysColumns();

// Overall tick count of a record (the overflow weighs 65535) and its time in s.
quint32 overall(const _Timer &r);
double time(const _Timer &r);

// The record list: caption = 0-based index, the seven fields, Overall, Time.
std::vector<ListRow> recordRows(const std::vector<_Timer> &records, const QLocale &locale);
// Background of a record row: by its "Int_" cell.
QColor recordRowColour(const ListRow &row);

// The channel lists: contact i and lift i share row i; extra lifts get rows
// with empty contact cells.
std::vector<ListRow> channelRows(const std::vector<Runter_> &contacts, const std::vector<Hoch_> &lifts,
                                 const QLocale &locale);
// The support phases.
std::vector<ListRow> supportRows(const std::vector<Hoch_> &phases, const QLocale &locale);
// The merged contacts of both channels.
std::vector<ListRow> allContactRows(const std::vector<Runter_Ex> &contacts, const QLocale &locale);
// The sideways lists (one per mat): every entry of a mat list but the last.
std::vector<ListRow> sidewaysRows(const std::vector<SprungData> &entries, const QLocale &locale);

} // namespace RawDataLists
