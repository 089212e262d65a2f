/*
 * Runs the row handlers of Query1 and Query2 and fills the measurement lists without any widget.
 * The constructor installs both handlers. Query1AfterScroll re-queries Query2 for the current
 * athlete and mode, has the mode's list built and filled, and then shows the current row once.
 * showCurrentRow sends the caption, the export state and the evaluation of Query2's current row to
 * the observer, and writes that evaluation into the shared MeasurementState. Query2AfterScroll
 * evaluates the row afresh, while list builds pass in the state their builder already computed, so
 * no row is evaluated twice.
 */
#include "storage/MeasurementListController.h"

#include "acquisition/MeasurementState.h"
#include "evaluation/Evaluator.h"
#include "evaluation/MeasurementLists.h"
#include "settings/AppSettings.h"
#include "storage/CursorHook.h"
#include "storage/MeasurementListsObserver.h"
#include "storage/MeasurementQueryText.h"
#include "storage/TDataModule1.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
// Lookups use the controller's translation context, so the mode captions are translated under
// "MeasurementListController".
QString tr(const char *text)
{
    return QCoreApplication::translate("MeasurementListController", text);
}

std::optional<int> optionalInt(const FieldValue &v)
{
    if (v.IsNull())
        return std::nullopt;
    return v.AsInteger();
}

// A column the cursor lacks and a NULL value both give nullopt, so rows from a query without
// COUNTDOWN or HOPPINGOPT still load.
std::optional<int> optionalField(const DataCursor &cursor, int row, const QString &field)
{
    if (!cursor.HasField(field))
        return std::nullopt;
    return optionalInt(cursor.valueAt(row, field));
}
} // namespace

MeasurementListController::MeasurementListController(TDataModule1 &data, const AppSettings &settings,
                                                     MeasurementState &state,
                                                     MeasurementListsObserver &observer, const QLocale &locale)
    : m_data(data), m_settings(settings), m_state(state), m_observer(observer), m_locale(locale)
{
    // Both hooks capture this, so the controller must stay alive for as long as the cursors can
    // fire them.
    m_data.Query1.AfterScroll.install([this] { Query1AfterScroll(); });
    m_data.Query2.AfterScroll.install([this] { Query2AfterScroll(); });
}

StoredMeasurement MeasurementListController::storedMeasurement(const DataCursor &c, int row)
{
    StoredMeasurement m;
    m.ID = c.valueAt(row, QStringLiteral("ID")).value().toLongLong();
    m.REF_ID = c.valueAt(row, QStringLiteral("REF_ID")).value().toLongLong();
    m.Nummer = c.valueAt(row, QStringLiteral("NUMMER")).AsInteger();
    m.Datum = c.valueAt(row, QStringLiteral("DATUM")).AsDateTime();
    m.Bem = c.valueAt(row, QStringLiteral("BEM")).AsString();
    m.Datenfeld = c.valueAt(row, QStringLiteral("DATENFELD")).AsBlob();
    m.Reserve1 = c.valueAt(row, QStringLiteral("RESERVE1")).AsInteger();
    m.Countdown = optionalField(c, row, QStringLiteral("COUNTDOWN"));
    m.HoppingOpt = optionalField(c, row, QStringLiteral("HOPPINGOPT"));
    return m;
}

std::vector<StoredMeasurement> MeasurementListController::allRows(const DataCursor &cursor,
                                                                  std::vector<qint64> *readMilliseconds)
{
    std::vector<StoredMeasurement> rows;
    // The timer restarts for each row, so each entry in readMilliseconds is that row's read time
    // alone, at the same index as the row.
    rows.reserve(std::size_t(cursor.RecordCount()));
    QElapsedTimer clock;
    for (int r = 0; r < cursor.RecordCount(); ++r) {
        clock.start();
        rows.push_back(storedMeasurement(cursor, r));
        if (readMilliseconds)
            readMilliseconds->push_back(clock.elapsed());
    }
    return rows;
}

long long MeasurementListController::currentAthleteId() const
{
    const DataCursor &q1 = m_data.Query1;
    // An inactive query or no current record gives 0, which the query texts then write in as
    // REF_ID.
    if (!q1.Active() || q1.RecNo() < 0)
        return 0;
    return q1.FieldByName(QStringLiteral("ID")).value().toLongLong();
}

QString MeasurementListController::captionFor(const DataCursor &query2, int mode) const
{
    switch (mode) {
    case 1: {
        // Mode 1 builds its caption from the current row's DATUM and Dauer; other modes use fixed
        // translated titles, and a mode outside 1 to 6 gives an empty caption.
        const int row = query2.RecNo();
        const QDateTime datum = query2.valueAt(row, QStringLiteral("DATUM")).AsDateTime();
        const QString dauer = query2.valueAt(row, QStringLiteral("Dauer")).AsString();
        return MeasurementLists(m_settings, m_locale).dateTimeText(datum) + QStringLiteral("   (Dauer: ")
               + dauer + QLatin1Char(')');
    }
    case 2:
    case 3:
        return tr("NTG - Messung");
    case 4:
        return tr("Seitwärts springen");
    case 5:
        return tr("CMJ");
    case 6:
        return tr("Hopping");
    default:
        return QString();
    }
}

void MeasurementListController::showCurrentRow(int mode, const MeasurementState *evaluated)
{
    const DataCursor &q2 = m_data.Query2;
    // Export needs only rows, while the caption and the evaluation also need a current row.
    const bool hasRow = q2.Active() && q2.RecordCount() > 0 && q2.RecNo() >= 0;
    m_observer.setExportEnabled(q2.Active() && q2.RecordCount() > 0);
    m_observer.setCaption(hasRow ? captionFor(q2, mode) : QString());
    m_observer.clearContactCounter();
    // While the observer forbids showing stored rows, the caption and the export state are still
    // updated, but m_state is left untouched.
    if (!m_observer.storedRowsMayBeShown())
        return;
    if (!hasRow) {
        // Without a row, the shared state is reset and shown with a null row.
        m_state.clear();
        m_observer.showEvaluation(nullptr, m_state);
        return;
    }
    const StoredMeasurement row = storedMeasurement(q2, q2.RecNo());
    // A state the list builder already evaluated is copied instead of being evaluated again.
    if (evaluated)
        m_state = *evaluated;
    else
        Evaluator(m_settings, m_log).ShowAuswertung(row, mode, m_state);
    m_observer.showEvaluation(&row, m_state);
}

void MeasurementListController::Query2AfterScroll()
{
    showCurrentRow(m_observer.currentMode(), nullptr);
}

void MeasurementListController::Query1AfterScroll()
{
    DataCursor &q1 = m_data.Query1;
    DataCursor &q2 = m_data.Query2;
    // While Query2 is closed nothing happens, not even the enabling of the athlete commands.
    if (!q2.Active())
        return;
    const int mode = m_observer.currentMode();
    const bool haveAthletes = q1.Active() && q1.RecordCount() > 0;
    m_observer.setAthleteCommandsEnabled(haveAthletes);
    // With no athletes, the panels are hidden except P1 in mode 1, start is disabled, the
    // remaining exercise time is shown and the caption is cleared; the lists keep what they hold.
    if (!haveAthletes) {
        ModePanels panels;
        panels.NTG = false;
        panels.Bemerkung = false;
        panels.Seitlich = false;
        panels.P1 = mode == 1;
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
    // The hook's attached state is read before detaching. The hook stays off for the rest of this
    // function, so Close, Open and setRecNo run no evaluation.
    DetachedHook<CursorHook<>> quiet(q2.AfterScroll);
    q2.Close();
    q2.SQL.setLines(MeasurementQueryText::listVariant(currentAthleteId(), mode));
    q2.Open();

    std::vector<qint64> readMilliseconds;
    // Every row is read once here; in mode 1 the per-row read times go on to the ListView4
    // builder.
    const std::vector<StoredMeasurement> rows = allRows(q2, &readMilliseconds);
    MeasurementLists lists(m_settings, m_locale);
    lists.setZeitprotokoll(m_log);
    std::optional<ListBuildResult> built;
    if (mode == 1) {
        // Mode 1 fills ListView4 before the empty check, so it is filled even with no rows.
        built = lists.ListView4(rows, mode, readMilliseconds);
        m_observer.fillList(MeasurementListId::ListView4, built->rows, built->selectedRow, false);
    }

    // With no rows, the other three lists are emptied and their panels hidden, and P1 stays
    // visible for modes 1 and 4. built stays empty except in mode 1.
    if (rows.empty()) {
        m_observer.clearList(MeasurementListId::ListView2);
        m_observer.clearList(MeasurementListId::ListView5);
        m_observer.clearList(MeasurementListId::CMJListView);
        ModePanels panels;
        panels.Bemerkung = false;
        panels.NTG = false;
        panels.Seitlich = false;
        panels.CMJ = false;
        panels.P1 = mode == 1 || mode == 4;
        m_observer.setPanels(panels);
        m_observer.setTimeDisplay(QStringLiteral("00:00"));
    } else {
        ModePanels panels;
        // Each mode case shows Label19, and panel fields left unset keep their current state on
        // screen.
        panels.Label19 = true;
        switch (mode) {
        case 1:
            panels.P1 = panels.Label21 = panels.Label23 = true;
            panels.Bemerkung = panels.BemerkungEnabled = true;
            panels.NTG = panels.Seitlich = panels.CMJ = false;
            m_observer.setPanels(panels);
            break;
        case 2:
        case 3:
        // Modes 2, 3 and 6 share ListView2; only mode 6 shows ListView6, and only this list passes
        // the builder's showDetails.
        case 6:
            panels.P1 = panels.Label21 = panels.Label23 = false;
            panels.Bemerkung = false;
            panels.NTG = true;
            panels.Seitlich = panels.CMJ = false;
            panels.ListView6 = mode == 6;
            m_observer.setPanels(panels);
            built = lists.ListView2(rows, mode);
            m_observer.fillList(MeasurementListId::ListView2, built->rows, built->selectedRow, built->showDetails);
            break;
        case 4:
            panels.P1 = panels.Label21 = panels.Label23 = true;
            panels.Bemerkung = panels.NTG = panels.CMJ = false;
            panels.Seitlich = true;
            m_observer.setPanels(panels);
            built = lists.ListView5(rows, mode);
            m_observer.fillList(MeasurementListId::ListView5, built->rows, built->selectedRow, false);
            break;
        case 5:
            panels.P1 = panels.Label21 = panels.Label23 = false;
            panels.Bemerkung = panels.NTG = panels.Seitlich = false;
            panels.CMJ = true;
            m_observer.setPanels(panels);
            built = lists.CMJListView(rows, mode);
            m_observer.fillList(MeasurementListId::CMJListView, built->rows, built->selectedRow, false);
            break;
        // Any other mode fills no list and sets no panels.
        default:
            break;
        }
    }

    // When the hook was not attached on entry, the rows are listed but no row is made current or
    // shown.
    if (!rowHandlerAttached)
        return;
    // When the builder names an index, that row becomes current and its prepared state is shown.
    // Otherwise the row that Open left current is evaluated afresh; with no rows, showCurrentRow
    // finds no row and shows the reset state.
    if (built && built->currentIndex >= 0)
        q2.setRecNo(built->currentIndex);
    showCurrentRow(mode, built && built->currentIndex >= 0 ? &built->state : nullptr);
}

void MeasurementListController::ClearQuery2()
{
    DataCursor &q2 = m_data.Query2;
    q2.Close();
    // Unlike Query1AfterScroll, the hook stays attached, so the opening runs Query2AfterScroll;
    // this variant has no ordering.
    q2.SQL.setLines(MeasurementQueryText::resetVariant(currentAthleteId(), m_observer.currentMode()));
    q2.Open();
}

void MeasurementListController::ReOpenQuery2()
{
    DataCursor &q2 = m_data.Query2;
    // The hook stays attached here as well. Outside mode 1, this text selects every mode above 1
    // at once.
    q2.SQL.setLines(MeasurementQueryText::reopenVariant(currentAthleteId(), m_observer.currentMode()));
    q2.Open();
}

void MeasurementListController::refillCurrentList()
{
    DataCursor &q2 = m_data.Query2;
    const int mode = m_observer.currentMode();
    // Mode 1 and a closed query refill nothing.
    if (mode == 1 || !q2.Active())
        return;
    const std::vector<StoredMeasurement> rows = allRows(q2);
    const MeasurementLists lists(m_settings, m_locale);
    ListBuildResult built;
    MeasurementListId list;
    // Mode 4 uses ListView5 and mode 5 CMJListView; every other mode (2, 3, 6 or any other number)
    // uses ListView2.
    if (mode == 4) {
        built = lists.ListView5(rows, mode);
        list = MeasurementListId::ListView5;
    } else if (mode == 5) {
        built = lists.CMJListView(rows, mode);
        list = MeasurementListId::CMJListView;
    } else {
        built = lists.ListView2(rows, mode);
        list = MeasurementListId::ListView2;
    }
    // The list is filled even when the builder selects nothing, and in that case the cursor and
    // the current-row views stay as they were.
    m_observer.fillList(list, built.rows, built.selectedRow, built.showDetails);
    // Selecting the first list row makes its measurement current and shows it.
    if (built.selectedRow < 0 || built.currentIndex < 0)
        return;
    {
        // The hook is off only inside this block, so moving the cursor evaluates nothing, and the
        // prepared state is shown once afterwards.
        DetachedHook<CursorHook<>> quiet(q2.AfterScroll);
        q2.setRecNo(built.currentIndex);
    }
    showCurrentRow(mode, &built.state);
}
