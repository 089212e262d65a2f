/*
 * Builds the text of the version line from a dotted version string, by default the one fixed at
 * build time.
 */
#include "diagnostics/VersionText.h"

#include <QStringList>

#ifndef WIRBELO_VERSION
#define WIRBELO_VERSION ""
#endif

namespace VersionText {

QString buildVersion()
{
    return QStringLiteral(WIRBELO_VERSION);
}

QString message(const QString &version)
{
    QList<uint> numbers{0, 0, 0, 0};
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    if (parts.size() <= 4) {
        QList<uint> read;
        bool allNumbers = true;
        for (const QString &part : parts) {
            bool ok = false;
            const uint n = part.toUInt(&ok);
            allNumbers = allNumbers && ok && n <= 0xFFFF; // each is a 16-bit half of a version word
            read << n;
        }
        // A single bad part throws away every part, not only that one.
        if (allNumbers)
            for (int i = 0; i < read.size(); ++i)
                numbers[i] = read[i];
    }
    return QStringLiteral("Version:%1.%2.%3.%4\r\n").arg(numbers[0]).arg(numbers[1]).arg(numbers[2]).arg(numbers[3]);
}

} // namespace VersionText
