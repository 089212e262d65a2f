/*
 * Turns the print and preview actions into report output. Each command first pulls a ReportInput
 * from the injected source. It then either draws that input through a ReportSurface onto a printer
 * chosen in a dialog, or renders it to PDF bytes, saves them under a new preview path and hands
 * the file to the desktop. The dialog, file opener, message box and preview folder are
 * std::function members set to Qt defaults in the constructor, so they can be replaced before a
 * command runs.
 */
#include "reports/ui/ReportCommands.h"

#include "reports/ModeReport.h"
#include "reports/PreviewFile.h"
#include "reports/ReportDocument.h"
#include "reports/ReportFonts.h"
#include "reports/ReportSurface.h"
#include "storage/DatabaseError.h"

#include <QAction>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QUrl>

ReportCommands::ReportCommands(QWidget *window, InputSource source)
    : QObject(window), m_window(window), m_source(std::move(source))
{
    // Owned by this object through its parent; its trigger runs the same handler as a connected
    // print action.
    m_druckoptionen = new QAction(tr("Drucken"), this);
    m_druckoptionen->setObjectName(QStringLiteral("Druckoptionen"));
    connect(m_druckoptionen, &QAction::triggered, this, [this] { DirektDruckenExecute(); });

    // The defaults capture this and m_window; m_window is also this object's QObject parent, so it
    // outlives every call.
    askPrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, m_window);
        return dialog.exec() == QDialog::Accepted;
    };
    openFile = [](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    showMessage = [this](const QString &text) { QMessageBox::warning(m_window, QString(), text); };
    previewFolder = [] { return PreviewFile::temporaryFolder(); };
}

void ReportCommands::connectActions(QAction *printAction, QAction *previewAction)
{
    // Either action may be null and is then left unconnected; calling this twice connects twice,
    // and one trigger then runs the handler twice.
    if (printAction)
        connect(printAction, &QAction::triggered, this, [this] { DirektDruckenExecute(); });
    if (previewAction)
        connect(previewAction, &QAction::triggered, this, [this] { VorschauDruckenExecute(); });
}

std::optional<ReportInput> ReportCommands::readInput()
{
    // Any DatabaseError or std::exception from the source becomes a message and an empty result;
    // DatabaseError is caught first so its own message text is shown instead of what().
    try {
        return m_source();
    } catch (const DatabaseError &e) {
        showMessage(e.message());
    } catch (const std::exception &e) {
        showMessage(QString::fromLocal8Bit(e.what()));
    }
    return std::nullopt;
}

void ReportCommands::DirektDruckenExecute()
{
    const std::optional<ReportInput> read = readInput();
    if (!read)
        return;
    const ReportInput &input = *read;
    // Checked before the dialog, so a mode without a report title never asks for a printer.
    if (ModeReport::title(input.mode).isEmpty())
        return; // no report in this mode: nothing is printed
    ReportFonts::registerTahoma();
    // HighResolution makes printer.resolution() report the device's own dots per inch, which is
    // passed on to ReportSurface below.
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrinter(printer))
        return;
    // Whatever the dialog chose: one copy, the report's orientation.
    printer.setDocName(QStringLiteral("Listview Print"));
    printer.setCopyCount(1);
    printer.setPageOrientation(ModeReport::printsLandscape(input.mode) ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every return below, including the early one when begin()
    // fails.
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    QPainter painter;
    if (!painter.begin(&printer)) {
        showMessage(tr("Der Druckauftrag konnte nicht begonnen werden."));
        return;
    }
    const int resolution = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    // Offset of the printable area from the paper's corner in device pixels, e.g. a 4 mm margin at
    // 1200 dpi gives about 189 pixels on that axis.
    const QPoint offset = layout.paintRectPixels(resolution).topLeft() - layout.fullRectPixels(resolution).topLeft();
    ReportSurface surface(painter, printer, ReportSurface::Kind::Printer, QSize(printer.width(), printer.height()),
                          offset, resolution);
    // An empty string means the report was printed; any other text is shown after the job is
    // closed.
    const QString error = ModeReport::print(input, surface);
    painter.end(); // the job ends normally, also after a failure
    if (!error.isEmpty())
        showMessage(error);
}

QString ReportCommands::VorschauDruckenExecute()
{
    const std::optional<ReportInput> read = readInput();
    if (!read)
        return QString();
    const ReportInput &input = *read;
    const QString path = PreviewFile::newPath(previewFolder());
    PdfOutcome pdf;
    {
        // The block ends the guard's life, so the wait cursor covers only rendering and not the
        // message boxes that follow.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        pdf = ReportDocument::renderPdf(input);
    }
    // A rendering message is shown without ending the command; whatever bytes pdf holds are still
    // saved and opened.
    if (!pdf.error.isEmpty())
        showMessage(pdf.error);
    const QString error = PreviewFile::save(path, pdf.pdf);
    if (!error.isEmpty()) {
        showMessage(error);
        return QString();
    }
    // Only a file saved without error reaches the viewer and is returned; every other exit returns
    // an empty string.
    openFile(path);
    return path;
}
