/*
 * Connects a running measurement to the rest of the program. It owns the decoder, the live view
 * and the measurement control built over the shared settings and state, receives their callbacks
 * and turns them into Qt signals, prompts and sounds. m_live is built from m_decoder and m_control
 * from m_live, so they must be declared in that order. Without a list controller or saver, saving,
 * re-queries and row selection do nothing.
 */
#include "presentation/MeasurementSession.h"

#include "acquisition/MeasurementState.h"
#include "evaluation/JumpList.h"
#include "evaluation/JumpMath.h"
#include "presentation/ListStore.h"
#include "presentation/MeasurementListController.h"
#include "presentation/SessionPrompts.h"
#include "presentation/SignalSounds.h"
#include "settings/AppSettings.h"
#include "storage/DatabaseError.h"
#include "storage/MeasurementSaver.h"

#include <QDebug>
#include <QLocale>

MeasurementSession::MeasurementSession(AppSettings &settings, MeasurementState &state, MeasurementControlLink &link,
                                       ListStore &store, QObject *parent)
    : QObject(parent),
      m_settings(settings),
      m_state(state),
      m_store(store),
      m_decoder(state, settings, this),
      m_live(m_decoder, settings),
      m_control(settings, link, m_live, *this)
{
}

MeasurementSession::~MeasurementSession() = default;

void MeasurementSession::setStorage(MeasurementListController *lists, MeasurementSaver *saver)
{
    m_lists = lists;
    m_saver = saver;
    // Each row the controller evaluates is re-emitted as evaluated.
    if (m_lists)
        m_lists->setOnEvaluated([this] { emit evaluated(); });
}

const MeasurementState &MeasurementSession::state() const
{
    return m_state;
}

void MeasurementSession::toggle()
{
    m_control.SpeedButton1Click();
}

// ---------------------------------------------------------------- measurement control

bool MeasurementSession::askRetryPort(const QString &text)
{
    // Without prompts no retry is offered.
    return m_prompts && m_prompts->askRetryPort(text);
}

void MeasurementSession::showMessage(const QString &text)
{
    emit failed(text);
    if (m_prompts)
        m_prompts->inform(text);
}

void MeasurementSession::setStartButtonRunning(bool running)
{
    // The moment the run begins or ends (the start button changes its caption).
    if (running) {
        // Both are reset to -1: the first count of a run always differs and is emitted, and -1
        // marks that no flight time was taken yet.
        m_contactCount = -1;
        m_firstFlight = -1;
        emit started(mode());
    } else {
        emit stopped();
    }
}

void MeasurementSession::setTimeText(const QString &text)
{
    m_timeText = text;
    emit timeDisplayChanged(m_timeText, m_timeRed);
}

void MeasurementSession::setTimeRed(bool red)
{
    m_timeRed = red;
    emit timeDisplayChanged(m_timeText, m_timeRed);
}

void MeasurementSession::setContactCount(int count)
{
    // An unchanged count is not emitted again.
    if (count == m_contactCount)
        return;
    m_contactCount = count;
    emit contactCountChanged(count);
}

void MeasurementSession::selectFirstWirbeloRow()
{
    // Selecting only happens when the Wirbelo list has rows.
    if (m_lists && !m_store.table(ListKind::Wirbelo).rows.empty())
        m_lists->selectRow(ListKind::Wirbelo, 0);
}

void MeasurementSession::ClearQuery2()
{
    if (m_lists)
        m_lists->ClearQuery2();
}

int MeasurementSession::showJumpList()
{
    m_store.setJumpList(JumpList::build(m_state, mode(), m_settings, QLocale()));
    emit jumpListChanged();
    // Returns the number of jump rows now in the store.
    return int(m_store.table(ListKind::Jumps).rows.size());
}

void MeasurementSession::ShowMehrMessung()
{
    showJumpList();
}

int MeasurementSession::InsertNewDataIntoListView()
{
    return showJumpList();
}

void MeasurementSession::InsertDataIntoTable()
{
    if (!m_saver || !m_lists)
        return;
    // The saver is given this copy of the mode, which is written back to the settings after a
    // save, and after a database error; any other exception leaves Modus unchanged.
    int mode = m_settings.Modus;
    try {
        const SaveOutcome outcome = m_saver->InsertDataIntoTable(m_state, m_lists->currentAthleteId(), mode,
                                                                 m_control.ElapsedTenths(), m_decoder.countdown());
        // A jump measurement is stored as a single jump or a series.
        m_settings.Modus = mode;
        // stored is emitted only when a row was actually written.
        if (outcome.stored)
            emit stored(outcome.id);
    } catch (const std::exception &e) {
        if (dynamic_cast<const DatabaseError *>(&e))
            m_settings.Modus = mode;
        const QString reason = DatabaseError::textOf(e);
        emit failed(reason);
        if (m_prompts)
            m_prompts->showError(reason);
    }
}

void MeasurementSession::playBeep()
{
    if (!m_sounds)
        return;
    // The sound setting is read again before each beep, so a change takes effect at the next one.
    m_sounds->setEnabled(m_settings.TonAn);
    m_sounds->playBeep();
}

void MeasurementSession::playHBeep()
{
    if (!m_sounds)
        return;
    m_sounds->setEnabled(m_settings.TonAn);
    m_sounds->playHBeep();
}

void MeasurementSession::singleJumpEnded()
{
    // Announced after the stop, whose list reload has replaced the state with
    // a stored row: the flight time was taken while the records were live.
    if (m_firstFlight < 0)
        return;
    emit singleJumpCompleted(m_firstFlight, JumpHeight(m_firstFlight));
}

void MeasurementSession::liveEventDecoded()
{
    const auto &phases = m_state.Stuetzphasen;
    // First flight = start of the second support phase minus stop of the first (a stop at 120 and
    // a start at 300 give 180); it is updated on each decoded event once two phases exist.
    if (phases.size() >= 2)
        m_firstFlight = phases[1].Start - phases[0].Stop;
    emit phasesChanged();
}

void MeasurementSession::tick(int elapsedSeconds, int countdownSeconds)
{
    emit ticked(elapsedSeconds, countdownSeconds);
}

void MeasurementSession::trace(const QString &line)
{
    // noquote prints the line without added quotes.
    qDebug().noquote() << line;
}

// ---------------------------------------------------------------- decoder

void MeasurementSession::matIndicator(int matte, bool pressed)
{
    emit matChanged(matte, pressed);
}

void MeasurementSession::contactLabel(int count)
{
    setContactCount(count);
}

void MeasurementSession::playSignal()
{
    playHBeep();
}

void MeasurementSession::contactChartPoint(int channel, double value, bool red)
{
    emit contactPointAdded(channel, value, red);
}

void MeasurementSession::clearCharts()
{
    emit chartsCleared();
}
