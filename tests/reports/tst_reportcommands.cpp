// The print and preview commands: the printer path through a QPrinter that
// writes a PDF (no printer needed), the cancelled print dialog, the preview
// file in the temporary folder and the failures the operator is told about.

#include "PdfReader.h"
#include "ReportFixtures.h"

#include "reports/ui/ReportCommands.h"
#include "storage/DatabaseError.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace ReportFixtures;

namespace {

// Drives ReportCommands with each outside effect it exposes replaced by a lambda that records it.
// The printer dialog counts its calls and steers the printer into a PDF file. Opened files and
// operator messages land in string lists, and the preview folder is a temporary directory. Each
// test builds a Bench around one report input, calls DirektDruckenExecute or
// VorschauDruckenExecute or triggers the actions, then reads the printed or previewed PDF back
// with PdfReader and checks the counters. The last test builds its own ReportCommands whose data
// source throws, and checks that the error text is shown while nothing is printed or opened.
struct Bench {
    QWidget window;
    ReportInput input;
    // Members initialise in declaration order, so input is set before commands; the data callback
    // returns a copy of input at each call.
    ReportCommands commands{&window, [this] { return input; }};
    // dir is the preview folder and, unless WIRBELO_REPORT_KEEP is set, also holds the printed
    // PDF; both go away with the Bench.
    QTemporaryDir dir;
    QStringList messages;
    QStringList opened;
    int dialogs = 0;
    // What the fake printer dialog returns; false stands for the operator cancelling.
    bool accept = true;
    QString printed;

    explicit Bench(ReportInput in) : input(std::move(in))
    {
        // Set WIRBELO_REPORT_KEEP to a folder to keep the printed PDFs for a look.
        const QString keep = qEnvironmentVariable("WIRBELO_REPORT_KEEP");
        // The name carries the test function and the mode, so the data rows of one test don't
        // overwrite each other in a kept folder, e.g. printed-printerOrientationByMode-mode3.pdf.
        printed = QDir(keep.isEmpty() ? dir.path() : keep)
                      .filePath(QStringLiteral("printed-%1-mode%2.pdf")
                                    .arg(QString::fromLatin1(QTest::currentTestFunction()))
                                    .arg(input.mode));
        // A file left from an earlier run in a kept folder would make the existence and page
        // checks pass or fail for the wrong reason, so it is removed first.
        QFile::remove(printed);
        // The fake dialog counts itself and configures the printer before returning accept, so
        // even a cancelled dialog has touched the printer; the tests then see whether the commands
        // still print.
        commands.askPrinter = [this](QPrinter &printer) {
            ++dialogs;
            // What a dialog choosing "print to file" leaves behind, with two copies asked for.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setCopyCount(2);
            return accept;
        };
        commands.openFile = [this](const QString &path) { opened << path; };
        commands.showMessage = [this](const QString &text) { messages << text; };
        commands.previewFolder = [this] { return dir.path(); };
    }
};

} // namespace

class TestReportCommands : public QObject {
    Q_OBJECT
private slots:
    void printerOrientationByMode_data();
    void printerOrientationByMode();
    void cancelledDialogPrintsNothing();
    void emptyListPrintsOneEmptyPage();
    void drawingFailureIsReportedAndJobEnds();
    void druckoptionenRunsThePrintHandler();
    void previewWritesAndOpensNewFiles();
    void previewOfUnwritableFolderOpensNothing();
    void outsideModes();
    void unreadableDataIsShownNotPrinted();
};

void TestReportCommands::printerOrientationByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("title");
    QTest::newRow("mode 1: table, landscape") << 1 << true << "WIRBELO";
    QTest::newRow("mode 3: NTG, portrait") << 3 << false << "NTG";
    QTest::newRow("mode 4: sideways, portrait") << 4 << false << "Seitwärts";
    QTest::newRow("mode 5: CMJ, portrait") << 5 << false << "CMJ";
    QTest::newRow("mode 6: hopping, portrait") << 6 << false << "(Hopping)";
}

void TestReportCommands::printerOrientationByMode()
{
    QFETCH(int, mode);
    QFETCH(bool, landscape);
    QFETCH(QString, title);
    // Each mode prints once through the fake dialog with no message; the landscape column says
    // whether the page comes out wider than tall.
    Bench b(input(mode, 2));
    b.commands.DirektDruckenExecute();
    QCOMPARE(b.dialogs, 1);
    QCOMPARE(b.messages, QStringList());
    const PdfReader pdf(b.printed);
    QVERIFY(pdf.valid());
    QCOMPARE(pdf.pageSize().width() > pdf.pageSize().height(), landscape);
    // The PDF document info carries the job name "Listview Print", and the title appears exactly
    // once.
    QVERIFY(pdf.info().contains(QStringLiteral("Listview Print")));
    QCOMPARE(pdf.find(title).size(), 1);
    QVERIFY(pdf.pageText(1).contains(QStringLiteral("Müller , Anna")));
    // One copy whatever the dialog chose: the report appears once.
    QCOMPARE(pdf.pages(), 1);
    // The printer's sizes are points: the table body in 8 pt.
    if (mode == 1)
        QVERIFY(qAbs(pdf.find(QStringLiteral("Müller")).value(0).box.height() / 8 - 0.971) < 0.03);
    // Printing opened no file; opening is left to the preview.
    QVERIFY(b.opened.isEmpty());
}

void TestReportCommands::cancelledDialogPrintsNothing()
{
    Bench b(input(1, 2));
    // The dialog is still asked once, but its refusal leaves no file and no message.
    b.accept = false;
    b.commands.DirektDruckenExecute();
    QCOMPARE(b.dialogs, 1);
    QVERIFY(!QFileInfo::exists(b.printed));
    QVERIFY(b.messages.isEmpty());
}

void TestReportCommands::emptyListPrintsOneEmptyPage()
{
    // Mode 1 with zero rows still ends the job with one page, which holds no words.
    Bench b(input(1, 0));
    b.commands.DirektDruckenExecute();
    const PdfReader pdf(b.printed);
    QCOMPARE(pdf.pages(), 1);
    QVERIFY(pdf.words().isEmpty());
}

void TestReportCommands::drawingFailureIsReportedAndJobEnds()
{
    ReportInput in = input(6, 2);
    // Removing the averages of the first jump block makes drawing fail on row 1; the message names
    // that row, and the printed PDF is still valid, so the job was ended rather than left open.
    in.jumpBlocks[0]->averages.reset();
    Bench b(in);
    b.commands.DirektDruckenExecute();
    QCOMPARE(b.messages.size(), 1);
    QVERIFY2(b.messages[0].contains(QStringLiteral("Zeile 1 (2 ")), qPrintable(b.messages[0]));
    QVERIFY(PdfReader(b.printed).valid());

    // The preview shows the same message, then writes and opens what was drawn.
    const QString path = b.commands.VorschauDruckenExecute();
    // The second message comes from the preview drawing the same input; it still opens the
    // returned path.
    QCOMPARE(b.messages.size(), 2);
    QCOMPARE(b.opened, QStringList{path});
}

void TestReportCommands::druckoptionenRunsThePrintHandler()
{
    Bench b(input(5, 1));
    QAction print;
    QAction preview;
    // connectActions wires the given actions: print goes through the dialog, preview writes and
    // opens a file.
    b.commands.connectActions(&print, &preview);
    // Druckoptionen() is an action of its own, labelled "Drucken", and triggering it asks the
    // dialog like the print action.
    QCOMPARE(b.commands.Druckoptionen()->text(), QStringLiteral("Drucken"));
    b.commands.Druckoptionen()->trigger();
    QCOMPARE(b.dialogs, 1);
    print.trigger();
    QCOMPARE(b.dialogs, 2);
    preview.trigger();
    QCOMPARE(b.opened.size(), 1);
}

void TestReportCommands::previewWritesAndOpensNewFiles()
{
    Bench b(input(3, 2));
    const QString first = b.commands.VorschauDruckenExecute();
    const QString second = b.commands.VorschauDruckenExecute();
    QCOMPARE(b.opened, (QStringList{first, second}));
    // Two previews of the same input get different random names in the preview folder: ten ASCII
    // letters and ".pdf".
    QVERIFY(first != second);
    for (const QString &path : {first, second}) {
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(b.dir.path()).absoluteFilePath());
        QVERIFY(QFileInfo(path).fileName().contains(QRegularExpression(QStringLiteral("^[A-Za-z]{10}\\.pdf$"))));
        const PdfReader pdf(path);
        QCOMPARE(qRound(pdf.pageSize().width()), 842); // landscape whatever the mode
        QCOMPARE(pdf.find(QStringLiteral("NTG")).size(), 1);
    }
    // The preview never asks the printer dialog and shows no message on success.
    QVERIFY(b.messages.isEmpty());
    QCOMPARE(b.dialogs, 0);
}

void TestReportCommands::previewOfUnwritableFolderOpensNothing()
{
    Bench b(input(5, 1));
    // The subfolder is never created, so writing the preview there fails; the command returns an
    // empty path and names the folder with native separators.
    const QString folder = b.dir.filePath(QStringLiteral("missing"));
    b.commands.previewFolder = [folder] { return folder; };
    QCOMPARE(b.commands.VorschauDruckenExecute(), QString());
    QCOMPARE(b.messages.size(), 1);
    QVERIFY2(b.messages[0].contains(QDir::toNativeSeparators(folder)), qPrintable(b.messages[0]));
    QVERIFY(b.opened.isEmpty());
}

void TestReportCommands::outsideModes()
{
    // Mode 7 prints nothing, not even the dialog, while the preview still writes a blank single
    // page.
    Bench b(input(7, 0));
    b.commands.DirektDruckenExecute();
    QCOMPARE(b.dialogs, 0);
    const QString path = b.commands.VorschauDruckenExecute();
    const PdfReader pdf(path);
    QCOMPARE(pdf.pages(), 1);
    QVERIFY(pdf.words().isEmpty());
}

void TestReportCommands::unreadableDataIsShownNotPrinted()
{
    QWidget window;
    // The data source throws DatabaseError, standing for a lost connection while the report input
    // is built.
    ReportCommands commands(&window, []() -> ReportInput { throw DatabaseError(QStringLiteral("connection lost")); });
    QStringList messages;
    int dialogs = 0;
    int opened = 0;
    commands.showMessage = [&](const QString &text) { messages << text; };
    commands.askPrinter = [&](QPrinter &) { return ++dialogs, true; };
    commands.openFile = [&](const QString &) { ++opened; };
    commands.DirektDruckenExecute();
    QCOMPARE(commands.VorschauDruckenExecute(), QString());
    // Each command shows the error text once, and neither asks the dialog nor opens a file.
    QCOMPARE(messages, (QStringList{"connection lost", "connection lost"}));
    QCOMPARE(dialogs + opened, 0);
}

QTEST_MAIN(TestReportCommands)
#include "tst_reportcommands.moc"
