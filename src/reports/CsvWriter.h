#pragma once
// The lines of an export (the line list the block writers append to) and the
// file they become: written at the end in one piece.
//
// Encoding: Windows-1252 without a byte-order mark, CR LF after every line,
// the last included. When a text holds a character Windows-1252 cannot show
// (a name such as "Łukasz"), the whole file is written as UTF-8 with a
// byte-order mark instead, which spreadsheet programs recognise, so nothing
// is lost.

#include <QByteArray>
#include <QString>
#include <QStringList>

class CsvWriter {
public:
    // A line of fields (each quoted where CsvField says so).
    void addLine(const QStringList &fields);
    void addEmptyLine();

    const QStringList &lines() const { return m_lines; }

    // The bytes of the file.
    QByteArray bytes() const;
    // True when bytes() is UTF-8 (some text does not fit Windows-1252).
    bool needsUtf8() const;

    // Replaces the file's contents with bytes(). The new contents are written
    // beside the file and moved over it only when complete, so a failure
    // leaves the old file as it was; error then names the file and the reason.
    bool writeTo(const QString &path, QString *error) const;

private:
    QStringList m_lines;
};
