#pragma once
// The text of the "Info" message: "Version:" and the program's version as
// four numbers (major, minor, release, build), then CR LF.

#include <QString>

namespace VersionText {

// The version the program was built with (the project version of the build).
QString buildVersion();
// "Version:" + version as four numbers + CR LF. Missing numbers read 0; a
// version that is empty or not made of numbers reads 0.0.0.0.
QString message(const QString &version);
inline QString message() { return message(buildVersion()); }

} // namespace VersionText
