/*
 * Turns list tables, already holding the texts as shown, into CSV lines through
 * CsvWriter::addLine, always with an empty first field. The Wirbelo, Sideways and CMJ writers
 * write the athlete line, a header and every row. The NTG writer writes single jumps as one line
 * and opens every multiple-jump row, recognised by "..." in its third sub-item. It fetches that
 * row's jump list through the caller's JumpListOf by row index and writes it under the summary
 * line.
 */
#include "reports/CsvBlockWriters.h"

#include <QCoreApplication>

namespace CsvBlockWriters {
namespace {

// A sub-item holding this text marks a multiple-jump row of the NTG list.
const QString Dots = QStringLiteral("...");

// An empty first field, then the captions of the first count columns.
QStringList header(const ListTable &list, qsizetype count)
{
    QStringList fields{QString()};
    // The loop stops at the table's column count, and a count of zero or less gives only the empty
    // first field.
    for (qsizetype c = 0; c < count && c < list.columns.size(); ++c)
        fields.append(list.columns.at(c).caption);
    return fields;
}

// An empty first field, the caption, every sub-item.
QStringList wholeRow(const ListRow &row)
{
    return QStringList{QString(), row.caption} + row.subItems;
}

// Header of all columns but the last, then every row complete.
void listWithoutIdHeader(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &list)
{
    athleteLine(MyList, athlete);
    // The header drops the last column's caption, but each row is written with all its sub-items,
    // so the final field has no caption above it.
    MyList.addLine(header(list, list.columns.size() - 1));
    for (const ListRow &row : list.rows)
        MyList.addLine(wholeRow(row));
}

} // namespace

void athleteLine(CsvWriter &MyList, const CsvAthlete &athlete)
{
    MyList.addLine({QString(), athlete.name, athlete.vorname, athlete.geb});
}

void AddWirbDataToCSV(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &measurements)
{
    athleteLine(MyList, athlete);
    MyList.addLine(header(measurements, measurements.columns.size()));
    for (const ListRow &row : measurements.rows)
        MyList.addLine(wholeRow(row));
}

void AddSeitwaertsDataToCSV(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &measurements)
{
    listWithoutIdHeader(MyList, athlete, measurements);
}

void AddCMJDataToCSV(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &measurements)
{
    listWithoutIdHeader(MyList, athlete, measurements);
}

void AddCSVTitel(CsvWriter &MyList, const ListTable &measurements)
{
    MyList.addLine(header(measurements, measurements.columns.size() - 1));
}

void AddCSVDetailedTitel(CsvWriter &MyList, const ListTable &jumpList)
{
    MyList.addLine(QStringList{QString()} + header(jumpList, jumpList.columns.size()));
}

void AddNTGDataToCSV(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &measurements,
                     const JumpListOf &jumpListOf, int currentMode)
{
    athleteLine(MyList, athlete);
    AddCSVTitel(MyList, measurements);
    // Sub-items up to "Notiz": the list's columns but the caption and the hidden id.
    const qsizetype shownSubItems = measurements.columns.size() - 2;
    for (size_t r = 0; r < measurements.rows.size(); ++r) {
        const ListRow &row = measurements.rows[r];
        const QStringList &s = row.subItems;
        // QStringList::value gives an empty string for a missing index, so a row with fewer than
        // three sub-items is written as a single jump.
        if (s.value(2) != Dots) {
            MyList.addLine(QStringList{QString(), row.caption} + s.mid(0, shownSubItems));
            continue;
        }
        // The summary keeps sub-items 0, 1 and 8 and blanks the six between them.
        MyList.addLine({QString(), row.caption, s.value(0), s.value(1), QString(), QString(), QString(), QString(),
                        QString(), QString(), s.value(8)});
        // r is the row's index in the measurement list, which is the index the callback expects.
        const ListTable jumps = jumpListOf(int(r));
        AddCSVDetailedTitel(MyList, jumps);
        for (const ListRow &jump : jumps.rows)
            MyList.addLine(QStringList{QString(), QString(), jump.caption} + jump.subItems);
        if (currentMode == 6)
            MyList.addLine({QCoreApplication::translate("CsvBlockWriters", "Auswertung")});
        // After each series the NTG header is repeated and an empty line follows, so following
        // single jumps again sit under their captions.
        AddCSVTitel(MyList, measurements);
        MyList.addEmptyLine();
    }
}

} // namespace CsvBlockWriters
