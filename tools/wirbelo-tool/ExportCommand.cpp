// wirbelo-tool export: the CSV export of the main window's "Exportieren"
// commands without the window, byte for byte the same file.
//
//   wirbelo-tool export [--data-dir DIR] --mode N (--athlete ID | --group ID | --all)
//                       [--locale NAME] OUT.csv
//
// --athlete exports that athlete ("Aktuellen Sportler"); --group and --all
// export the athlete list as the group selector filters it ("aktuelle
// Gruppe" with that group or with "alle"), in the list's start-up order.

#include "ToolCommand.h"
#include "ToolDatabase.h"

#include "reports/CsvExport.h"
#include "storage/AthleteListQuery.h"
#include "storage/DatabaseConnectionSettings.h"
#include "storage/DatabaseError.h"
#include "storage/GroupRepository.h"
#include "storage/TDataModule1.h"

#include <QLocale>
#include <cstdio>
#include <optional>

namespace {

const char *const Usage =
    "export [--data-dir DIR] --mode N (--athlete ID | --group ID | --all) [--locale NAME] OUT.csv";

int fail(const QString &message)
{
    std::fprintf(stderr, "export: %s\n", qPrintable(message.simplified()));
    return 2;
}

struct ExportArguments {
    std::optional<int> mode;
    std::optional<long long> athlete;
    std::optional<int> group;
    bool all = false;
    std::optional<QLocale> locale;
    QStringList dataDirArgs;
    QString out;
};

// Parses the arguments; an empty optional with *message set on a bad one.
std::optional<ExportArguments> parse(const QStringList &args, QString *message)
{
    ExportArguments a;
    const auto bad = [&](const QString &text) {
        *message = text;
        return std::optional<ExportArguments>();
    };
    int selectors = 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const auto value = [&](QString *out) {
            if (i + 1 >= args.size())
                return false;
            *out = args.at(++i);
            return true;
        };
        QString v;
        bool ok = false;
        if (arg == QLatin1String("--mode")) {
            if (!value(&v) || (a.mode = v.toInt(&ok), !ok) || *a.mode < 1 || *a.mode > 6)
                return bad(QStringLiteral("--mode needs a number from 1 to 6"));
        } else if (arg == QLatin1String("--athlete")) {
            ++selectors;
            if (!value(&v) || (a.athlete = v.toLongLong(&ok), !ok) || *a.athlete <= 0)
                return bad(QStringLiteral("--athlete needs a positive number"));
        } else if (arg == QLatin1String("--group")) {
            ++selectors;
            if (!value(&v) || (a.group = v.toInt(&ok), !ok) || *a.group <= 0)
                return bad(QStringLiteral("--group needs a positive number"));
        } else if (arg == QLatin1String("--all")) {
            ++selectors;
            a.all = true;
        } else if (arg == QLatin1String("--locale")) {
            if (!value(&v) || v.isEmpty())
                return bad(QStringLiteral("--locale needs a name such as de_DE"));
            a.locale = QLocale(v);
        } else if (arg == QLatin1String("--data-dir")) {
            if (!value(&v))
                return bad(QStringLiteral("--data-dir needs a folder"));
            a.dataDirArgs << arg << v;
        } else if (arg.startsWith(QLatin1String("--data-dir="))) {
            a.dataDirArgs << arg;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return bad(QStringLiteral("unknown argument: ") + arg);
        } else if (!a.out.isEmpty()) {
            return bad(QStringLiteral("only one output file: ") + arg);
        } else {
            a.out = arg;
        }
    }
    if (selectors > 1)
        return bad(QStringLiteral("give only one of --athlete, --group and --all"));
    if (!a.mode || selectors == 0 || a.out.isEmpty())
        return bad(QStringLiteral("usage: ") + QString::fromLatin1(Usage));
    return a;
}

int exportCsv(const QStringList &args)
{
    QString message;
    const std::optional<ExportArguments> a = parse(args, &message);
    if (!a)
        return fail(message);

    std::optional<ToolDatabase> db = ToolDatabase::fromArguments(a->dataDirArgs, &message);
    if (!db)
        return fail(message);
    AppSettings &settings = db->settings;
    settings.Modus = *a->mode;
    const DatabaseConnectionSettings &connection = db->connection;

    try {
        TDataModule1 data;
        data.setConnection(connection);
        // Query4 first: the athlete rows name their groups from it. No row
        // handlers are installed, so nothing but the export reads the rows.
        data.Query4.Open();
        AthleteListQuery athletes(data);
        if (a->group) {
            bool known = false;
            for (const GroupRepository::Row &g : GroupRepository(data).rows())
                known = known || g.id == *a->group;
            if (!known)
                return fail(QStringLiteral("unknown group %1").arg(*a->group));
            athletes.selectGroup(*a->group);
        } else {
            athletes.selectAll();
        }
        athletes.Query1Sort();
        if (a->athlete && !data.Query1.Locate(QStringLiteral("ID"), *a->athlete))
            return fail(QStringLiteral("unknown athlete %1").arg(*a->athlete));

        const int What = a->athlete ? CsvExport::CurrentAthlete : CsvExport::AthleteList;
        CsvExport exporter(data, settings, a->locale.value_or(QLocale()));
        if (exporter.ExportIt(What, *a->mode, a->out) != CsvExport::Result::Written)
            return fail(exporter.error());
    } catch (const DatabaseError &e) {
        return fail(e.message());
    }
    return 0;
}

ToolCommandRegistration reg("export", Usage, exportCsv);
} // namespace
