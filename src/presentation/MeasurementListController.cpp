/*
 * Drives the measurement lists from the two data cursors. The athlete cursor's hook re-queries the
 * measurement cursor for the current athlete and mode, builds that mode's list while rows are
 * read, and hands the rows to the ListStore and the panel state to the observer. The measurement
 * cursor's hook evaluates the current stored row into the shared MeasurementState and refreshes
 * the caption, the frequency samples and the jump list. Hooks are detached around re-opens and
 * cursor moves, and a state already evaluated by a build is passed on, so each row is evaluated
 * only once.
 */
#include "presentation/MeasurementListController.h"

#include "presentation/MeasurementListBuild.h"

#include "acquisition/MeasurementState.h"
#include "evaluation/Evaluator.h"
#include "evaluation/JumpList.h"
#include "evaluation/ListBuild.h"
#include "evaluation/MeasurementLists.h"
#include "evaluation/WirbeloEvaluation.h"
#include "presentation/ListStore.h"
#include "presentation/MeasurementListsObserver.h"
#include "presentation/ModeTable.h"
#include "settings/AppSettings.h"
#include "storage/CursorHook.h"
#include "storage/MeasurementQueryText.h"
#include "storage/StoredRows.h"
#include "storage/TDataModule1.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
// The marker of a multiple-jump row of the NTG list: its value cells show "...".
bool isSeriesRow(const ListRow &row)
{
    // Sub-item 3 is table column 4; value() yields an empty string for a shorter row, so a row
    // with fewer than four sub-items is never a series row.
    return row.subItems.value(3) == QStringLiteral("...");
}

// The views show the measurement that is current after the build; its list
// row is marked, so the operator reads the results beside the right row.
void selectCurrentRow(ListBuildResult &built, const std::vector<StoredMeasurement> &rows)
{
    // A selection the build already made is kept, and nothing is done when no row is current or
    // its index lies outside rows (currentIndex 2 with two rows returns here).
    if (built.selectedRow >= 0 || built.currentIndex < 0 || built.currentIndex >= int(rows.size()))
        return;
    const long long current = rows[std::size_t(built.currentIndex)].ID;
    // The current row is matched by its stored ID; if no list row carries that ID, selectedRow
    // stays negative.
    const auto found = std::find(built.ids.begin(), built.ids.end(), current);
    if (found != built.ids.end())
        built.selectedRow = int(found - built.ids.begin());
}
} // namespace

MeasurementListController::MeasurementListController(TDataModule1 &data, const AppSettings &settings,
                                                     MeasurementState &state, ListStore &store,
                                                     MeasurementListsObserver &observer, const QLocale &locale)
    : m_data(data), m_settings(settings), m_state(state), m_store(store), m_observer(observer), m_locale(locale)
{
    // Both lambdas capture this, so the cursors call back into this object for as long as the
    // hooks stay installed.
    m_data.Query1.AfterScroll.install([this] { Query1AfterScroll(); });
    m_data.Query2.AfterScroll.install([this] { Query2AfterScroll(); });
}

StoredMeasurement MeasurementListController::storedMeasurement(const DataCursor &cursor, int row)
{
    return StoredRows::read(cursor, row);
}

std::vector<StoredMeasurement> MeasurementListController::allRows(const DataCursor &cursor,
                                                                  std::vector<qint64> *readMilliseconds)
{
    return StoredRows::readAll(cursor, readMilliseconds);
}

long long MeasurementListController::currentAthleteId() const
{
    const DataCursor &q1 = m_data.Query1;
    // A closed cursor, or one not positioned on a record, yields 0 as the id of no athlete.
    if (!q1.Active() || q1.RecNo() < 0)
        return 0;
    return q1.FieldByName(QStringLiteral("ID")).value().toLongLong();
}

QString MeasurementListController::captionFor(const DataCursor &query2, Mode mode) const
{
    if (!knownMode(modeNumber(mode)))
        return QString();
    // Wirbelo shows the stored date and time plus the duration text; every other known mode takes
    // its fixed caption from the mode table.
    if (mode == Mode::Wirbelo) {
        const int row = query2.RecNo();
        const QDateTime datum = query2.valueAt(row, QStringLiteral("DATUM")).AsDateTime();
        const QString dauer = query2.valueAt(row, QStringLiteral("Dauer")).AsString();
        return MeasurementLists(m_settings, m_locale).dateTimeText(datum)
               + QCoreApplication::translate("MeasurementListController", "   (Dauer: %1)").arg(dauer);
    }
    return ModeTable::listCaption(mode);
}

void MeasurementListController::showCurrentRow(Mode mode, const MeasurementState *evaluated)
{
    const DataCursor &q2 = m_data.Query2;
    // A current row needs an open cursor, at least one record and a valid position; the export
    // command needs only the first two.
    const bool hasRow = q2.Active() && q2.RecordCount() > 0 && q2.RecNo() >= 0;
    m_observer.setExportEnabled(q2.Active() && q2.RecordCount() > 0);
    m_observer.setCaption(hasRow ? captionFor(q2, mode) : QString());
    m_observer.clearContactCounter();
    // While a measurement records, only the caption, the export command and the contact counter
    // change; the shared state, the lists and the evaluation views are left alone.
    if (!m_observer.storedRowsMayBeShown())
        return;
    std::optional<StoredMeasurement> row;
    if (!hasRow) {
        // With no current row the shared state is reset, and showEvaluation below receives a null
        // row.
        m_state.clear();
    } else {
        row = storedMeasurement(q2, q2.RecNo());
        // A state evaluated during the list build is copied, so the row is not evaluated a second
        // time.
        if (evaluated)
            m_state = *evaluated;
        else
            Evaluator(m_settings, m_log).ShowAuswertung(*row, mode, m_state);
        if (m_onEvaluated)
            m_onEvaluated();
    }
    // The views of the current measurement: the frequency samples (mode 1)
    // and the jump list of a jump measurement.
    if (row && mode == Mode::Wirbelo) {
        std::vector<ListRow> samples;
        samples.reserve(m_state.SampleRows.size());
        for (const SampleRow &s : m_state.SampleRows) {
            const QStringList texts = WirbeloEvaluation::sampleRowTexts(s, m_locale);
            // The first text becomes the caption and the rest the sub-items, matching the table
            // layout where column 0 is the caption.
            samples.push_back(ListRow{texts.value(0), texts.mid(1)});
        }
        m_store.setRows(ListKind::Frequency, std::move(samples));
    } else if (!row) {
        // Without a row the frequency list is emptied; a row of another mode leaves it as it was.
        m_store.clear(ListKind::Frequency);
    }
    // The jump list is rebuilt from the state even when there is no row, in which case it comes
    // from the reset state.
    if (ModeTable::row(mode).showsJumpDetails)
        m_store.setJumpList(JumpList::build(m_state, mode, m_settings, m_locale));
    m_observer.showEvaluation(row ? &*row : nullptr, m_state);
}

void MeasurementListController::Query2AfterScroll()
{
    showCurrentRow(m_observer.currentMode(), nullptr);
}

ListBuildResult MeasurementListController::build(ListKind list, const std::vector<StoredMeasurement> &rows,
                                                 Mode mode, const std::vector<qint64> &readMilliseconds) const
{
    // Each build gets fresh list builders that write to the current timing log.
    MeasurementLists lists(m_settings, m_locale);
    lists.setZeitprotokoll(m_log);
    return buildMeasurementList(lists, list, rows, mode, readMilliseconds);
}

void MeasurementListController::show(ListKind list, ListBuildResult &built)
{
    // The rows, ids and trend are moved out of built; showDetails, currentIndex and state stay
    // readable afterwards.
    m_store.setRows(list, std::move(built.rows), std::move(built.ids), built.selectedRow, std::move(built.trend));
    if (list == ListKind::Ntg)
        m_observer.showJumpDetails(built.showDetails);
}

void MeasurementListController::Query1AfterScroll()
{
    DataCursor &q1 = m_data.Query1;
    DataCursor &q2 = m_data.Query2;
    // Nothing happens until the measurement cursor has been opened.
    if (!q2.Active())
        return;
    const Mode mode = m_observer.currentMode();
    const bool known = knownMode(modeNumber(mode)).has_value();
    const ModeRow &modeRow = ModeTable::row(mode);
    const bool haveAthletes = q1.Active() && q1.RecordCount() > 0;
    m_observer.setAthleteCommandsEnabled(haveAthletes);
    // Without athletes the result panels are hidden and the start button disabled, and the method
    // returns before the re-query, so the measurement cursor and the stored lists keep their
    // contents.
    if (!haveAthletes) {
        ModePanels panels;
        panels.ntgPanel = false;
        panels.wirbeloPages = false;
        panels.sidewaysPanel = false;
        panels.timePanel = mode == Mode::Wirbelo;
        m_observer.setPanels(panels);
        m_observer.setStartEnabled(false);
        m_observer.showRemainingExerciseTime();
        m_observer.setCaption(QString());
        return;
    }
    m_observer.setStartEnabled(true);

    // The opening's row event and the list walk are folded into one pass:
    // each row is evaluated once by the list builder, and the row that is
    // current at the end is shown once.
    const bool rowHandlerAttached = q2.AfterScroll.isAttached();
    // Detaching keeps Close, Open and the final move from running Query2AfterScroll; whether a
    // hook was attached on entry decides at the end whether a row is shown.
    DetachedHook<CursorHook<>> quiet(q2.AfterScroll);
    q2.Close();
    // The text is set while the cursor is closed, for the current athlete (0 when none) and the
    // mode's number.
    q2.SQL.setLines(MeasurementQueryText::listVariant(currentAthleteId(), modeNumber(mode)));

    // The mode's list is built while its rows are read: other threads
    // evaluate the rows already read while the cursor reads the next ones.
    // The Wirbelo list is rebuilt even without rows (it is never emptied otherwise).
    std::optional<ListKind> list;
    // Wirbelo always gets a list, another known mode the list from the mode table, and an unknown
    // mode none, in which case Open gets no reader.
    if (mode == Mode::Wirbelo)
        list = ListKind::Wirbelo;
    else if (known)
        list = modeRow.list;
    MeasurementLists lists(m_settings, m_locale);
    lists.setZeitprotokoll(m_log);
    std::optional<ListBuild> building;
    if (list)
        building.emplace(lists, measurementListKind(*list), mode);
    // The reader is only passed to Open when a build exists, so building is never empty when rows
    // arrive.
    StoredRowReader reader([&](StoredMeasurement row, qint64 readMilliseconds) {
        building->add(std::move(row), readMilliseconds);
    });
    q2.Open(building ? &reader : nullptr);

    std::optional<ListBuildResult> built;
    std::vector<StoredMeasurement> cursorRows;
    const std::vector<StoredMeasurement> *read = &cursorRows;
    // When the reader could not take the rows apart, the partial build is dropped, and all rows
    // are read again from the cursor and built afresh.
    if (building && reader.readable()) {
        built = building->finish();
        read = &building->rows();
    } else {
        // Rows the reader could not take apart are read from the cursor, which names what is missing.
        building.reset();
        std::vector<qint64> readMilliseconds;
        cursorRows = allRows(q2, &readMilliseconds);
        if (list)
            built = build(*list, cursorRows, mode, readMilliseconds);
    }
    // The rows the build kept, or the cursor rows, whichever path ran; both live until the method
    // ends.
    const std::vector<StoredMeasurement> &rows = *read;
    // The Wirbelo list is shown even with no rows, so an empty result replaces the old list.
    if (mode == Mode::Wirbelo) {
        selectCurrentRow(*built, rows);
        show(ListKind::Wirbelo, *built);
    }

    // Without rows, the other three measurement lists are emptied, all result panels are hidden
    // and the time display is reset.
    if (rows.empty()) {
        m_store.clear(ListKind::Ntg);
        m_store.clear(ListKind::Sideways);
        m_store.clear(ListKind::Cmj);
        ModePanels panels;
        panels.wirbeloPages = false;
        panels.ntgPanel = false;
        panels.sidewaysPanel = false;
        panels.cmjPanel = false;
        panels.timePanel = known && modeRow.showsTimePanel;
        m_observer.setPanels(panels);
        m_observer.setTimeDisplay(QStringLiteral("00:00"));
    } else if (known) {
        ModePanels panels;
        panels.captionLine = true;
        panels.timePanel = panels.contactCounter = modeRow.showsTimePanel;
        panels.wirbeloPages = modeRow.panel == ResultPanel::WirbeloPages;
        // The pages are enabled only when they are shown; otherwise their enabled state is left as
        // it is.
        if (*panels.wirbeloPages)
            panels.wirbeloPagesEnabled = true;
        panels.ntgPanel = modeRow.panel == ResultPanel::Ntg;
        panels.sidewaysPanel = modeRow.panel == ResultPanel::Sideways;
        panels.cmjPanel = modeRow.panel == ResultPanel::Cmj;
        if (modeRow.panel == ResultPanel::Ntg)
            panels.hoppingAverages = modeRow.showsHoppingAverages;
        m_observer.setPanels(panels);
        // The Wirbelo list was already shown above; since the mode is known, built exists here.
        if (modeRow.list != ListKind::Wirbelo) {
            selectCurrentRow(*built, rows);
            show(modeRow.list, *built);
        }
    }

    // If no row hook was attached on entry, the cursor is neither moved nor shown.
    if (!rowHandlerAttached)
        return;
    // The move happens while the hook is still detached; then the row is shown once, with the
    // built state, or evaluated afresh when the build made no row current.
    if (built && built->currentIndex >= 0)
        q2.setRecNo(built->currentIndex);
    showCurrentRow(mode, built && built->currentIndex >= 0 ? &built->state : nullptr);
}

void MeasurementListController::ClearQuery2()
{
    DataCursor &q2 = m_data.Query2;
    // The hook stays attached, so Open runs Query2AfterScroll.
    q2.Close();
    q2.SQL.setLines(MeasurementQueryText::resetVariant(currentAthleteId(), modeNumber(m_observer.currentMode())));
    q2.Open();
}

void MeasurementListController::ReOpenQuery2()
{
    DataCursor &q2 = m_data.Query2;
    // Unlike ClearQuery2, the cursor is not closed before the text is set.
    q2.SQL.setLines(MeasurementQueryText::reopenVariant(currentAthleteId(), modeNumber(m_observer.currentMode())));
    q2.Open();
}

void MeasurementListController::refillCurrentList()
{
    DataCursor &q2 = m_data.Query2;
    const Mode mode = m_observer.currentMode();
    // Wirbelo and a closed cursor are skipped.
    if (mode == Mode::Wirbelo || !q2.Active())
        return;
    const ListKind list = ModeTable::row(mode).list;
    ListBuildResult built = build(list, allRows(q2), mode);
    show(list, built);
    // Selecting the first list row makes its measurement current and shows it.
    if (built.selectedRow < 0 || built.currentIndex < 0)
        return;
    {
        DetachedHook<CursorHook<>> quiet(q2.AfterScroll);
        q2.setRecNo(built.currentIndex);
    }
    showCurrentRow(mode, &built.state);
}

bool MeasurementListController::locate(long long id)
{
    // ID 0 marks a row without a stored measurement and is never located, nor is anything on a
    // closed cursor.
    return id != 0 && m_data.Query2.Active() && m_data.Query2.Locate(QStringLiteral("ID"), id);
}

void MeasurementListController::selectRow(ListKind list, int row)
{
    // The selection is stored even for an out-of-range row or while a measurement records; only
    // the cursor move is skipped then.
    m_store.setSelectedRow(list, row);
    const ListTable &table = m_store.table(list);
    if (row < 0 || row >= int(table.rows.size()) || !m_observer.storedRowsMayBeShown())
        return;
    const long long id = m_store.idAt(list, row);
    switch (list) {
    case ListKind::Ntg: {
        const bool series = isSeriesRow(table.rows[std::size_t(row)]);
        // locate runs with the row hook attached, so Query2AfterScroll shows the found row; the
        // jump details follow only a successful move.
        if (locate(id))
            m_observer.showJumpDetails(series);
        break;
    }
    case ListKind::Cmj: {
        // Locate without evaluating the rows on the way, then show the one found.
        bool found = false;
        {
            DataCursor &q2 = m_data.Query2;
            // Detached only inside this block, so the single Query2AfterScroll call below is the
            // only evaluation.
            const DetachedHook<CursorHook<>> scroll(q2.AfterScroll);
            found = locate(id);
        }
        if (found)
            Query2AfterScroll();
        break;
    }
    default:
        // The row hook stays attached, so a successful move shows the row.
        locate(id);
        break;
    }
}
