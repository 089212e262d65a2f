/*
 * Renders a report into an in-memory PDF. A QPdfWriter on a buffer gets A4 landscape without
 * margins at Resolution, a painter on it is wrapped in a ReportSurface, and ModeReport::preview
 * draws on that surface. The outcome keeps the bytes together with preview's error text.
 */
#include "reports/ReportDocument.h"

#include "reports/ModeReport.h"
#include "reports/ReportFonts.h"
#include "reports/ReportSurface.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace ReportDocument {

PdfOutcome renderPdf(const ReportInput &input)
{
    ReportFonts::registerTahoma();
    PdfOutcome out;
    QBuffer buffer(&out.pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // Writer and painter live in an inner block, so both are gone before the buffer is closed
        // and the outcome returned.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Wirbelo"));
        writer.setTitle(ModeReport::title(input.mode));
        writer.setResolution(Resolution);
        // With zero margins the canvas from pdfCanvasSize covers the whole page, which is why the
        // surface gets no offset (QPoint()).
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            out.error = QCoreApplication::translate("ReportDocument", "Das PDF-Dokument konnte nicht angelegt werden.");
            return out;
        }
        ReportSurface surface(painter, writer, ReportSurface::Kind::Pdf,
                              ReportSurface::pdfCanvasSize(writer, Resolution), QPoint(), Resolution);
        out.error = ModeReport::preview(input, surface);
        painter.end();
    }
    buffer.close();
    return out;
}

} // namespace ReportDocument
