#include "diagnostics/DeveloperExport.h"

#include "evaluation/NumberFormat.h"
#include "settings/Cp1252Codec.h"

#include <QDir>
#include <QSaveFile>

namespace DeveloperExport {

namespace {

QByteArray ansiLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    // The texts are numbers and separators; a character the code page lacks
    // becomes "?", as the platform's own conversion does.
    if (auto bytes = Cp1252Codec::encode(text))
        return *bytes;
    QString plain;
    for (const QChar c : text)
        plain += Cp1252Codec::canEncode(QString(c)) ? c : QLatin1Char('?');
    return Cp1252Codec::encode(plain).value_or(QByteArray());
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *errorMessage)
{
    // Written beside the target and renamed over it, so a failed write
    // never leaves half a file in place of the old one.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (errorMessage)
        *errorMessage = QDir::toNativeSeparators(path) + QStringLiteral(":\n") + file.errorString();
    return false;
}

} // namespace

QByteArray listView2Text(const std::vector<ListRow> &supportRows)
{
    QStringList lines;
    for (const ListRow &row : supportRows)
        lines << row.caption + QLatin1Char(';') + row.subItems.value(0) + QLatin1Char(';') + row.subItems.value(1);
    return ansiLines(lines);
}

QByteArray alleText(const std::vector<Hoch_> &stepPeriods, const QLocale &locale)
{
    QStringList lines;
    for (const Hoch_ &p : stepPeriods) {
        lines << NumberFormat::general(p.Start, locale) + QLatin1Char(';') + NumberFormat::general(p.Stop, locale)
                     + QLatin1Char(';') + NumberFormat::general(p.Time, locale) + QLatin1Char(';')
                     + NumberFormat::general(1.0 / p.Time, locale);
    }
    return ansiLines(lines);
}

bool write(const QString &folder, const std::vector<ListRow> &supportRows, const std::vector<Hoch_> &stepPeriods,
           const QLocale &locale, QString *errorMessage)
{
    const QDir dir(folder);
    return writeFile(dir.filePath(QStringLiteral("listView2.txt")), listView2Text(supportRows), errorMessage)
           && writeFile(dir.filePath(QStringLiteral("alle.txt")), alleText(stepPeriods, locale), errorMessage);
}

} // namespace DeveloperExport
