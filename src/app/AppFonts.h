#pragma once
// The program's fonts: "Tahoma" in pixel sizes. The metric-compatible files
// of the system's font folder are registered at start-up when present, so
// widths measured from sample texts come out as designed.

#include <QFont>

namespace AppFonts {

// Registers tahoma.ttf and tahomabd.ttf; answers whether the family exists afterwards.
bool registerTahoma();
QFont tahoma(int pixelSize, bool bold = false);

} // namespace AppFonts
