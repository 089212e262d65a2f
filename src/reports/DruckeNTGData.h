#pragma once
// The NTG report (modes 2, 3 and 6): the jump measurement list line by line
// and, under every multiple-jump measurement, its jump list and in mode 6 its
// averages line, the averaged hops on a coloured band.

#include "reports/ReportInput.h"

#include <QColor>
#include <QString>

class ReportSurface;

// The band behind the hops that enter the hopping averages.
inline const QColor AveragedHopColour(255, 215, 197);

// Returns "" or the message of a failure that stopped the drawing.
QString DruckeNTGData(ReportSurface &MyCanvas, const ReportInput &input, const QString &lvTitel);
