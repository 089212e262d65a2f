#pragma once
// The reports print in "Tahoma". Where the system lacks it, the
// metric-compatible files of the system's font folder are registered, so the
// PDF embeds them and the layout measures the same widths as the windows.

namespace ReportFonts {

// Registers tahoma.ttf and tahomabd.ttf once per process (needs a
// QGuiApplication); answers whether the family exists afterwards.
bool registerTahoma();

} // namespace ReportFonts
