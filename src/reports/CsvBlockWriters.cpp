#include "reports/CsvBlockWriters.h"

#include <QCoreApplication>

namespace CsvBlockWriters {
namespace {

const QString Dots = QStringLiteral("...");

// An empty first field, then the captions of the first count columns.
QStringList header(const ListTable &list, qsizetype count)
{
    QStringList fields{QString()};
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
    MyList.addLine(header(list, list.columns.size() - 1));
    for (const ListRow &row : list.rows)
        MyList.addLine(wholeRow(row));
}

} // namespace

void athleteLine(CsvWriter &MyList, const CsvAthlete &athlete)
{
    MyList.addLine({QString(), athlete.name, athlete.vorname, athlete.geb});
}

void AddWirbDataToCSV(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &ListView4)
{
    athleteLine(MyList, athlete);
    MyList.addLine(header(ListView4, ListView4.columns.size()));
    for (const ListRow &row : ListView4.rows)
        MyList.addLine(wholeRow(row));
}

void AddSeitwaertsDataToCSV(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &ListView5)
{
    listWithoutIdHeader(MyList, athlete, ListView5);
}

void AddCMJDataToCSV(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &CMJListView)
{
    listWithoutIdHeader(MyList, athlete, CMJListView);
}

void AddCSVTitel(CsvWriter &MyList, const ListTable &ListView2)
{
    MyList.addLine(header(ListView2, ListView2.columns.size() - 1));
}

void AddCSVDetailedTitel(CsvWriter &MyList, const ListTable &ListView3)
{
    MyList.addLine(QStringList{QString()} + header(ListView3, ListView3.columns.size()));
}

void AddNTGDataToCSV(CsvWriter &MyList, const CsvAthlete &athlete, const ListTable &ListView2,
                     const JumpListOf &jumpListOf, int currentMode)
{
    athleteLine(MyList, athlete);
    AddCSVTitel(MyList, ListView2);
    // Sub-items up to "Notiz": the list's columns but the caption and the hidden id.
    const qsizetype shownSubItems = ListView2.columns.size() - 2;
    for (size_t r = 0; r < ListView2.rows.size(); ++r) {
        const ListRow &row = ListView2.rows[r];
        const QStringList &s = row.subItems;
        if (s.value(2) != Dots) {
            MyList.addLine(QStringList{QString(), row.caption} + s.mid(0, shownSubItems));
            continue;
        }
        MyList.addLine({QString(), row.caption, s.value(0), s.value(1), QString(), QString(), QString(), QString(),
                        QString(), QString(), s.value(8)});
        const ListTable jumps = jumpListOf(int(r));
        AddCSVDetailedTitel(MyList, jumps);
        for (const ListRow &jump : jumps.rows)
            MyList.addLine(QStringList{QString(), QString(), jump.caption} + jump.subItems);
        if (currentMode == 6)
            MyList.addLine({QCoreApplication::translate("CsvBlockWriters", "Auswertung")});
        AddCSVTitel(MyList, ListView2);
        MyList.addEmptyLine();
    }
}

} // namespace CsvBlockWriters
