/*
 * Makes the Tahoma family known to Qt, adding font files only when the system does not list it.
 */
#include "reports/ReportFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QString>

namespace ReportFonts {

bool registerTahoma()
{
    const QString family = QStringLiteral("Tahoma");
    if (QFontDatabase::families().contains(family))
        return true;
    // Each file that exists is added and a missing one is skipped, so the final lookup decides the
    // answer.
    for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    return QFontDatabase::families().contains(family);
}

} // namespace ReportFonts
