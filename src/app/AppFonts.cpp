/*
 * Makes the Tahoma family available and builds fonts from it. registerTahoma adds whichever of two
 * fixed font files exist, and tahoma asks for that family by name at a pixel size.
 */
#include "app/AppFonts.h"

#include <QFile>
#include <QFontDatabase>

namespace AppFonts {

bool registerTahoma()
{
    static const char *const files[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                        "/usr/share/wine/fonts/tahomabd.ttf"};
    for (const char *file : files) {
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    // The answer checks the family list rather than the add calls, so it is also true when the
    // family was already installed.
    return QFontDatabase::families().contains(QStringLiteral("Tahoma"));
}

QFont tahoma(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace AppFonts
