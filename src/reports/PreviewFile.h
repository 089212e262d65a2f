#pragma once
// The preview's PDF file: a random name of ten letters in the temporary
// folder, written whole; a file that cannot be written is reported with its
// name and the reason.

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

namespace PreviewFile {

inline const QString Letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// len characters, each drawn independently and uniformly from CharSet.
QString RandomString(int len, const QString &CharSet, QRandomGenerator &random = *QRandomGenerator::global());

// The folder: the environment variable "temp" when set, otherwise the
// system's temporary folder.
QString temporaryFolder();
// folder + "/" + ten random letters + ".pdf".
QString newPath(const QString &folder = temporaryFolder());

// Writes bytes to path, replacing a file of that name. Returns "" or a
// message naming the file and the reason.
QString save(const QString &path, const QByteArray &bytes);

} // namespace PreviewFile
