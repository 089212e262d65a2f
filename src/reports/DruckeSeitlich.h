#pragma once
// The sideways-jumping report (mode 4): the measurement list line by line,
// the two mean support-time captions on two lines each.

#include "reports/ReportInput.h"

#include <QString>

class ReportSurface;

QString DruckeSeitlich(ReportSurface &MyCanvas, const ReportInput &input, const QString &lvTitel);

// A caption split for two header lines: the part before the first "(" and
// the part from it to the end. Without "(": nothing, then the text up to and
// including the first ")" (nothing without one).
QPair<QString, QString> splitCaption(const QString &caption);
