/*
 * Picks and writes the preview PDF path. newPath combines the temporary folder with ten letters
 * drawn by RandomString. save opens with truncation, writes and flushes, then closes, and it
 * returns a translated message at the first failing step.
 */
#include "reports/PreviewFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace PreviewFile {

QString RandomString(int len, const QString &CharSet, QRandomGenerator &random)
{
    QString out;
    // With no characters to draw from, the result is empty whatever len is.
    if (CharSet.isEmpty())
        return out;
    out.reserve(len);
    for (int i = 0; i < len; ++i)
        out += CharSet.at(int(random.bounded(quint32(CharSet.size()))));
    return out;
}

QString temporaryFolder()
{
    // The lowercase variable name is read first; Qt's own temporary path is used only when it is
    // unset or empty.
    const QString temp = qEnvironmentVariable("temp");
    return temp.isEmpty() ? QDir::tempPath() : QDir::fromNativeSeparators(temp);
}

QString newPath(const QString &folder)
{
    return QDir(folder).filePath(RandomString(10, Letters) + QStringLiteral(".pdf"));
}

QString save(const QString &path, const QByteArray &bytes)
{
    const auto failure = [&](const QString &reason) {
        return QCoreApplication::translate("PreviewFile", "Die Datei %1 konnte nicht geschrieben werden: %2")
            .arg(QDir::toNativeSeparators(path), reason);
    };
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failure(file.errorString());
    // A short write or a failed flush counts as failure; the reason is read before close so that
    // close cannot replace it.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        return failure(reason);
    }
    file.close();
    // Errors from close itself are caught here.
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    return QString();
}

} // namespace PreviewFile
