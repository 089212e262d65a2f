#pragma once
// The preview's PDF document: every page A4 landscape (842 x 595 pt) with a
// canvas of 600 units per inch (7017 x 4958 units); the first page is added
// before the report draws, the report adds further pages itself.

#include "reports/ReportInput.h"

#include <QByteArray>
#include <QString>

struct PdfOutcome {
    QByteArray pdf;   // the document, also when drawing stopped early
    QString error;    // "" or what stopped the drawing
};

namespace ReportDocument {

constexpr int Resolution = 600;

PdfOutcome renderPdf(const ReportInput &input);

} // namespace ReportDocument
