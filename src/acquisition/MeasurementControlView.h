#pragma once
// The screen and the stores as the measurement control sees them. The
// measurement session implements this; tests implement it with a recorder.

#include <QString>

class MeasurementControlView {
public:
    virtual ~MeasurementControlView() = default;

    // Port error box with OK and Cancel; true means "try again".
    virtual bool askRetryPort(const QString &text) = 0;
    // Plain message box ("Startbedingungen sind nicht erfüllt !").
    virtual void showMessage(const QString &text) = 0;

    // The run begins (true) or ends (false): the start button reads
    // "Messung stoppen" while running, "Messung starten" while idle.
    virtual void setStartButtonRunning(bool running) = 0;
    // The time display: text and colour (red while counting down).
    virtual void setTimeText(const QString &text) = 0;
    virtual void setTimeRed(bool red) = 0;
    // The contact counter (shown with two digits). What else the screen
    // shows while running (the mode's panel, the athlete list locked)
    // follows from setStartButtonRunning and the mode.
    virtual void setContactCount(int count) = 0;
    // Selects the first row of the Wirbelo list when it has one.
    virtual void selectFirstWirbeloRow() = 0;

    // Reloads the measurement list in its reset variant.
    virtual void ClearQuery2() = 0;
    // Shows the jump list panel and builds the (still empty) jump list.
    virtual void ShowMehrMessung() = 0;
    // Rebuilds the jump list from the live support phases; answers its row count.
    virtual int InsertNewDataIntoListView() = 0;
    // Stores the measurement just recorded. Reports its own failures.
    virtual void InsertDataIntoTable() = 0;

    virtual void playBeep() = 0;
    virtual void playHBeep() = 0;

    // The end of a mode-1 exercise, and the end of a single jump.
    virtual void wirbeloExerciseEnded() {}
    virtual void singleJumpEnded() {}
    // A live event was decoded.
    virtual void liveEventDecoded() {}
    // A device tick: seconds since the exercise start and the countdown left
    // (0 once it has run out).
    virtual void tick(int /*elapsedSeconds*/, int /*countdownSeconds*/) {}

    // Debugger trace lines of the measurement sequence.
    virtual void trace(const QString &) {}
};
