#pragma once
// Which report each mode prints, under which title, and on which paper
// orientation the printer runs it.

#include "reports/ReportInput.h"

#include <QString>

class ReportSurface;

namespace ModeReport {

// "WIRBELO", "NTG", "NTG (Hopping)", "Seitwärts springen", "CMJ"; "" outside 1 to 6.
QString title(int mode);
// The table report of mode 1 prints landscape, the line-flow reports portrait.
bool printsLandscape(int mode);

// The report of input.mode on a printer: in mode 1 the list, whatever page
// is shown; outside 1 to 6 nothing. Returns "" or a failure message.
QString print(const ReportInput &input, ReportSurface &canvas);
// The same into the preview: in mode 1 the page that is shown (the list or
// the frequency view), nothing when neither is.
QString preview(const ReportInput &input, ReportSurface &canvas);

} // namespace ModeReport
