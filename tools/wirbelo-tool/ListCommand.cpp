// wirbelo-tool list: one athlete's measurement list of one mode as JSON, the
// texts exactly as the main window shows them (same query, same list builder).
//
//   wirbelo-tool list [--data-dir DIR] --athlete ID --mode N [--locale NAME]
//
// Output: an array of rows, each an array of texts, caption first, the hidden
// ID column included.

#include "ToolCommand.h"
#include "ToolDatabase.h"

#include "acquisition/MeasurementState.h"
#include "presentation/ListStore.h"
#include "presentation/MeasurementListController.h"
#include "presentation/MeasurementListsObserver.h"
#include "presentation/ModeTable.h"
#include "storage/CursorHook.h"
#include "storage/DatabaseConnectionSettings.h"
#include "storage/DatabaseError.h"
#include "storage/MeasurementQueryText.h"
#include "storage/TDataModule1.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cstdio>
#include <optional>

namespace {

// Exits with status 2, with the message reduced to one line.
int fail(const QString &message)
{
    std::fprintf(stderr, "list: %s\n", qPrintable(message.simplified()));
    return 2;
}

// The list itself goes to the list store; everything else is screen work.
class NoScreen final : public MeasurementListsObserver {
public:
    // Reports the given mode as the current one; every other observer call does nothing, so
    // building the list only fills the ListStore.
    explicit NoScreen(Mode mode) : m_mode(mode) {}

    Mode currentMode() const override { return m_mode; }
    void setAthleteCommandsEnabled(bool) override {}
    void setStartEnabled(bool) override {}
    void setExportEnabled(bool) override {}
    void setTimeDisplay(const QString &) override {}
    void showRemainingExerciseTime() override {}
    void setCaption(const QString &) override {}
    void clearContactCounter() override {}
    void setPanels(const ModePanels &) override {}
    void showJumpDetails(bool) override {}
    void showEvaluation(const StoredMeasurement *, const MeasurementState &) override {}

private:
    Mode m_mode;
};

int list(const QStringList &args)
{
    std::optional<long long> athlete;
    std::optional<int> mode;
    std::optional<QLocale> locale;
    QStringList dataDirArgs;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Takes the next argument as the value and moves i past it; false when the option comes
        // last.
        const auto value = [&](QString *out) {
            if (i + 1 >= args.size())
                return false;
            *out = args.at(++i);
            return true;
        };
        QString v;
        if (a == QLatin1String("--athlete")) {
            bool ok = false;
            // The comma expression stores the number before ok is tested; 0 or a negative ID is
            // rejected.
            if (!value(&v) || (athlete = v.toLongLong(&ok), !ok) || *athlete <= 0)
                return fail(QStringLiteral("--athlete needs a positive number"));
        } else if (a == QLatin1String("--mode")) {
            bool ok = false;
            if (!value(&v) || (mode = v.toInt(&ok), !ok) || *mode < 1 || *mode > 6)
                return fail(QStringLiteral("--mode needs a number from 1 to 6"));
        } else if (a == QLatin1String("--locale")) {
            if (!value(&v) || v.isEmpty())
                return fail(QStringLiteral("--locale needs a name such as de_DE"));
            locale = QLocale(v);
        } else if (a == QLatin1String("--data-dir")) {
            if (!value(&v))
                return fail(QStringLiteral("--data-dir needs a folder"));
            dataDirArgs << a << v;
        } else if (a.startsWith(QLatin1String("--data-dir="))) {
            dataDirArgs << a;
        } else {
            return fail(QStringLiteral("unknown argument: ") + a);
        }
    }
    // Both --athlete and --mode are required; --locale falls back to the system locale and the
    // data folder to ToolDatabase's own default.
    if (!athlete || !mode)
        return fail(QStringLiteral("usage: list [--data-dir DIR] --athlete ID --mode N [--locale NAME]"));

    QString message;
    const std::optional<ToolDatabase> db = ToolDatabase::fromArguments(dataDirArgs, &message);
    if (!db)
        return fail(message);
    const AppSettings &settings = db->settings;
    const DatabaseConnectionSettings &connection = db->connection;

    try {
        TDataModule1 data;
        data.setConnection(connection);
        MeasurementState state;
        NoScreen screen(modeOf(*mode));
        ListStore store;
        // The controller writes each list it builds into store; the output below reads it from
        // there.
        MeasurementListController lists(data, settings, state, store, screen, locale.value_or(QLocale()));
        // The athlete list first, without its row handler; the measurement
        // query open, so that moving to the athlete builds the list.
        {
            // The braces limit how long both hooks stay detached, so they are back in place before
            // Locate below moves to the athlete.
            DetachedHook<CursorHook<>> quiet1(data.Query1.AfterScroll);
            DetachedHook<CursorHook<>> quiet2(data.Query2.AfterScroll);
            data.Query4.Open();
            data.Query1.Open();
            // Query2 is set to this athlete's and mode's query text before it opens.
            data.Query2.SQL.setLines(MeasurementQueryText::reopenVariant(*athlete, *mode));
            data.Query2.Open();
        }
        // Moving to the athlete is what builds the list into store; an unknown ID stops here.
        if (!data.Query1.Locate(QStringLiteral("ID"), *athlete))
            return fail(QStringLiteral("unknown athlete %1").arg(*athlete));

        QJsonArray out;
        // The table is chosen from the mode's ModeTable entry, the same one the main window fills
        // for that mode.
        for (const ListRow &row : store.table(ModeTable::row(modeOf(*mode)).list).rows) {
            QJsonArray texts;
            texts.append(row.caption);
            for (const QString &s : row.subItems)
                texts.append(s);
            out.append(texts);
        }
        // Indented JSON, unlike the single line that evaluate prints.
        std::fputs(QJsonDocument(out).toJson(QJsonDocument::Indented).constData(), stdout);
    } catch (const DatabaseError &e) {
        return fail(e.message());
    }
    return 0;
}

// Registers the command under the name "list" with its usage text.
ToolCommandRegistration reg("list", "list [--data-dir DIR] --athlete ID --mode N [--locale NAME]", list);
} // namespace
