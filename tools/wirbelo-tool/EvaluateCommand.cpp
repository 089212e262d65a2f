// wirbelo-tool evaluate: replays the raw records of one measurement exactly
// as the program evaluates a stored row of that mode and prints the results
// as one JSON object.

#include "ToolCommand.h"

#include "acquisition/MeasurementState.h"
#include "evaluation/Evaluator.h"
#include "evaluation/JumpList.h"
#include "evaluation/MeasurementLists.h"
#include "evaluation/WirbeloEvaluation.h"
#include "settings/AppSettings.h"
#include "settings/SettingRanges.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <cstdio>
#include <optional>

namespace {

// The usage text also states the defaults that evaluate applies when an option is missing.
const char *const Usage =
    "evaluate --mode N [--countdown C] [--reserve1 R] [--hopping-target H] [--debounce MS] "
    "[--cmj-limit MS] [--locale NAME] FILE   (FILE: raw record bytes; no --countdown = empty column (3); "
    "--reserve1 defaults to 10 x (Sekunden + countdown); --locale defaults to C)";

// Far above any real measurement (a 60-minute run is under 1 MB), far below
// what would strain memory.
constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;

// The range each numeric option accepts: what the program itself can store in
// the column or setting the option stands for.
SettingRange optionRange(const QString &option)
{
    // The largest value a 16-bit signed column can hold.
    constexpr int SmallIntMax = 32767; // COUNTDOWN, HOPPINGOPT
    if (option == QLatin1String("--countdown") || option == QLatin1String("--hopping-target"))
        return {0, SmallIntMax};
    if (option == QLatin1String("--debounce"))
        return SettingRanges::Entprellzeit;
    if (option == QLatin1String("--cmj-limit"))
        return SettingRanges::CMJPlaus;
    // This is the default for both --reserve1 and --mode; --mode is only narrowed to 1 to 6 after
    // all arguments are parsed.
    return {0, 2147483647}; // --reserve1 (an INTEGER column of tenths); --mode is checked later
}

// Every error leaves with status 2, after one line on standard error.
int fail(const QString &message)
{
    std::fprintf(stderr, "wirbelo-tool evaluate: %s\n", qPrintable(message));
    return 2;
}

// One overload for each phase type; each phase becomes [Start, Stop, Time, Tag].
QJsonArray phaseArray(const std::vector<Runter_> &v)
{
    QJsonArray a;
    for (const auto &p : v)
        a.append(QJsonArray{p.Start, p.Stop, p.Time, p.Tag});
    return a;
}

QJsonArray phaseArray(const std::vector<Hoch_> &v)
{
    QJsonArray a;
    for (const auto &p : v)
        a.append(QJsonArray{p.Start, p.Stop, p.Time, p.Tag});
    return a;
}

QJsonArray texts(const QStringList &list)
{
    QJsonArray a;
    for (const auto &t : list)
        a.append(t);
    return a;
}

// Each jump becomes a [Start, Stop] pair.
QJsonArray sprungData(const std::vector<SprungData> &v)
{
    QJsonArray a;
    for (const auto &d : v)
        a.append(QJsonArray{d.Start, d.Stop});
    return a;
}

// Numeric options stay empty optionals when absent, so the row gets an empty column rather than 0
// and the settings keep their defaults.
struct Options {
    int mode = 0;
    std::optional<int> countdown;
    std::optional<int> reserve1;
    std::optional<int> hoppingTarget;
    std::optional<int> debounce;
    std::optional<int> cmjLimit;
    QString locale = QStringLiteral("C");
    QString file;
};

// Parses the arguments; returns an error text, empty on success.
QString parseOptions(const QStringList &args, Options &o)
{
    const QStringList numeric = {"--mode", "--countdown", "--reserve1", "--hopping-target", "--debounce", "--cmj-limit"};
    bool haveMode = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Any argument starting with "--" must be a known option followed by a value; --locale
        // takes any text, and the others must be whole numbers.
        if (a.startsWith(QLatin1String("--"))) {
            if (!numeric.contains(a) && a != QLatin1String("--locale"))
                return QStringLiteral("unknown option %1").arg(a);
            if (i + 1 >= args.size())
                return QStringLiteral("%1 needs a value").arg(a);
            const QString value = args.at(++i);
            if (a == QLatin1String("--locale")) {
                o.locale = value;
                continue;
            }
            bool ok = false;
            const int n = value.toInt(&ok);
            if (!ok)
                return QStringLiteral("%1 needs a whole number, not \"%2\"").arg(a, value);
            // The negative check comes first so that it gives its own message, even though every
            // range also starts at 0.
            if (n < 0)
                return QStringLiteral("%1 must not be negative").arg(a);
            // For example, "--countdown 40000" parses but falls outside 0 to 32767 and is
            // rejected.
            if (const SettingRange range = optionRange(a); !range.contains(n))
                return QStringLiteral("%1 must lie between %2 and %3").arg(a).arg(range.min).arg(range.max);
            if (a == QLatin1String("--mode")) {
                o.mode = n;
                haveMode = true;
            } else if (a == QLatin1String("--countdown")) {
                o.countdown = n;
            } else if (a == QLatin1String("--reserve1")) {
                o.reserve1 = n;
            } else if (a == QLatin1String("--hopping-target")) {
                o.hoppingTarget = n;
            } else if (a == QLatin1String("--debounce")) {
                o.debounce = n;
            } else {
                o.cmjLimit = n;
            }
        } else if (o.file.isEmpty()) {
            // The first plain argument is the file; a second one is an error.
            o.file = a;
        } else {
            return QStringLiteral("more than one file given");
        }
    }
    if (!haveMode)
        return QStringLiteral("--mode is required");
    // The mode is checked here because optionRange gives it the wide default range.
    if (o.mode < 1 || o.mode > 6)
        return QStringLiteral("unknown mode %1 (1 to 6)").arg(o.mode);
    if (o.file.isEmpty())
        return QStringLiteral("no file given");
    return QString();
}

int evaluate(const QStringList &args)
{
    Options o;
    const QString error = parseOptions(args, o);
    if (!error.isEmpty())
        return fail(error);

    // Only a regular file of sensible size: a device or a pipe could block
    // forever or never end.
    const QFileInfo info(o.file);
    // A missing file passes this check, and the open below reports it.
    if (info.exists() && !info.isFile())
        return fail(QStringLiteral("%1 is not a regular file").arg(o.file));
    if (info.size() > MaxFileBytes)
        return fail(QStringLiteral("%1 is larger than %2 bytes").arg(o.file).arg(MaxFileBytes));
    QFile file(o.file);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(o.file, file.errorString()));
    // The file may have changed since it was looked at: read no more than the limit.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    // isSequential catches a pipe or device that got past the size check.
    if (file.isSequential() || bytes.size() > MaxFileBytes)
        return fail(QStringLiteral("%1 is not a regular file of at most %2 bytes").arg(o.file).arg(MaxFileBytes));

    AppSettings settings;
    if (o.debounce)
        settings.Entprellzeit = *o.debounce;
    if (o.cmjLimit)
        settings.CMJPlaus = *o.cmjLimit;
    // An unknown locale name is not rejected here; QLocale itself decides how it resolves.
    const QLocale locale(o.locale);

    StoredMeasurement row;
    row.ID = 1;
    row.Nummer = o.mode;
    // A fixed date rather than the current time, so repeated runs build the same row.
    row.Datum = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    row.Datenfeld = bytes;
    row.Countdown = o.countdown;
    row.HoppingOpt = o.hoppingTarget;
    // Without --reserve1 the value is tenths of the total run. If Sekunden were 30 and the
    // countdown column empty (3), this gives 10 x 33 = 330.
    row.Reserve1 = o.reserve1.value_or(10 * (settings.Sekunden + row.countdownOrDefault()));

    MeasurementState s;
    // The evaluator fills s from the raw bytes in the row; all the output below is read from s.
    Evaluator(settings).ShowAuswertung(row, modeOf(o.mode), s);
    const MeasurementLists lists(settings, locale);

    QJsonObject out;
    // All replayed records next to those accepted, so dropped records show as the difference.
    out["records"] = qint64(s.ReplayRecords.size());
    out["accepted"] = qint64(s.AcceptedRecords.size());
    out["KontaktAnzahl"] = s.KontaktAnzahl;

    QJsonArray alle;
    for (const auto &k : s.KontakteAlle)
        alle.append(QJsonArray{k.Start, k.Stop, k.Time, k.Chan, k.Tag});
    out["phases"] = QJsonObject{{"KontakteLinks", phaseArray(s.KontakteLinks)},
                                {"KontakteRechts", phaseArray(s.KontakteRechts)},
                                {"HubLinks", phaseArray(s.HubLinks)},
                                {"HubRechts", phaseArray(s.HubRechts)},
                                {"Stuetzphasen", phaseArray(s.Stuetzphasen)},
                                {"KontakteAlle", alle}};

    switch (o.mode) {
    case 1: {
        const ListRow r = lists.wirbeloRow(row, s);
        // Columns 0 to 8 and column 11; columns 9 and 10 are left out.
        out["row"] = texts(r.subItems.mid(0, 9) << r.subItems.at(11));
        QJsonArray samples, frequencies;
        for (const auto &sample : s.SampleRows)
            samples.append(texts(WirbeloEvaluation::sampleRowTexts(sample, locale)));
        for (const auto &p : s.FrequencyPoints)
            frequencies.append(QJsonArray{p.x, p.y});
        out["samples"] = samples;
        out["frequencies"] = frequencies;
        out["MaxFrequenz"] = s.MaxFrequenz;
        out["MaxFrequenzZeit"] = s.MaxFrequenzZeit;
        out["MittelFrequenz"] = s.MittelFrequenz;
        out["KonLi"] = s.KonLi;
        out["KonRe"] = s.KonRe;
        out["HubLi"] = s.HubLi;
        out["HubRe"] = s.HubRe;
        break;
    }
    case 2:
    case 3:
    case 6: {
        // The ntg row is only built when there are support phases; otherwise "row" is JSON null.
        if (s.Stuetzphasen.empty())
            out["row"] = QJsonValue::Null;
        else
            out["row"] = texts(lists.ntgRow(row, s, 1).subItems.mid(2, 6));
        const JumpListResult jumps = JumpList::build(s, modeOf(o.mode), settings, locale);
        QJsonArray rows;
        for (const auto &r : jumps.rows)
            rows.append(texts(QStringList{r.caption} << r.subItems.mid(0, 6) << r.subItems.value(6)));
        out["jumps"] = rows;
        if (o.mode == 6) {
            // averages is dereferenced only in mode 6.
            out["averages"] = texts(QStringList{jumps.averages->caption} << jumps.averages->subItems);
            out["warning"] = jumps.warning;
        }
        break;
    }
    case 4: {
        out["row"] = texts(lists.sidewaysRow(row, s, 1).subItems.mid(2, 4));
        const Seitliches_ &w = s.Seitliches;
        out["sideways"] = QJsonObject{{"Anzahl_Richtiger_Kontakte", w.Anzahl_Richtiger_Kontakte},
                                      {"Falscher_Start", w.Falscher_Start},
                                      {"Messung_Gestartet", w.Messung_Gestartet},
                                      {"Matte1_Data", sprungData(w.Matte1_Data)},
                                      {"Matte2_Data", sprungData(w.Matte2_Data)}};
        break;
    }
    case 5:
        out["row"] = texts(lists.cmjRow(row, s, 1).subItems.mid(2, 2));
        out["cmj"] = QJsonObject{{"FlugzeitCMJ", s.Cmj.FlugzeitCMJ},
                                 {"done", s.Cmj.Done},
                                 {"start_violated", s.Cmj.StartViolated}};
        break;
    }

    // Compact JSON plus a newline, so the whole result is a single line.
    const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}

// Registers the command under the name "evaluate".
const ToolCommandRegistration reg("evaluate", Usage, evaluate);

} // namespace
