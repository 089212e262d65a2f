/*
 * Turns stored measurements and their evaluated states into the texts of the four lists' rows, and
 * formats the dates and times those rows show. The constructor works out the long time format and
 * two DateTimePatterns, then checks each pattern against QLocale on probe values. appendDate and
 * appendTime use a pattern when it gives a text and QLocale otherwise. listRow picks a row builder
 * by list kind and measurement mode, and the four list builders hand their rows to a ListBuild and
 * return what its finish() gives. threadsFor and threadsForRowsToCome decide how many threads such
 * a build uses.
 */
#include "evaluation/MeasurementLists.h"

#include "acquisition/TimeText.h"
#include "evaluation/JumpMath.h"
#include "evaluation/NumberFormat.h"
#include "evaluation/ListBuild.h"
#include "evaluation/WirbeloEvaluation.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

namespace {

// The text every value column of an NTG series or hopping row shows in place of single-jump
// values.
const QString Dots = QStringLiteral("...");

// True for the three modes the NTG list takes: single jumps, series and hopping.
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
    // Text between single quotes is literal, so only an unquoted t is the time-zone field; the
    // quote marks themselves are kept so QLocale still reads them as quotes.
    for (QChar c : f) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    // Trimming removes the space left where the zone stood: "HH:mm:ss t" becomes "HH:mm:ss".
    return out.trimmed();
}

// Dates and times that exercise every field: single and double digits,
// midnight, noon, the hours around them, short and long years.
const QDate ProbeDates[] = {QDate(2024, 1, 1), QDate(1999, 12, 31), QDate(5, 9, 9), QDate(987, 10, 10),
                            QDate(1000, 2, 28), QDate(2000, 2, 29), QDate(9999, 11, 5)};
const QTime ProbeTimes[] = {QTime(0, 0, 0), QTime(1, 5, 9), QTime(9, 10, 59), QTime(11, 59, 59),
                            QTime(12, 0, 0), QTime(13, 7, 3), QTime(23, 59, 59), QTime(20, 40, 30)};

} // namespace

MeasurementLists::MeasurementLists(const AppSettings &settings, const QLocale &locale)
    : m_settings(settings), m_locale(locale), m_timeFormat(longTimeFormat(locale)),
      m_datePattern(locale, locale.dateFormat(QLocale::ShortFormat), DateTimePattern::Kind::Date),
      m_timePattern(locale, m_timeFormat, DateTimePattern::Kind::Time)
{
    // The patterns stand in for QLocale only where they give its texts.
    for (const QDate &d : ProbeDates) {
        QString text;
        // A pattern whose text differs from QLocale's for any probe is replaced by a
        // default-constructed one; a probe the pattern gives no text for does not count against
        // it, because appendDate asks QLocale for that value anyway.
        if (m_datePattern.appendDate(text, d) && text != m_locale.toString(d, QLocale::ShortFormat)) {
            m_datePattern = DateTimePattern();
            break;
        }
    }
    for (const QTime &t : ProbeTimes) {
        QString text;
        if (m_timePattern.appendTime(text, t) && text != m_locale.toString(t, m_timeFormat)) {
            m_timePattern = DateTimePattern();
            break;
        }
    }
}

void MeasurementLists::appendDate(QString &out, const QDateTime &d) const
{
    const QDate date = d.date();
    // When the pattern gives no text for this date, QLocale formats it instead, so the output
    // matches QLocale either way.
    if (!m_datePattern.appendDate(out, date))
        out += m_locale.toString(date, QLocale::ShortFormat);
}

void MeasurementLists::appendTime(QString &out, const QDateTime &d) const
{
    const QTime time = d.time();
    if (!m_timePattern.appendTime(out, time))
        out += m_locale.toString(time, m_timeFormat);
}

QString MeasurementLists::dateText(const QDateTime &d) const
{
    QString out;
    out.reserve(16);
    appendDate(out, d);
    return out;
}

QString MeasurementLists::timeText(const QDateTime &d) const
{
    QString out;
    out.reserve(16);
    appendTime(out, d);
    return out;
}

QString MeasurementLists::dateTimeText(const QDateTime &d) const
{
    QString out;
    out.reserve(32);
    appendDate(out, d);
    out += QLatin1Char(' ');
    appendTime(out, d);
    return out;
}

ListRow MeasurementLists::wirbeloRow(const StoredMeasurement &row, const MeasurementState &s) const
{
    using NumberFormat::F;
    const int C = s.Countdown;
    // Integer division truncates toward zero: Reserve1 1234 with Countdown 3 gives (1234 - 30) /
    // 10 = 120.
    const long long t = (static_cast<long long>(row.Reserve1) - 10LL * C) / 10; // trunc
    ListRow r;
    r.caption = dateTimeText(row.Datum);
    r.subItems.reserve(12);
    // Twelve sub-items in column order. The Kon and Hub values are multiplied by 1000 before
    // formatting, and the last sub-item is MaxFrequenzZeit counted from the countdown.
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
    // Without support phases all six value columns are empty, so the row keeps its column count.
    if (S.empty())
        return {QString(), QString(), QString(), QString(), QString(), QString()};
    // A side with no contacts shows "0" instead of a contact time.
    v << F(S[0].Time * 1000, 4, 0, m_locale)
      << (s.KontakteLinks.empty() ? QStringLiteral("0") : F(s.KontakteLinks.front().Time * 1000, 4, 0, m_locale))
      << (s.KontakteRechts.empty() ? QStringLiteral("0") : F(s.KontakteRechts.front().Time * 1000, 4, 0, m_locale));
    if (S.size() < 2) {
        // One support phase: no flight, so no flight time, efficiency or height.
        v << QString() << QString() << QString();
        return v;
    }
    // The flight runs from the end of the first support phase to the start of the second. With
    // Stop 0.5 and Start 0.8 it is 0.3, shown as "300".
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
    // Series and hopping rows show dots in all six value columns. A single jump with more than two
    // support phases gets six empty texts. Anything else gets the computed values.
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
    // Only channels 1 and 2 enter the contact means; contacts on any other channel still take part
    // in the flight count below.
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
        // lastMat changes only when a flight is counted. A channel change where the contacts
        // overlap therefore does not reset it.
        double lastMat = A[0].Chan;
        for (size_t i = 1; i < A.size(); ++i) {
            // Channels 1 [0, 0.2], 2 [0.3, 0.5], 2 [0.6, 0.8], 1 [0.9, 1.0] give two flights, of
            // 0.1 each. The third contact is skipped because its channel equals lastMat. The gap
            // is measured from the contact just before, so the mean flight is 0.1, or 100 after
            // scaling.
            if (A[i].Chan != lastMat && A[i].Start > A[i - 1].Stop) {
                sumFlug += A[i].Start - A[i - 1].Stop;
                ++nFlug;
                lastMat = A[i].Chan;
            }
        }
    }
    SidewaysMeans m;
    // An empty group gives 0 rather than a division by zero.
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
    // The flight time is multiplied by 1000 and the jump height by 100, both shown with two
    // decimals.
    r.subItems << dateText(row.Datum) << timeText(row.Datum) << NumberFormat::fixed(flight * 1000, 2, 2, m_locale)
               << NumberFormat::fixed(JumpHeight(flight) * 100, 2, 2, m_locale) << row.Bem << QString::number(row.ID);
    return r;
}

namespace {
// Below this many rows per thread a thread costs more than it saves (a row
// takes about 6 us, starting a thread tens of microseconds, far more when
// the cores are busy).
constexpr std::size_t MinRowsPerThread = 64;

std::size_t cores()
{
    // hardware_concurrency may return 0 when the count is unknown; at least one thread is always
    // used.
    return std::max(1u, std::thread::hardware_concurrency());
}
} // namespace

std::size_t MeasurementLists::threadsFor(std::size_t rowCount) const
{
    if (m_threads > 0)
        return m_threads;
    // With 40 rows, 40 / 64 = 0 is raised to 1 thread. With 200 rows the build uses 3 threads.
    // With 10000 rows on 8 cores, 156 is cut to 8.
    return std::clamp<std::size_t>(rowCount / MinRowsPerThread, 1, cores());
}

std::size_t MeasurementLists::threadsForRowsToCome() const
{
    // The row count is not known yet, so every core is used unless setThreads fixed a number.
    return m_threads > 0 ? m_threads : cores();
}

std::optional<ListRow> MeasurementLists::listRow(Kind kind, const StoredMeasurement &row,
                                                 const MeasurementState &s) const
{
    const Mode mode = modeOf(row.Nummer);
    // The numbered lists get running number 0 in the caption here.
    switch (kind) {
    case Kind::Wirbelo:
        if (mode == Mode::Wirbelo)
            return wirbeloRow(row, s);
        break;
    case Kind::Ntg:
        // A measurement without support phases gets no row but keeps its number.
        if (isNtgNummer(row.Nummer) && !s.Stuetzphasen.empty())
            return ntgRow(row, s, 0);
        break;
    case Kind::Sideways:
        if (mode == Mode::Sideways)
            return sidewaysRow(row, s, 0);
        break;
    case Kind::Cmj:
        if (mode == Mode::Cmj)
            return cmjRow(row, s, 0);
        break;
    }
    return std::nullopt;
}

ListBuildResult MeasurementLists::wirbeloList(const std::vector<StoredMeasurement> &rows, Mode currentMode,
                                              const std::vector<qint64> &databaseMilliseconds) const
{
    // The ListBuild is a temporary that reads rows only until finish returns, so rows stays valid
    // throughout.
    return ListBuild(*this, Kind::Wirbelo, currentMode, rows, databaseMilliseconds).finish();
}

ListBuildResult MeasurementLists::cmjList(const std::vector<StoredMeasurement> &rows, Mode currentMode) const
{
    return ListBuild(*this, Kind::Cmj, currentMode, rows).finish();
}

ListBuildResult MeasurementLists::ntgList(const std::vector<StoredMeasurement> &rows, Mode currentMode) const
{
    return ListBuild(*this, Kind::Ntg, currentMode, rows).finish();
}

ListBuildResult MeasurementLists::sidewaysList(const std::vector<StoredMeasurement> &rows, Mode currentMode) const
{
    return ListBuild(*this, Kind::Sideways, currentMode, rows).finish();
}
