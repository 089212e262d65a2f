/*
 * Exports CSV from the athlete list. Each block reads one athlete from Query1 by row, loads that
 * athlete's measurements through a separate "ExportQuery" cursor, and builds the list with
 * ExportListTables. The list's kind then selects the block writer. lines checks the mode and picks
 * one athlete or all of them; ExportIt turns a DatabaseError into Failed and writes the file.
 * m_lastSeriesId is reset for each block and set by every jump-list request, so it is only
 * meaningful after a full call.
 */
#include "reports/CsvExport.h"

#include "reports/CsvBlockWriters.h"
#include "reports/ExportListTables.h"
#include "settings/AppSettings.h"
#include "storage/DatabaseError.h"
#include "presentation/MeasurementListController.h"
#include "storage/MeasurementQueryText.h"
#include "storage/TDataModule1.h"

#include <algorithm>

CsvExport::CsvExport(TDataModule1 &data, const AppSettings &settings, const QLocale &locale)
    : m_data(data), m_settings(settings), m_locale(locale)
{
}

void CsvExport::addBlock(CsvWriter &MyList, int athleteRow, int currentMode)
{
    // athleteRow -1: no athlete (an empty athlete list) gives the line ";;;".
    CsvAthlete athlete;
    // Stays 0 when there is no athlete; it is read only when athleteRow is valid.
    long long athleteId = 0;
    const DataCursor &q1 = m_data.Query1;
    if (athleteRow >= 0) {
        athleteId = q1.valueAt(athleteRow, QStringLiteral("ID")).value().toLongLong();
        athlete.name = q1.valueAt(athleteRow, QStringLiteral("NAME")).AsString();
        athlete.vorname = q1.valueAt(athleteRow, QStringLiteral("VORNAME")).AsString();
        const FieldValue geb = q1.valueAt(athleteRow, QStringLiteral("GEB"));
        // A null GEB leaves the date of birth empty rather than formatting an invalid date.
        if (!geb.IsNull())
            athlete.geb = m_locale.toString(geb.AsDate(), QLocale::ShortFormat);
    }

    std::vector<StoredMeasurement> rows;
    if (athleteRow >= 0) {
        // The local cursor reads the measurements without moving Query2.
        DataCursor units(m_data, QStringLiteral("ExportQuery"));
        units.SQL.setLines(MeasurementQueryText::listVariant(athleteId, currentMode));
        units.Open();
        rows = MeasurementListController::allRows(units);
    }
    // With no athlete, rows is empty and the list carries only its columns, so the writer emits
    // the athlete line and header without data.
    const ListTable list = ExportListTables::measurementList(currentMode, rows, m_settings, m_locale);

    m_lastSeriesId = 0;
    switch (list.kind) {
    case ListKind::Wirbelo:
        CsvBlockWriters::AddWirbDataToCSV(MyList, athlete, list);
        break;
    case ListKind::Sideways:
        CsvBlockWriters::AddSeitwaertsDataToCSV(MyList, athlete, list);
        break;
    case ListKind::Cmj:
        CsvBlockWriters::AddCMJDataToCSV(MyList, athlete, list);
        break;
    // The default case covers the NTG list kind and any other kind not listed above.
    default: {
        // The lambda captures list and rows by reference; it is only called inside
        // AddNTGDataToCSV, while both still exist.
        const auto jumpListOf = [&](int ntgRow) {
            const long long id = list.ids.at(std::size_t(ntgRow));
            // Every call overwrites the ID, so after the block it holds the last multiple-jump row
            // that was requested.
            m_lastSeriesId = id;
            const auto it = std::find_if(rows.begin(), rows.end(), [id](const StoredMeasurement &m) { return m.ID == id; });
            // If no stored measurement has the ID, the jump list is built from a
            // default-constructed StoredMeasurement.
            if (it == rows.end())
                return ExportListTables::jumpList(StoredMeasurement{}, currentMode, m_settings, m_locale);
            return ExportListTables::jumpList(*it, currentMode, m_settings, m_locale);
        };
        CsvBlockWriters::AddNTGDataToCSV(MyList, athlete, list, jumpListOf, currentMode);
        break;
    }
    }
}

std::optional<CsvWriter> CsvExport::lines(int What, int currentMode)
{
    // Modes outside 1..6 give nullopt, which ExportIt reports as NothingToWrite.
    if (currentMode < 1 || currentMode > 6)
        return std::nullopt;
    CsvWriter MyList;
    const DataCursor &q1 = m_data.Query1;
    // An inactive cursor and an empty one both count as no athletes.
    const bool haveAthletes = q1.Active() && q1.RecordCount() > 0;
    if (What == CurrentAthlete) {
        addBlock(MyList, haveAthletes ? q1.RecNo() : -1, currentMode);
        return MyList;
    }
    // Every athlete of the list in its order, each block followed by an
    // empty line; an empty list still gives one (empty) block.
    const int count = haveAthletes ? q1.RecordCount() : 0;
    // max(count, 1) writes one empty block when there are no athletes: count 0 runs once with row
    // -1, giving ";;;" and an empty line.
    for (int row = 0; row < std::max(count, 1); ++row) {
        addBlock(MyList, row < count ? row : -1, currentMode);
        MyList.addEmptyLine();
    }
    return MyList;
}

CsvExport::Result CsvExport::ExportIt(int What, int currentMode, const QString &fileName)
{
    // Cleared first so that error() describes only this call.
    m_error.clear();
    std::optional<CsvWriter> MyList;
    try {
        MyList = lines(What, currentMode);
    } catch (const DatabaseError &e) {
        m_error = e.message();
        return Result::Failed;
    }
    if (!MyList)
        return Result::NothingToWrite;
    // writeTo fills m_error itself when it returns false.
    return MyList->writeTo(fileName, &m_error) ? Result::Written : Result::Failed;
}
