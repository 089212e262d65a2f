/*
 * Collects lines that are already quoted and joined, then writes them with CRLF endings. The text
 * is encoded as CP1252 when every character fits, otherwise as UTF-8 after a three-byte prefix.
 * The file is written through QSaveFile, so the target is replaced only on a successful commit.
 */
#include "reports/CsvWriter.h"

#include "reports/CsvField.h"
#include "settings/Cp1252Codec.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

namespace {
QString joinedWithCrLf(const QStringList &lines)
{
    QString text;
    for (const QString &l : lines) {
        text += l;
        // Every line, the last one included, ends with CRLF, so an empty line is written as just
        // CRLF.
        text += QStringLiteral("\r\n");
    }
    return text;
}
} // namespace

void CsvWriter::addLine(const QStringList &fields)
{
    m_lines.append(CsvField::line(fields));
}

void CsvWriter::addEmptyLine()
{
    m_lines.append(QString());
}

bool CsvWriter::needsUtf8() const
{
    for (const QString &l : m_lines) {
        // Uses the same per-text check that bytes relies on, so it predicts which encoding bytes
        // will choose.
        if (!Cp1252Codec::canEncode(l))
            return true;
    }
    return false;
}

QByteArray CsvWriter::bytes() const
{
    const QString text = joinedWithCrLf(m_lines);
    if (const std::optional<QByteArray> ansi = Cp1252Codec::encode(text))
        return *ansi;
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

bool CsvWriter::writeTo(const QString &path, QString *error) const
{
    const auto failed = [&](const QString &reason) {
        if (error)
            *error = QCoreApplication::translate("CsvWriter", "Die Datei %1 konnte nicht geschrieben werden:\n%2")
                         .arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    // QSaveFile writes to a temporary file; on any failure below, the existing file keeps its old
    // contents.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    const QByteArray data = bytes();
    if (file.write(data) != data.size()) {
        // The reason is read before cancelWriting, and cancelWriting discards the partial
        // temporary file.
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(reason);
    }
    if (!file.commit())
        return failed(file.errorString());
    return true;
}
