// wirbelo-tool report: the PDF the print preview writes for one athlete and
// mode, from the same stored rows and the same report code.
//
//   wirbelo-tool report [--data-dir DIR] --mode N --athlete ID [--view list|frequency]
//                       [--locale NAME] [--language de|en] OUT.pdf
//
// Column widths are those of a freshly laid-out window (from the sample
// texts). --language en prints the English header size and uses the English
// translation when one is installed beside the program.

#include "ToolCommand.h"
#include "ToolDatabase.h"

#include "reports/PreviewFile.h"
#include "reports/ReportDocument.h"
#include "reports/ReportInputBuilder.h"
#include "storage/AthleteRecord.h"
#include "storage/CursorHook.h"
#include "storage/DatabaseConnectionSettings.h"
#include "storage/DatabaseError.h"
#include "presentation/MeasurementListController.h"
#include "storage/MeasurementQueryText.h"
#include "storage/TDataModule1.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Collapses the message to one line of single spaces, writes it with a "report:" prefix, and gives
// the exit status 2 that every failure below returns.
int fail(const QString &message)
{
    std::fprintf(stderr, "report: %s\n", qPrintable(message.simplified()));
    return 2;
}

// The program's English translation, where one is installed.
void loadEnglish(QTranslator &translator)
{
    // Tries three folders next to the program in order and installs the first one that loads. If
    // none loads, nothing is installed and the untranslated texts are used.
    const QString dir = QCoreApplication::applicationDirPath();
    for (const QString &folder : {dir + QStringLiteral("/translations"), dir + QStringLiteral("/../translations"),
                                  dir + QStringLiteral("/../share/wirbelo/translations")}) {
        if (translator.load(QStringLiteral("wirbelo_en"), folder)) {
            QCoreApplication::installTranslator(&translator);
            return;
        }
    }
}

int report(const QStringList &args)
{
    std::optional<long long> athlete;
    std::optional<int> mode;
    std::optional<QLocale> locale;
    ReportView view = ReportView::List;
    bool english = false;
    QString out;
    QStringList dataDirArgs;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Takes the argument after the option by advancing i, so the loop does not read it again.
        // It returns false when the option is the last argument.
        const auto value = [&](QString *v) {
            if (i + 1 >= args.size())
                return false;
            *v = args.at(++i);
            return true;
        };
        QString v;
        if (a == QLatin1String("--athlete")) {
            bool ok = false;
            // The comma expression stores the parsed value and then tests ok. For example, "abc"
            // fails the parse, while "0" parses but fails the positive check.
            if (!value(&v) || (athlete = v.toLongLong(&ok), !ok) || *athlete <= 0)
                return fail(QStringLiteral("--athlete needs a positive number"));
        } else if (a == QLatin1String("--mode")) {
            bool ok = false;
            if (!value(&v) || (mode = v.toInt(&ok), !ok) || *mode < 1 || *mode > 6)
                return fail(QStringLiteral("--mode needs a number from 1 to 6"));
        } else if (a == QLatin1String("--view")) {
            if (!value(&v) || (v != QLatin1String("list") && v != QLatin1String("frequency")))
                return fail(QStringLiteral("--view needs list or frequency"));
            view = v == QLatin1String("list") ? ReportView::List : ReportView::Frequency;
        } else if (a == QLatin1String("--locale")) {
            if (!value(&v) || v.isEmpty())
                return fail(QStringLiteral("--locale needs a name such as de_DE"));
            locale = QLocale(v);
        } else if (a == QLatin1String("--language")) {
            if (!value(&v) || (v != QLatin1String("de") && v != QLatin1String("en")))
                return fail(QStringLiteral("--language needs de or en"));
            english = v == QLatin1String("en");
        } else if (a == QLatin1String("--data-dir")) {
            if (!value(&v))
                return fail(QStringLiteral("--data-dir needs a folder"));
            // Both --data-dir forms are passed through unread, so ToolDatabase::fromArguments sees
            // them exactly as given.
            dataDirArgs << a << v;
        } else if (a.startsWith(QLatin1String("--data-dir="))) {
            dataDirArgs << a;
        } else if (a.startsWith(QLatin1String("--")) || !out.isEmpty()) {
            return fail(QStringLiteral("unknown argument: ") + a);
        } else {
            out = a;
        }
    }
    // Only athlete, mode and output are required. The view defaults to list, the language to
    // German and the locale to the default one.
    if (!athlete || !mode || out.isEmpty())
        return fail(QStringLiteral("usage: report [--data-dir DIR] --mode N --athlete ID [--view list|frequency] "
                                   "[--locale NAME] [--language de|en] OUT.pdf"));

    // The translator is declared here so it stays installed through rendering and is removed only
    // when report returns.
    QTranslator translator;
    if (english)
        loadEnglish(translator);

    QString message;
    const std::optional<ToolDatabase> db = ToolDatabase::fromArguments(dataDirArgs, &message);
    if (!db)
        return fail(message);
    const AppSettings &settings = db->settings;
    const DatabaseConnectionSettings &connection = db->connection;

    ReportRequest request;
    request.mode = *mode;
    request.view = view;
    request.today = QDate::currentDate();
    request.english = english;
    try {
        // The module lives only inside this block, so the athlete and the rows are copied into the
        // request before it ends.
        TDataModule1 data;
        data.setConnection(connection);
        // quiet1 and quiet2 wrap the AfterScroll hooks of Query1 and Query2 for as long as this
        // block runs.
        DetachedHook<CursorHook<>> quiet1(data.Query1.AfterScroll);
        DetachedHook<CursorHook<>> quiet2(data.Query2.AfterScroll);
        data.Query4.Open();
        data.Query1.Open();
        // Query1 is positioned on the athlete's row by ID. An ID that is not there ends the
        // command before Query2 is changed.
        if (!data.Query1.Locate(QStringLiteral("ID"), *athlete))
            return fail(QStringLiteral("unknown athlete %1").arg(*athlete));
        request.athlete = AthleteRecord::fromCurrentRow(data.Query1);
        // Query2's SQL is replaced with the list variant for this athlete and mode before it is
        // opened.
        data.Query2.SQL.setLines(MeasurementQueryText::listVariant(*athlete, *mode));
        data.Query2.Open();
        request.rows = MeasurementListController::allRows(data.Query2);
    } catch (const DatabaseError &e) {
        return fail(e.message());
    }

    // With no --locale given, QLocale() supplies the default locale for number and date
    // formatting.
    const ReportInput input = ReportInputBuilder(settings, locale.value_or(QLocale())).build(request);
    // Like the preview: what was drawn is written even when drawing stopped.
    const PdfOutcome pdf = ReportDocument::renderPdf(input);
    // The PDF is saved before the drawing error is checked, so a partial file is still written. A
    // save error is reported first, and a drawing error still gives exit status 2.
    const QString error = PreviewFile::save(out, pdf.pdf);
    if (!error.isEmpty())
        return fail(error);
    if (!pdf.error.isEmpty())
        return fail(pdf.error);
    return 0;
}

// Registered while static objects are set up, with needsGui true because the report draws with
// fonts.
ToolCommandRegistration reg("report",
                            "report [--data-dir DIR] --mode N --athlete ID [--view list|frequency] [--locale NAME] "
                            "[--language de|en] OUT.pdf",
                            report, true);
} // namespace
