#pragma once
// The per-mode block writers of the CSV export: each appends one athlete's
// block to the line list, from the lists as data (the texts as shown).
//
// Every data line begins with the separator (its first field is empty); the
// jump lines of the NTG block begin with two.

#include "presentation/ListTable.h"
#include "reports/CsvWriter.h"

#include <QString>
#include <functional>

// The athlete a block starts with, as texts ("Geb" in the short date format,
// empty when unset).
struct CsvAthlete {
    QString name;
    QString vorname;
    QString geb;
};

namespace CsvBlockWriters {

// ";" + name + ";" + first name + ";" + date of birth.
void athleteLine(CsvWriter &MyList, const CsvAthlete &athlete);

// Mode 1: the athlete line, a header of every column (the two hidden
// trailing ones included), every row complete.
void AddWirbDataToCSV(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &measurements);
// Mode 4 and mode 5: the athlete line, a header of every column but the
// hidden id column, every row complete (so with the id as its last field).
void AddSeitwaertsDataToCSV(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &measurements);
void AddCMJDataToCSV(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &measurements);

// The NTG header: every column of the NTG measurement list but its hidden id.
void AddCSVTitel(CsvWriter &MyList, const ListTable &measurements);
// The jump-list header: an empty field, then every column ("inCalc" included).
void AddCSVDetailedTitel(CsvWriter &MyList, const ListTable &jumpList);

// The jump list of one row of the NTG measurement list (a multiple-jump
// measurement), evaluated as selecting that row evaluates it.
using JumpListOf = std::function<ListTable(int ntgRow)>;

// Modes 2, 3 and 6: single jumps as one line each; every multiple-jump
// measurement as a summary line with six empty value fields, the jump
// header, its jumps, "Auswertung" (mode 6), the NTG header again and an
// empty line.
void AddNTGDataToCSV(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &measurements,
                     const JumpListOf &jumpListOf, int currentMode);

} // namespace CsvBlockWriters
