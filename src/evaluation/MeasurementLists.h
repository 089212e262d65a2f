#pragma once
// The four measurement lists of the lower half (Wirbelo, NTG, sideways, CMJ). Each builder takes the rows
// of the measurement query in order (newest first), evaluates every row once
// and returns the list rows, which row is current afterwards and that row's
// evaluated state. ListBuild builds the same lists while their rows are read.

#include "acquisition/MeasurementState.h"
#include "acquisition/Mode.h"
#include "evaluation/DateTimePattern.h"
#include "evaluation/KeyFigures.h"
#include "evaluation/ListRow.h"
#include "evaluation/StoredMeasurement.h"
#include "evaluation/Zeitprotokoll.h"
#include "settings/AppSettings.h"

#include <QLocale>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

struct ListBuildResult {
    std::vector<ListRow> rows;
    // The stored measurement behind each list row (same length as rows).
    std::vector<long long> ids;
    // The date and key figures of each list row (same length as rows), taken
    // from the same evaluation as the row, for the trend over time.
    std::vector<TrendPoint> trend;
    // Index into the input rows of the measurement current after the build
    // (-1 when there are no input rows).
    int currentIndex = -1;
    // The evaluated state of that measurement (reset when there is none).
    MeasurementState state;
    // Index of the selected list row after the build (-1: none selected).
    int selectedRow = -1;
    // NTG list: the selected row is a series ("..."), so its jump list is shown.
    bool showDetails = false;
};

class MeasurementLists {
public:
    // The four lists.
    enum class Kind { Wirbelo, Ntg, Sideways, Cmj };

    MeasurementLists(const AppSettings &settings, const QLocale &locale);

    // The timing log every evaluation of the builders appends to (none by default).
    void setZeitprotokoll(Zeitprotokoll *log) { m_log = log; }

    // The builders evaluate the rows on several threads when there are
    // enough of them; the lists come out the same as from one thread.
    // threads > 0 fixes the number of threads, 0 chooses by the row count
    // (and a build whose rows are still being read uses every core).
    void setThreads(std::size_t threads) { m_threads = threads; }
    // The threads a build of rowCount rows uses; without a count, the
    // threads of a build whose rows are still being read.
    std::size_t threadsFor(std::size_t rowCount) const;
    std::size_t threadsForRowsToCome() const;

    // The list row of an evaluated measurement in a list; none when the
    // measurement has no row there (the numbered lists number their rows
    // when they are put together).
    std::optional<ListRow> listRow(Kind kind, const StoredMeasurement &row, const MeasurementState &s) const;
    // The timing log (none by default).
    Zeitprotokoll *zeitprotokoll() const { return m_log; }
    const AppSettings &settings() const { return m_settings; }

    // Wirbelo list (rows with Nummer 1). The last row stays current. The
    // walk starts the timing log afresh; databaseMilliseconds[i] is the time
    // row i took to read from the database (0 where not given).
    ListBuildResult wirbeloList(const std::vector<StoredMeasurement> &rows, Mode currentMode,
                                const std::vector<qint64> &databaseMilliseconds = {}) const;
    // NTG list (Nummer 2, 3, 6). The first list row is selected and current.
    ListBuildResult ntgList(const std::vector<StoredMeasurement> &rows, Mode currentMode) const;
    // Sideways list (Nummer 4). The first list row is selected and current.
    ListBuildResult sidewaysList(const std::vector<StoredMeasurement> &rows, Mode currentMode) const;
    // CMJ list (Nummer 5). The last row stays current.
    ListBuildResult cmjList(const std::vector<StoredMeasurement> &rows, Mode currentMode) const;

    // Single rows from an evaluated state.
    ListRow wirbeloRow(const StoredMeasurement &row, const MeasurementState &s) const;
    ListRow ntgRow(const StoredMeasurement &row, const MeasurementState &s, int runningNumber) const;
    ListRow sidewaysRow(const StoredMeasurement &row, const MeasurementState &s, int runningNumber) const;
    ListRow cmjRow(const StoredMeasurement &row, const MeasurementState &s, int runningNumber) const;

    // Sub-items 2 to 7 of an NTG row of a single jump (Nummer 2) from its state.
    QStringList ntgSingleJumpValues(const MeasurementState &s) const;

    // Date texts: short date, long time (without a time-zone name), both.
    QString dateText(const QDateTime &d) const;
    QString timeText(const QDateTime &d) const;
    QString dateTimeText(const QDateTime &d) const;

private:
    const AppSettings &m_settings;
    QLocale m_locale;
    Zeitprotokoll *m_log = nullptr;
    std::size_t m_threads = 0;
    QString m_timeFormat; // the long time format without a time-zone name, worked out once
    DateTimePattern m_datePattern; // the short date format, taken apart once
    DateTimePattern m_timePattern; // m_timeFormat, taken apart once

    void appendDate(QString &out, const QDateTime &d) const;
    void appendTime(QString &out, const QDateTime &d) const;
};

// The three means of sideways jumping in milliseconds.
struct SidewaysMeans {
    double links = 0;
    double rechts = 0;
    double flug = 0;
};
SidewaysMeans sidewaysMeans(const MeasurementState &s);
