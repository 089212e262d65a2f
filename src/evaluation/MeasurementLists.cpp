#include "evaluation/MeasurementLists.h"

#include "acquisition/TimeText.h"
#include "evaluation/Evaluator.h"
#include "evaluation/JumpMath.h"
#include "evaluation/NumberFormat.h"
#include "evaluation/WirbeloEvaluation.h"

#include <utility>

namespace {

const QString Dots = QStringLiteral("...");

bool isNtgNummer(int n)
{
    const Mode m = modeOf(n);
    return m == Mode::NtgSingle || m == Mode::NtgSeries || m == Mode::Hopping;
}

// The locale's long time format without a time-zone name ("t").
QString longTimeFormat(const QLocale &locale)
{
    const QString f = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : f) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    return out.trimmed();
}

} // namespace

MeasurementLists::MeasurementLists(const AppSettings &settings, const QLocale &locale)
    : m_settings(settings), m_locale(locale), m_timeFormat(longTimeFormat(locale))
{
}

QString MeasurementLists::dateText(const QDateTime &d) const
{
    return m_locale.toString(d.date(), QLocale::ShortFormat);
}

QString MeasurementLists::timeText(const QDateTime &d) const
{
    return m_locale.toString(d.time(), m_timeFormat);
}

QString MeasurementLists::dateTimeText(const QDateTime &d) const
{
    return dateText(d) + QLatin1Char(' ') + timeText(d);
}

ListRow MeasurementLists::wirbeloRow(const StoredMeasurement &row, const MeasurementState &s) const
{
    using NumberFormat::F;
    const int C = s.Countdown;
    const long long t = (static_cast<long long>(row.Reserve1) - 10LL * C) / 10; // trunc
    ListRow r;
    r.caption = dateTimeText(row.Datum);
    r.subItems << TimeText::minutesSeconds(t)
               << F(s.MaxFrequenz, 4, 2, m_locale) << F(s.MittelFrequenz, 4, 2, m_locale)
               << F(s.KonLi * 1000, 3, 0, m_locale) << F(s.KonRe * 1000, 3, 0, m_locale)
               << F(s.HubLi * 1000, 3, 0, m_locale) << F(s.HubRe * 1000, 3, 0, m_locale)
               << F(WirbeloEvaluation::Koeff(s), 3, 1, m_locale) << QString::number(s.KontaktAnzahl) << row.Bem
               << QString::number(row.ID) << F(s.MaxFrequenzZeit - C, 3, 3, m_locale);
    return r;
}

QStringList MeasurementLists::ntgSingleJumpValues(const MeasurementState &s) const
{
    using NumberFormat::F;
    QStringList v;
    const auto &S = s.Stuetzphasen;
    if (S.empty())
        return {QString(), QString(), QString(), QString(), QString(), QString()};
    v << F(S[0].Time * 1000, 4, 0, m_locale)
      << (s.KontakteLinks.empty() ? QStringLiteral("0") : F(s.KontakteLinks.front().Time * 1000, 4, 0, m_locale))
      << (s.KontakteRechts.empty() ? QStringLiteral("0") : F(s.KontakteRechts.front().Time * 1000, 4, 0, m_locale));
    if (S.size() < 2) {
        // One support phase: no flight, so no flight time, efficiency or height.
        v << QString() << QString() << QString();
        return v;
    }
    const double flight = S[1].Start - S[0].Stop;
    v << F(flight * 1000, 4, 0, m_locale) << F(CalcEff(flight, S[0].Time), 4, 2, m_locale)
      << F(JumpHeight(flight) * 100, 4, 2, m_locale);
    return v;
}

ListRow MeasurementLists::ntgRow(const StoredMeasurement &row, const MeasurementState &s, int runningNumber) const
{
    ListRow r;
    r.caption = QString::number(runningNumber);
    r.subItems << dateText(row.Datum) << timeText(row.Datum);
    if (modeOf(row.Nummer) == Mode::NtgSeries || modeOf(row.Nummer) == Mode::Hopping)
        r.subItems << Dots << Dots << Dots << Dots << Dots << Dots;
    else if (s.Stuetzphasen.size() > 2)
        r.subItems << QString() << QString() << QString() << QString() << QString() << QString();
    else
        r.subItems << ntgSingleJumpValues(s);
    r.subItems << row.Bem << QString::number(row.ID);
    return r;
}

SidewaysMeans sidewaysMeans(const MeasurementState &s)
{
    const auto &A = s.KontakteAlle;
    double sum1 = 0, sum2 = 0, sumFlug = 0;
    int n1 = 0, n2 = 0, nFlug = 0;
    for (const Runter_Ex &k : A) {
        if (k.Chan == 1) {
            sum1 += k.Time;
            ++n1;
        } else if (k.Chan == 2) {
            sum2 += k.Time;
            ++n2;
        }
    }
    if (!A.empty()) {
        double lastMat = A[0].Chan;
        for (size_t i = 1; i < A.size(); ++i) {
            if (A[i].Chan != lastMat && A[i].Start > A[i - 1].Stop) {
                sumFlug += A[i].Start - A[i - 1].Stop;
                ++nFlug;
                lastMat = A[i].Chan;
            }
        }
    }
    SidewaysMeans m;
    m.links = (n1 ? sum1 / n1 : 0) * 1000;
    m.rechts = (n2 ? sum2 / n2 : 0) * 1000;
    m.flug = (nFlug ? sumFlug / nFlug : 0) * 1000;
    return m;
}

ListRow MeasurementLists::sidewaysRow(const StoredMeasurement &row, const MeasurementState &s, int runningNumber) const
{
    const SidewaysMeans m = sidewaysMeans(s);
    ListRow r;
    r.caption = QString::number(runningNumber);
    r.subItems << dateText(row.Datum) << timeText(row.Datum)
               << QString::number(s.Seitliches.Anzahl_Richtiger_Kontakte)
               << NumberFormat::fixed(m.links, 4, 0, m_locale) << NumberFormat::fixed(m.rechts, 4, 0, m_locale)
               << NumberFormat::fixed(m.flug, 4, 0, m_locale) << row.Bem << QString::number(row.ID);
    return r;
}

ListRow MeasurementLists::cmjRow(const StoredMeasurement &row, const MeasurementState &s, int runningNumber) const
{
    const double flight = s.Cmj.FlugzeitCMJ;
    ListRow r;
    r.caption = QString::number(runningNumber);
    r.subItems << dateText(row.Datum) << timeText(row.Datum) << NumberFormat::fixed(flight * 1000, 2, 2, m_locale)
               << NumberFormat::fixed(JumpHeight(flight) * 100, 2, 2, m_locale) << row.Bem << QString::number(row.ID);
    return r;
}

ListBuildResult MeasurementLists::wirbeloList(const std::vector<StoredMeasurement> &rows, Mode currentMode,
                                              const std::vector<qint64> &databaseMilliseconds) const
{
    const Evaluator evaluator(m_settings, m_log);
    ListBuildResult res;
    res.rows.reserve(rows.size());
    if (m_log)
        m_log->listStarted();
    QElapsedTimer clock;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (m_log) {
            m_log->databaseTime(i < databaseMilliseconds.size() ? databaseMilliseconds[i] : 0);
            clock.start();
        }
        evaluator.ShowAuswertung(rows[i], currentMode, res.state);
        res.currentIndex = int(i);
        if (modeOf(rows[i].Nummer) == Mode::Wirbelo) {
            res.rows.push_back(wirbeloRow(rows[i], res.state));
            res.ids.push_back(rows[i].ID);
            res.trend.push_back({rows[i].Datum, KeyFigure::of(rows[i], res.state)});
        }
        if (m_log)
            m_log->datensatz(int(i) + 1, clock.elapsed(), int(res.state.ReplayRecords.size()) - 1);
    }
    if (m_log)
        m_log->listFinished();
    return res;
}

ListBuildResult MeasurementLists::cmjList(const std::vector<StoredMeasurement> &rows, Mode currentMode) const
{
    const Evaluator evaluator(m_settings, m_log);
    ListBuildResult res;
    int N = 0;
    for (const auto &r : rows)
        N += modeOf(r.Nummer) == Mode::Cmj;
    for (size_t i = 0; i < rows.size(); ++i) {
        evaluator.ShowAuswertung(rows[i], currentMode, res.state);
        res.currentIndex = int(i);
        if (modeOf(rows[i].Nummer) == Mode::Cmj) {
            res.rows.push_back(cmjRow(rows[i], res.state, N - int(res.rows.size())));
            res.ids.push_back(rows[i].ID);
            res.trend.push_back({rows[i].Datum, KeyFigure::of(rows[i], res.state)});
        }
    }
    return res;
}

namespace {

// The NTG and sideways lists select their first row at the end, which makes
// that measurement current again. Its state is kept aside when it is
// evaluated, so no row is evaluated twice. addRow appends the list row of
// an evaluated measurement, or answers false when it gets none.
template <typename AddRow>
ListBuildResult buildSelectingFirstRow(const Evaluator &evaluator, const std::vector<StoredMeasurement> &rows,
                                       Mode currentMode, AddRow addRow)
{
    ListBuildResult res;
    MeasurementState scratch;
    int firstIndex = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        evaluator.ShowAuswertung(rows[i], currentMode, scratch);
        if (!addRow(rows[i], scratch, res.rows))
            continue;
        res.ids.push_back(rows[i].ID);
        res.trend.push_back({rows[i].Datum, KeyFigure::of(rows[i], scratch)});
        if (res.rows.size() == 1) {
            std::swap(res.state, scratch);
            firstIndex = int(i);
        }
    }
    if (firstIndex >= 0) {
        res.selectedRow = 0;
        res.currentIndex = firstIndex;
    } else {
        std::swap(res.state, scratch);
        res.currentIndex = int(rows.size()) - 1;
    }
    return res;
}

} // namespace

ListBuildResult MeasurementLists::ntgList(const std::vector<StoredMeasurement> &rows, Mode currentMode) const
{
    int N = 0;
    for (const auto &r : rows)
        N += isNtgNummer(r.Nummer);
    ListBuildResult res = buildSelectingFirstRow(
        Evaluator(m_settings, m_log), rows, currentMode,
        [&](const StoredMeasurement &row, const MeasurementState &s, std::vector<ListRow> &list) {
            // A measurement without support phases gets no row but keeps its number.
            if (!isNtgNummer(row.Nummer) || s.Stuetzphasen.empty())
                return false;
            list.push_back(ntgRow(row, s, N - int(list.size())));
            return true;
        });
    res.showDetails = !res.rows.empty() && res.rows.front().subItems.value(3) == Dots;
    return res;
}

ListBuildResult MeasurementLists::sidewaysList(const std::vector<StoredMeasurement> &rows, Mode currentMode) const
{
    int N = 0;
    for (const auto &r : rows)
        N += modeOf(r.Nummer) == Mode::Sideways;
    return buildSelectingFirstRow(
        Evaluator(m_settings, m_log), rows, currentMode,
        [&](const StoredMeasurement &row, const MeasurementState &s, std::vector<ListRow> &list) {
            if (modeOf(row.Nummer) != Mode::Sideways)
                return false;
            list.push_back(sidewaysRow(row, s, N - int(list.size())));
            return true;
        });
}
