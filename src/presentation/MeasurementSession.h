#pragma once
// The running measurement and the evaluated current measurement behind every
// view. It owns the live decoder and the measurement control, stores what was
// recorded, keeps the live jump list in the ListStore and announces by
// signals what happens; the main window, the full-screen windows and the raw
// data viewer subscribe. Widget-free.

#include "acquisition/Decoder.h"
#include "acquisition/DecoderView.h"
#include "acquisition/MeasurementControl.h"
#include "acquisition/MeasurementControlLiveDecoder.h"
#include "acquisition/MeasurementControlView.h"
#include "acquisition/Mode.h"

#include <QObject>
#include <QString>

struct AppSettings;
struct MeasurementState;
class ListStore;
class MeasurementControlLink;
class MeasurementListController;
class MeasurementSaver;
class SessionPrompts;
class SignalSounds;

class MeasurementSession : public QObject, private MeasurementControlView, private DecoderView {
    Q_OBJECT
public:
    // state: the program's one per-measurement state (live recording and the
    // evaluation of stored rows share it). store: where the live jump list goes.
    MeasurementSession(AppSettings &settings, MeasurementState &state, MeasurementControlLink &link,
                       ListStore &store, QObject *parent = nullptr);
    ~MeasurementSession() override;

    // Storage side; without it nothing is stored and no list is reloaded.
    void setStorage(MeasurementListController *lists, MeasurementSaver *saver);
    void setPrompts(SessionPrompts *prompts) { m_prompts = prompts; }
    void setSounds(SignalSounds *sounds) { m_sounds = sounds; }

    Mode mode() const { return m_control.CurrentMode(); }
    bool isRunning() const { return m_control.isRunning(); }
    const MeasurementState &state() const;
    // Start or stop: what the start button, Enter and the full-screen windows do.
    void toggle();

    MeasurementControl &control() { return m_control; }
    const Decoder &decoder() const { return m_decoder; }
    // Time display as the measurement control shows it ("mm:ss", red while counting down).
    const QString &timeText() const { return m_timeText; }
    bool timeRed() const { return m_timeRed; }

    // The controller's hook: a stored row was evaluated into state().
    void announceEvaluated() { emit evaluated(); }

signals:
    void started(Mode mode);
    // Every device tick while running: seconds since the exercise start and
    // the remaining countdown (0 once it has run out).
    void ticked(int elapsedSeconds, int countdownSeconds);
    void contactCountChanged(int count);
    void phasesChanged();
    void jumpListChanged();
    void singleJumpCompleted(double flightTimeSeconds, double jumpHeightMetres);
    void stopped();
    void stored(long long rowId);
    void failed(const QString &reason);
    // A stored row was evaluated into state().
    void evaluated();

    // The time display changed (text "mm:ss"; red while counting down).
    void timeDisplayChanged(const QString &text, bool red);
    // Live contact views: a mat indicator (sideways), a point of the contact
    // chart of a channel, all chart points dropped.
    void matChanged(int mat, bool pressed);
    void contactPointAdded(int channel, double value, bool red);
    void chartsCleared();

private:
    // MeasurementControlView
    bool askRetryPort(const QString &text) override;
    void showMessage(const QString &text) override;
    void setStartButtonRunning(bool running) override;
    void setTimeText(const QString &text) override;
    void setTimeRed(bool red) override;
    void setContactCount(int count) override;
    void selectFirstWirbeloRow() override;
    void ClearQuery2() override;
    void ShowMehrMessung() override;
    int InsertNewDataIntoListView() override;
    void InsertDataIntoTable() override;
    void playBeep() override;
    void playHBeep() override;
    void singleJumpEnded() override;
    void liveEventDecoded() override;
    void tick(int elapsedSeconds, int countdownSeconds) override;
    void trace(const QString &line) override;

    // DecoderView
    void matIndicator(int matte, bool pressed) override;
    void contactLabel(int count) override;
    void playSignal() override;
    void contactChartPoint(int channel, double value, bool red) override;
    void clearCharts() override;

    int showJumpList();

    AppSettings &m_settings;
    MeasurementState &m_state;
    ListStore &m_store;
    Decoder m_decoder;
    MeasurementControlLiveDecoder m_live;
    MeasurementControl m_control;
    MeasurementListController *m_lists = nullptr;
    MeasurementSaver *m_saver = nullptr;
    SessionPrompts *m_prompts = nullptr;
    SignalSounds *m_sounds = nullptr;
    QString m_timeText = QStringLiteral("00:00");
    bool m_timeRed = false;
    int m_contactCount = -1;
    // Flight time of the first jump of the running measurement, seconds (-1: none yet).
    double m_firstFlight = -1;
};
