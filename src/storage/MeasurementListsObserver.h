#pragma once
// What the measurement-list controller tells the screen. The main window
// implements it; tests use a recording fake. Every call says what to show;
// none of them asks the screen to evaluate anything.

#include "evaluation/ListRow.h"

#include <QString>
#include <optional>
#include <vector>

struct MeasurementState;
struct StoredMeasurement;

// The four measurement lists of the lower half.
enum class MeasurementListId { ListView4, ListView2, ListView5, CMJListView };

// Visibility of the mode panels; an empty optional leaves that control as it is.
struct ModePanels {
    std::optional<bool> P1;
    std::optional<bool> Label21;
    std::optional<bool> Label23;
    std::optional<bool> Bemerkung;
    std::optional<bool> BemerkungEnabled;
    std::optional<bool> NTG;
    std::optional<bool> Seitlich;
    std::optional<bool> CMJ;
    std::optional<bool> ListView6;
    std::optional<bool> Label19;

    bool operator==(const ModePanels &o) const = default;
};

class MeasurementListsObserver {
public:
    virtual ~MeasurementListsObserver() = default;

    // The mode selected in the main window (1..6).
    virtual int currentMode() const = 0;

    // Messungloeschen, AlleLoeschen, PatLoeschen, aendern and Suchen.
    virtual void setAthleteCommandsEnabled(bool enabled) = 0;
    // The start button SpeedButton1.
    virtual void setStartEnabled(bool enabled) = 0;
    // The export command Exportieren.
    virtual void setExportEnabled(bool enabled) = 0;

    // LMDLabel1 with a fixed text ("00:00").
    virtual void setTimeDisplay(const QString &text) = 0;
    // LMDLabel1 with the remaining exercise time, as the measurement control formats it.
    virtual void showRemainingExerciseTime() = 0;

    // The caption line Label19.
    virtual void setCaption(const QString &text) = 0;
    // The contact counter Label23 is cleared.
    virtual void clearContactCounter() = 0;

    virtual void setPanels(const ModePanels &panels) = 0;

    // A list is emptied.
    virtual void clearList(MeasurementListId list) = 0;
    // A list gets these rows (replacing what it held). selectedRow: the list
    // row to select without running the list's own selection handler (-1:
    // none). showDetails: the NTG details panel with the jump list is shown
    // for the selected row.
    virtual void fillList(MeasurementListId list, const std::vector<ListRow> &rows, int selectedRow,
                          bool showDetails) = 0;

    // The views of the current measurement (chart, sample list, jump list)
    // show this evaluated state. row is null when there is no current row;
    // the state is then the reset state.
    virtual void showEvaluation(const StoredMeasurement *row, const MeasurementState &state) = 0;

    // False while a measurement records into the per-measurement state: a
    // list may then be rebuilt (a note, a search), but no stored row is
    // evaluated into that state, so the running measurement keeps its records.
    virtual bool storedRowsMayBeShown() const { return true; }
};
