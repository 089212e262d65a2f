#pragma once
// The preview of the mode-1 frequency view ("Details"): what that view
// shows, the frequency curve of the current measurement as a chart and its
// sample list beside it, under the athlete line and the date.

#include "reports/ReportInput.h"

#include <QString>

class ReportSurface;

// Draws nothing when input.frequency is empty (no measurement is current).
QString PrintDetailedWirbeloData(ReportSurface &MyCanvas, const ReportInput &input, const QString &lvTitel);
