#pragma once
// The CMJ report (mode 5): the measurement list line by line.

#include "reports/ReportInput.h"

#include <QString>

class ReportSurface;

QString DruckeCMJ(ReportSurface &MyCanvas, const ReportInput &input, const QString &lvTitel);
