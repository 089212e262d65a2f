/*
 * Maps a mode number to its report and title. Mode 1 prints the Wirbelo list through PrintListview
 * and previews either that list or the frequency details, depending on input.view. Modes 2, 3 and
 * 6 go to the NTG report, 4 to the sideways report and 5 to the CMJ report. Any other mode draws
 * nothing and returns an empty string.
 */
#include "reports/ModeReport.h"

#include "reports/DruckeCMJ.h"
#include "reports/DruckeNTGData.h"
#include "reports/DruckeSeitlich.h"
#include "reports/PrintDetailedWirbeloData.h"
#include "reports/PrintListview.h"

#include <QCoreApplication>

namespace ModeReport {

QString title(int mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("WIRBELO");
    case 2:
    case 3:
        return QStringLiteral("NTG");
    case 4:
        return QCoreApplication::translate("ModeReport", "Seitwärts springen");
    case 5:
        return QStringLiteral("CMJ");
    case 6:
        return QStringLiteral("NTG (Hopping)");
    default:
        return QString();
    }
}

bool printsLandscape(int mode)
{
    return mode == 1;
}

namespace {
// ColCount is passed as the column count minus two; PrintListview clamps it at 0.
QString wirbeloList(const ReportInput &input, ReportSurface &canvas)
{
    // All columns but the two hidden trailing ones.
    return PrintListview(input.list, int(input.list.columns.size()) - 2, canvas, input.heading, title(1));
}

QString jumpReport(const ReportInput &input, ReportSurface &canvas)
{
    switch (input.mode) {
    case 2:
    case 3:
    case 6:
        return DruckeNTGData(canvas, input, title(input.mode));
    case 4:
        return DruckeSeitlich(canvas, input, title(4));
    case 5:
        return DruckeCMJ(canvas, input, title(5));
    default:
        return QString();
    }
}
} // namespace

QString print(const ReportInput &input, ReportSurface &canvas)
{
    // The printer ignores input.view, so mode 1 always prints the list.
    return input.mode == 1 ? wirbeloList(input, canvas) : jumpReport(input, canvas);
}

QString preview(const ReportInput &input, ReportSurface &canvas)
{
    if (input.mode != 1)
        return jumpReport(input, canvas);
    switch (input.view) {
    case ReportView::List:
        return wirbeloList(input, canvas);
    case ReportView::Frequency:
        // This title is translated and passed directly, not taken from title().
        return PrintDetailedWirbeloData(canvas, input, QCoreApplication::translate("ModeReport", "Details"));
    case ReportView::None:
        break;
    }
    return QString();
}

} // namespace ModeReport
