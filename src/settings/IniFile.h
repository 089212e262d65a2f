#pragma once
// A small INI document that behaves like the Windows profile functions the
// app.ini format comes from, while keeping the file as the user sees it:
//
// - Section and key names match case-insensitively; the first section and the
//   first key of a name win. Names and values are trimmed of surrounding
//   blanks; values are taken verbatim otherwise (no quote or escape handling).
// - Every line is kept: comments (";" or "#"), unknown keys and sections,
//   blank lines, text before the first section.
// - setValue() replaces a key's line in place (keeping the key's spelling);
//   a new key goes after the last non-blank line of its section; a new section
//   is appended at the end after one blank line.
// - Code page: a file that is valid UTF-8 and holds non-ASCII text (or starts
//   with a UTF-8 byte-order mark) is read as UTF-8, a file with the UTF-16
//   byte-order mark as UTF-16, anything else as Windows-1252. Writing uses Windows-1252 whenever the whole text fits, so
//   the file stays readable by older Windows installations, and UTF-8 without
//   a byte-order mark only for text the code page cannot hold.
// - Line ends: those of the file read (CRLF or LF); a new file gets CRLF.
// - save() writes a temporary file beside the target and renames it, so an
//   abnormal end never leaves a half-written file.

#include <QString>
#include <QStringList>
#include <optional>

class IniFile {
public:
    // Parse file content (bytes as stored on disk).
    static IniFile fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;

    // A missing file gives an empty document and true; a file that exists but
    // cannot be read gives false and a message naming it.
    static bool load(const QString &path, IniFile &out, QString *errorMessage = nullptr);
    bool save(const QString &path, QString *errorMessage = nullptr) const;

    std::optional<QString> value(const QString &section, const QString &key) const;
    // Line breaks in the value would start new lines (new keys or sections),
    // so they are written as spaces.
    void setValue(const QString &section, const QString &key, const QString &value);
    void removeKey(const QString &section, const QString &key);
    bool hasSection(const QString &section) const;
    QStringList keys(const QString &section) const; // in file order

    // True when the file was read as Unicode (UTF-8 or UTF-16), not Windows-1252.
    bool isUtf8Source() const { return m_utf8Source; }

private:
    struct Range {
        int header = -1; // line of "[section]"
        int end = -1;    // one past the section's last line
    };
    std::optional<Range> findSection(const QString &section) const;
    int findKey(const Range &range, const QString &key) const;

    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\r\n");
    bool m_utf8Source = false;
};
