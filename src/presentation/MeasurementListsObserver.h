#pragma once
// What the measurement-list controller tells the screen besides the lists
// themselves (those go to the ListStore). The main window implements it;
// tests use a recording fake. Every call says what to show; none of them
// asks the screen to evaluate anything.

#include "acquisition/Mode.h"

#include <QString>
#include <optional>

struct MeasurementState;
struct StoredMeasurement;

// Visibility of the parts of the window that change with the mode; an empty
// optional leaves that part as it is.
struct ModePanels {
    std::optional<bool> timePanel;           // time display beside the athlete list
    std::optional<bool> contactCounter;      // the contact counter and its caption
    std::optional<bool> wirbeloPages;        // the mode-1 pages (list, frequency)
    std::optional<bool> wirbeloPagesEnabled;
    std::optional<bool> ntgPanel;
    std::optional<bool> sidewaysPanel;
    std::optional<bool> cmjPanel;
    std::optional<bool> hoppingAverages;     // the averages row under the jump list
    std::optional<bool> captionLine;         // the caption line of the current measurement

    bool operator==(const ModePanels &o) const = default;
};

class MeasurementListsObserver {
public:
    virtual ~MeasurementListsObserver() = default;

    // The mode selected in the main window.
    virtual Mode currentMode() const = 0;

    // Deleting measurements and athletes, changing and searching athletes.
    virtual void setAthleteCommandsEnabled(bool enabled) = 0;
    // The start button.
    virtual void setStartEnabled(bool enabled) = 0;
    // The export command.
    virtual void setExportEnabled(bool enabled) = 0;

    // The time display with a fixed text ("00:00").
    virtual void setTimeDisplay(const QString &text) = 0;
    // The time display with the exercise time of mode 1.
    virtual void showRemainingExerciseTime() = 0;

    // The caption line of the current measurement.
    virtual void setCaption(const QString &text) = 0;
    // The contact counter is emptied.
    virtual void clearContactCounter() = 0;

    virtual void setPanels(const ModePanels &panels) = 0;

    // The jump list of the selected jump measurement is shown beside the
    // list (a series) or hidden (a single jump).
    virtual void showJumpDetails(bool shown) = 0;

    // The views of the current measurement (chart) show this evaluated
    // state. row is null when there is no current row; the state is then
    // the reset state.
    virtual void showEvaluation(const StoredMeasurement *row, const MeasurementState &state) = 0;

    // False while a measurement records into the per-measurement state: a
    // list may then be rebuilt (a note, a search), but no stored row is
    // evaluated into that state, so the running measurement keeps its records.
    virtual bool storedRowsMayBeShown() const { return true; }
};
