/*
 * Turns timer records, whether live from the device or replayed from a stored blob, into the
 * measurement state: contacts, flights, support phases, step periods and the counters of each
 * mode. Every record enters through InsertNewData. Repair first drops repeats and bounces, then
 * the time limit is set, the Cmj or Sideways start rules run, and channelStep handles channels 1
 * and 2, calling MattePressed on each press and release. Results collect in the shared
 * MeasurementState, while the view, or a do-nothing view when none is given, gets chart points,
 * labels, mat indicators and signals. setLive or setReplay chooses the time limit and whether
 * signals sound.
 */
#include "acquisition/Decoder.h"

#include "acquisition/TimeText.h"

#include <algorithm>

namespace {
// 10 x (exercise time + countdown) in tenths, computed in 64 bits and kept
// within int whatever the settings hold.
int liveTimeLimit(int sekunden, int countdown)
{
    // For example, Sekunden 3600 and countdown 3 give 36030 tenths; the clamp only matters for
    // settings near the int range.
    const long long tenths = 10LL * (static_cast<long long>(sekunden) + countdown);
    return static_cast<int>(std::clamp(tenths, -2147483647LL - 1, 2147483647LL));
}
} // namespace

// A null view is replaced by m_nullView, so no later call needs to check for null.
Decoder::Decoder(MeasurementState &state, const AppSettings &settings, DecoderView *view)
    : m_state(state), m_settings(settings), m_view(view ? view : &m_nullView)
{
}

void Decoder::setView(DecoderView *view)
{
    m_view = view ? view : &m_nullView;
}

void Decoder::setLive()
{
    m_context = Context::Live;
}

void Decoder::setReplay(int reserve1)
{
    m_context = Context::Replay;
    m_reserve1 = reserve1;
}

bool Decoder::signalsOn() const
{
    // Replayed measurements stay silent even with TonAn set.
    return m_context == Context::Live && m_settings.TonAn;
}

void Decoder::MakeAllClear()
{
    m_state.clear();
    m_view->clearCharts();
}

bool Decoder::Repair(const _Timer &r)
{
    // Every record is kept raw, rejected ones included; records that are neither channel 1 nor
    // channel 2 are accepted without checks.
    m_state.RawRecords.push_back(r);
    if (r.Int_ != 1 && r.Int_ != 2)
        return true;
    auto &history = r.Int_ == 1 ? m_state.ChannelRecords1 : m_state.ChannelRecords2;
    const uint8_t bit = r.Int_ == 1 ? 1 : 2;
    // The first two records of a channel are always accepted, since there is no earlier state to
    // compare against.
    if (history.size() < 2) {
        history.push_back(r);
        return true;
    }
    const _Timer &last = history.back();
    // A record with the same state bit as the channel's last accepted one is a repeat and is
    // dropped.
    if ((r.Port & bit) == (last.Port & bit))
        return false;
    // d <= Entprellzeit / 1000 s, compared exactly in timer ticks.
    const long long d = static_cast<long long>(TimerRecord::ticks(r)) - TimerRecord::ticks(last);
    // This is the debounce rule: with Entprellzeit 20, any change 20 ms or less after the last
    // accepted one is dropped.
    if (d * 1000 <= static_cast<long long>(m_settings.Entprellzeit) * TimerRecord::TicksPerSecond)
        return false;
    history.push_back(r);
    return true;
}

void Decoder::InsertNewData(const _Timer &r)
{
    if (!Repair(r))
        return;
    MeasurementState &s = m_state;
    // The limit is set again on each record: when live it comes from the settings and the state's
    // Countdown, in replay from Reserve1.
    s.TimeLimit = m_context == Context::Live ? liveTimeLimit(m_settings.Sekunden, s.Countdown) : m_reserve1;
    // Modes 2 and up use 10000 tenths, which is 1000 s.
    if (modeNumber(m_mode) >= 2)
        s.TimeLimit = 10000;
    s.AcceptedRecords.push_back(r);

    if (m_mode == Mode::Cmj)
        cmjFlightRule(r);
    if (m_mode == Mode::Sideways)
        sidewaysStartRules(r);

    if (r.Int_ == 1 || r.Int_ == 2) {
        const double t = TimerRecord::eventTime(r);
        // Events past the limit are still stored and go through the mode rules, but are not
        // counted as contacts.
        if (t > s.TimeLimit / 10.0)
            return;
        channelStep(r, r.Int_, t);
    }

    if (m_mode == Mode::Sideways)
        m_view->contactLabel(s.Seitliches.Anzahl_Richtiger_Kontakte);
    else if (m_mode == Mode::Wirbelo)
        m_view->contactLabel(s.KontaktAnzahl);
}

void Decoder::cmjFlightRule(const _Timer &r)
{
    CmjState &c = m_state.Cmj;
    // If the first accepted record has both channels released, the athlete started off the mat;
    // every later record returns here as well.
    if (m_state.AcceptedRecords.front().Port == 3) {
        c.StartViolated = true;
        return;
    }
    if (!c.InTheAir) {
        // Port 3 means both bits are set, so both feet are off the mat and this is the take-off.
        if (r.Port == 3) {
            c.TakeOffTime = TimerRecord::eventTime(r);
            c.TakeOffTicks = TimerRecord::ticks(r);
            c.InTheAir = true;
            if (signalsOn())
                m_view->playSignal();
        }
    } else if (r.Port < 3 && !c.Done) {
        c.LandingTime = TimerRecord::eventTime(r);
        c.FlugzeitCMJ = c.LandingTime - c.TakeOffTime;
        // FlugzeitCMJ >= CMJPlaus / 1000, compared exactly in timer ticks.
        const long long flightTicks = TimerRecord::ticks(r) - c.TakeOffTicks;
        // For example, CMJPlaus 100 needs at least 0.1 s of flight; a shorter one resets InTheAir
        // so the next take-off starts over.
        if (flightTicks * 1000 >= static_cast<long long>(m_settings.CMJPlaus) * TimerRecord::TicksPerSecond) {
            c.Done = true;
            if (signalsOn())
                m_view->playSignal();
        } else {
            c.InTheAir = false;
        }
    }
}

void Decoder::sidewaysStartRules(const _Timer &r)
{
    Seitliches_ &w = m_state.Seitliches;
    const size_t n = m_state.AcceptedRecords.size();
    // The second accepted record decides the start, based on which mat the first record shows.
    if (n == 2) {
        const uint8_t first = m_state.AcceptedRecords.front().Port;
        if (first == 2) {
            MattePressed(0, 1, true);
        } else if (first == 1) {
            MattePressed(0, 2, true);
            w.Matte2_Pressed = true;
        } else {
            w.Falscher_Start = true;
        }
    } else if (n > 2 && r.Port == 3 && !w.Messung_Gestartet) {
        w.Messung_Gestartet = true;
        if (signalsOn())
            m_view->playSignal();
    }
}

void Decoder::channelStep(const _Timer &r, int k, double t)
{
    MeasurementState &s = m_state;
    // T, rounded to four decimals, is used for stored times, while the raw t is used for the limit
    // checks.
    const double T = roundedEventTime(r);
    double &P = k == 1 ? s.PressTime1 : s.PressTime2;
    double &Q = k == 1 ? s.ReleaseTime1 : s.ReleaseTime2;
    bool &F = k == 1 ? s.ChannelFree1 : s.ChannelFree2;
    // The other channel's flag is read where it is used: the first press of
    // channel 1 sets ChannelFree2 just before.
    const bool &otherFree = k == 1 ? s.ChannelFree2 : s.ChannelFree1;
    auto &K = k == 1 ? s.KontakteLinks : s.KontakteRechts;
    auto &H = k == 1 ? s.HubLinks : s.HubRechts;
    const uint8_t bit = k == 1 ? 1 : 2;

    if ((r.Port & bit) == 0) { // press
        // On the first accepted record, channel 2 counts as free, so a press here opens a support
        // phase.
        if (k == 1 && s.AcceptedRecords.size() == 1)
            s.ChannelFree2 = true;
        // Only presses between the countdown and the limit are counted: countdown 3 and limit
        // 36030 count from 3 s to 3603 s.
        if (s.Countdown <= t && t <= s.TimeLimit / 10.0)
            ++s.KontaktAnzahl;
        if (P == 0) {
            P = T;
            MattePressed(T, k, true);
            if (Q != 0) {
                m_view->contactChartPoint(k, T - Q, true);
                // Flight of this channel, from its last release Q to this press, is tagged with
                // Tot minus 1.
                H.push_back(Hoch_{Q, T, T - Q, int32_t(r.Tot) - 1});
                // A step period runs from the start of this channel's last contact; Wirbelo
                // records one for both channels, other modes only for channel 2.
                if (k == 2 || m_mode == Mode::Wirbelo) {
                    const double lastStart = K.empty() ? 0 : K.back().Start;
                    s.StepPeriods.push_back(Hoch_{double(k), T, T - lastStart, 0});
                }
            }
        } else {
            // A second press without a release discards the open contact.
            P = 0;
        }
        F = false;
        if (otherFree)
            s.Stuetzphasen.push_back(Hoch_{t, 0, 0, int32_t(r.Tot)});
    } else { // release
        if (P == 0) {
            if (k == 2)
                s.ReleaseTime2 = 0;
            MattePressed(0, k, false);
        } else {
            Q = T;
            MattePressed(T, k, false);
            // Each contact carries the tag of the latest support phase, or NoSupportPhaseTag if
            // there is none yet.
            const int32_t tag = s.Stuetzphasen.empty() ? NoSupportPhaseTag : s.Stuetzphasen.back().Tag;
            K.push_back(Runter_{P, T, T - P, tag});
            m_view->contactChartPoint(k, T - P, false);
            P = 0;
        }
        if (k == 1 && m_mode != Mode::Wirbelo)
            s.ReleaseTime1 = t;
        F = true;
        // A release while the other channel is free ends the open support phase.
        if (otherFree && !s.Stuetzphasen.empty()) {
            Hoch_ &last = s.Stuetzphasen.back();
            last.Stop = t;
            last.Time = t - last.Start;
        }
    }
}

void Decoder::MattePressed(double Zeit, int Matte, bool Zustand)
{
    if (m_mode != Mode::Sideways)
        return;
    Seitliches_ &w = m_state.Seitliches;
    bool &mine = Matte == 1 ? w.Matte1_Pressed : w.Matte2_Pressed;
    const bool otherPressed = Matte == 1 ? w.Matte2_Pressed : w.Matte1_Pressed;
    auto &data = Matte == 1 ? w.Matte1_Data : w.Matte2_Data;
    const uint8_t otherMat = Matte == 1 ? 2 : 1;

    mine = Zustand;
    // Zeit 0 comes from the start rules and from releases without an open contact; these only note
    // the last mat pressed.
    if (Zeit == 0) {
        if (Zustand)
            w.Last_Matte = uint8_t(Matte);
    } else if (!Zustand) {
        if (!otherPressed) {
            w.Last_Matte = uint8_t(Matte);
            if (!data.empty())
                data.back().Stop = Zeit;
        }
    } else if (!otherPressed && w.Last_Matte == otherMat) {
        ++w.Anzahl_Richtiger_Kontakte;
        data.push_back(SprungData{Zeit, 0});
    }
    m_view->matIndicator(Matte, mine);
}

QString ConvertTime(double Zeit, int Digits)
{
    Q_UNUSED(Digits);
    return TimeText::minutesSeconds(static_cast<long long>(Zeit)); // truncates toward zero
}

double roundedEventTime(const _Timer &r)
{
    // t * 10000 = ticks * 10000 / 57600 = ticks * 25 / 144, rounded ties to even.
    const long long num = static_cast<long long>(TimerRecord::ticks(r)) * 25;
    // Floor division, so a negative time (a damaged blob past the 32-bit
    // range) rounds its ties to even as well.
    long long q = num / 144;
    long long rem = num % 144;
    if (rem < 0) {
        rem += 144;
        --q;
    }
    // Ties round to even: ticks 72 give 1800/144, which is 12 with remainder 72, so 0.0012; ticks
    // 216 give 37 with remainder 72, which rounds up to 38, so 0.0038.
    if (rem * 2 > 144 || (rem * 2 == 144 && (q & 1)))
        ++q;
    return double(q) / 10000.0;
}
