// The prints and the developer export of the raw data viewer.

#include "diagnostics/ui/TForm3.h"

#include "acquisition/MeasurementState.h"
#include "diagnostics/AllStuetzPrint.h"
#include "diagnostics/DeveloperExport.h"

#include <QChartView>
#include <QDate>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTreeWidget>

void TForm3::installPlatformDialogs()
{
    // Default seams: a folder dialog, a print dialog and an information box. Tests put their own
    // functions in their place.
    chooseExportFolder = [this](const QString &suggested) {
        return QFileDialog::getExistingDirectory(this, tr("Exportordner"), suggested);
    };
    askPrinter = [this](QPrinter &p) {
        // The dialog edits the shared printer in place, so the choices made in it also apply to
        // later prints.
        QPrintDialog dialog(&p, this);
        return dialog.exec() == QDialog::Accepted;
    };
    showMessage = [this](const QString &text) { QMessageBox::information(this, windowTitle(), text); };
}

bool TForm3::beginPrint(QPainter &painter)
{
    // When the printer cannot be opened, the user is told only if a message seam is set.
    if (painter.begin(&printer()))
        return true;
    if (showMessage)
        showMessage(tr("Der Drucker kann nicht benutzt werden."));
    return false;
}

QPrinter &TForm3::printer()
{
    // Made on first use: asking the system for its printers takes a moment.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void TForm3::printChart()
{
    QPrinter &p = printer();
    // The orientation stays on the shared printer; printRecordList does not reset it, and
    // PrintListview sets portrait again.
    p.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!beginPrint(painter))
        return;
    // Print margins 3, 7, 5 and 8 percent (left, top, right, bottom), stretched to fit.
    const double w = p.width();
    const double h = p.height();
    // Example: a page 1000 wide and 800 high gives a target at (30, 56) that is 920 wide and 680
    // high.
    const QRectF target(0.03 * w, 0.07 * h, w * (1 - 0.03 - 0.05), h * (1 - 0.07 - 0.08));
    // The empty source rectangle renders the whole view.
    Chart1->render(&painter, target, QRect(), Qt::IgnoreAspectRatio);
    painter.end();
}

void TForm3::printRecordList()
{
    QPrinter &p = printer();
    QPainter painter;
    if (!beginPrint(painter))
        return;
    // One screen pixel prints at its physical size on the screen.
    const double scaleX = double(p.logicalDpiX()) / ListView1->logicalDpiX();
    const double scaleY = double(p.logicalDpiY()) / ListView1->logicalDpiY();
    painter.scale(scaleX, scaleY);
    ListView1->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
}

void TForm3::PrintListview()
{
    QPrinter &p = printer();
    // Without a seam, or when the dialog is cancelled, nothing is printed.
    if (!askPrinter || !askPrinter(p))
        return;
    p.setDocName(QStringLiteral("Listview Print"));
    p.setCopyCount(1);
    p.setPageOrientation(QPageLayout::Portrait);

    AllStuetzPrint::Table table;
    // Captions and widths come from the list header as it is shown.
    for (int c = 0; c < ListView8->columnCount(); ++c) {
        table.captions << ListView8->headerItem()->text(c);
        table.widths << ListView8->columnWidth(c);
    }
    // The rows come from the stored copy, not from the list's items.
    table.rows = m_allContactRows;
    table.title = QStringLiteral("Name");
    table.date = m_locale.toString(QDate::currentDate(), QLocale::ShortFormat);

    QPainter painter;
    if (!beginPrint(painter))
        return;
    // The offset of the printable area from the paper's corner is passed on to draw.
    const QRect paper = p.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = p.pageRect(QPrinter::DevicePixel).toRect();
    AllStuetzPrint::draw(painter, p, QSize(p.width(), p.height()), page.topLeft() - paper.topLeft(), table);
    painter.end();
}

void TForm3::ListView4DblClick()
{
    // The export goes into a folder the user picks; the root of the system
    // drive is usually not writable.
    const QString folder = chooseExportFolder ? chooseExportFolder(m_exportFolder) : m_exportFolder;
    if (folder.isEmpty())
        return;
    QString error;
    const bool ok = DeveloperExport::write(folder, m_supportRows, m_state.StepPeriods, m_locale, &error);
    // The folder is remembered for the next offer only when the export succeeds.
    if (ok)
        m_exportFolder = folder;
    // The message is "export ok" or the error text from the export.
    if (showMessage)
        showMessage(ok ? QStringLiteral("export ok") : error);
}
