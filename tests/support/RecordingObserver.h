#pragma once
// A screen for the measurement-list controller that remembers what it was
// told: the last value of every control, the panels merged as the window
// applies them, the evaluations, and the lists in a real ListStore.

#include "presentation/ListStore.h"
#include "presentation/MeasurementListsObserver.h"

#include <optional>
#include <vector>

class RecordingObserver : public MeasurementListsObserver {
public:
    Mode mode = Mode::Wirbelo;
    bool measurementRunning = false;

    std::optional<bool> athleteCommands, start, exportEnabled, jumpDetails;
    int commandsEnabledCalls = 0; // once per run of the athlete-row handler with Query2 open
    QString timeDisplay, caption;
    int remainingTimeShown = 0;
    ModePanels panels;
    int evaluations = 0;
    long long evaluatedId = -1;  // 0: shown without a current row
    ListStore store;

    const std::vector<ListRow> &rowsOf(ListKind kind) const { return store.table(kind).rows; }
    int selectedOf(ListKind kind) const { return store.table(kind).selectedRow; }

    Mode currentMode() const override { return mode; }
    void setAthleteCommandsEnabled(bool on) override;
    void setStartEnabled(bool on) override { start = on; }
    void setExportEnabled(bool on) override { exportEnabled = on; }
    void setTimeDisplay(const QString &t) override { timeDisplay = t; }
    void showRemainingExerciseTime() override { ++remainingTimeShown; }
    void setCaption(const QString &t) override { caption = t; }
    void clearContactCounter() override {}
    void setPanels(const ModePanels &p) override;
    void showJumpDetails(bool shown) override { jumpDetails = shown; }
    void showEvaluation(const StoredMeasurement *row, const MeasurementState &) override;
    bool storedRowsMayBeShown() const override { return !measurementRunning; }
};
