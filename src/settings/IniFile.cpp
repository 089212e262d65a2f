/*
 * Keeps an INI file as the list of its text lines, with no parsed tree. Every lookup rescans the
 * lines for the section header and then for the key, and edits change, insert or delete single
 * lines, so comments, blank lines and unknown entries survive a save. fromBytes picks the encoding
 * and the line end once and stores the line end in m_lineEnd; toBytes joins the lines with it
 * again. load and save wrap these with file access and user-facing messages.
 */
#include "settings/IniFile.h"

#include "settings/Cp1252Codec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

bool isComment(const QString &trimmed)
{
    // Callers pass trimmed text, so indented comments count as comments too.
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// "[name]" -> name; nullopt for any other line.
std::optional<QString> sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // The first ']' ends the name, so [Ports] ; note gives Ports, and a line without ']' is not a
    // header.
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

// "key=value" -> key and value, trimmed; nullopt for comments and other lines.
std::optional<std::pair<QString, QString>> keyValue(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || isComment(t) || t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const int eq = t.indexOf(QLatin1Char('='));
    // eq <= 0 rejects lines without '=' and lines starting with it, so no key is ever empty; only
    // the first '=' splits, so a value may contain more.
    if (eq <= 0)
        return std::nullopt;
    return std::make_pair(t.left(eq).trimmed(), t.mid(eq + 1).trimmed());
}

QString displayName(const QString &path)
{
    // Messages show the absolute path with native separators.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString writeError(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("IniFile", "Die Datei \"%1\" kann nicht geschrieben werden: %2")
        .arg(displayName(path), reason);
}

} // namespace

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    QByteArray body = bytes;
    QString text;
    // The rest is decoded as UTF-16 little-endian; m_utf8Source is set for any Unicode source, not
    // just UTF-8.
    if (body.startsWith("\xFF\xFE")) {
        // Saved as "Unicode" by a Windows editor; the profile functions read that too.
        QStringDecoder utf16(QStringConverter::Utf16LE);
        text = utf16.decode(body.mid(2));
        ini.m_utf8Source = true;
    } else if (body.startsWith("\xEF\xBB\xBF")) {
        body.remove(0, 3);
        text = QString::fromUtf8(body);
        ini.m_utf8Source = true;
    } else {
        // Pure ASCII skips the UTF-8 attempt, since it reads the same either way.
        bool nonAscii = false;
        for (const char c : body) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                nonAscii = true;
                break;
            }
        }
        if (nonAscii) {
            // A strict decode: any invalid sequence sets hasError, and the whole file falls back
            // to Windows-1252, so a lone byte 0xE4 becomes its code-page character instead of a
            // replacement mark.
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            const QString asUtf8 = utf8.decode(body);
            if (!utf8.hasError()) {
                text = asUtf8;
                ini.m_utf8Source = true;
            }
        }
        if (!ini.m_utf8Source)
            text = Cp1252Codec::decode(body);
    }

    // Only the first line break sets the style: a bare LF gives "\n", while CRLF, CR-only files or
    // no break at all keep the CRLF default.
    const int firstLf = text.indexOf(QLatin1Char('\n'));
    if (firstLf >= 0 && (firstLf == 0 || text.at(firstLf - 1) != QLatin1Char('\r')))
        ini.m_lineEnd = QStringLiteral("\n");

    // CRLF is replaced first so it counts as one break, then lone CRs, so the split sees only LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Splitting empty text gives one empty string, which the next step removes, so an empty file
    // has no lines.
    ini.m_lines = text.split(QLatin1Char('\n'));
    // A final line end leaves an empty last element that is no line of its own.
    if (!ini.m_lines.isEmpty() && ini.m_lines.last().isEmpty())
        ini.m_lines.removeLast();
    return ini;
}

QByteArray IniFile::toBytes() const
{
    QString text;
    for (const QString &line : m_lines) {
        text += line;
        text += m_lineEnd;
    }
    // Every line, the last included, gets the line end. Windows-1252 is tried first and UTF-8
    // without a byte-order mark only when a character does not fit, so a file read as UTF-8 or
    // UTF-16 is written back in Windows-1252 whenever it can be.
    if (const auto cp1252 = Cp1252Codec::encode(text))
        return *cp1252;
    return text.toUtf8();
}

bool IniFile::load(const QString &path, IniFile &out, QString *errorMessage)
{
    QFile file(path);
    // A missing file is not an error: out becomes a fresh document with no lines and CRLF line
    // ends.
    if (!file.exists()) {
        out = IniFile();
        return true;
    }
    // On a read failure out is left unchanged.
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorMessage) {
            *errorMessage = QCoreApplication::translate("IniFile", "Die Datei \"%1\" kann nicht gelesen werden: %2")
                                .arg(displayName(path), file.errorString());
        }
        return false;
    }
    out = fromBytes(file.readAll());
    return true;
}

bool IniFile::save(const QString &path, QString *errorMessage) const
{
    // A new file is for its owner only: it may hold the database password.
    // An existing file keeps the permissions it has.
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorMessage)
            *errorMessage = writeError(path, file.errorString());
        return false;
    }
    if (isNew)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = toBytes();
    // A short write and a failed commit both end here; the target is replaced only by a successful
    // commit.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (errorMessage)
            *errorMessage = writeError(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

std::optional<IniFile::Range> IniFile::findSection(const QString &section) const
{
    // The first header whose name matches case-insensitively wins; later sections of the same name
    // are never found.
    for (int i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines.at(i));
        if (!name || name->compare(section, Qt::CaseInsensitive) != 0)
            continue;
        Range r;
        r.header = i;
        r.end = i + 1;
        // A section runs up to the next header or the end of the file, so trailing blank lines and
        // comments belong to it.
        while (r.end < m_lines.size() && !sectionName(m_lines.at(r.end)))
            ++r.end;
        return r;
    }
    return std::nullopt;
}

int IniFile::findKey(const Range &range, const QString &key) const
{
    // Only the lines after the header are searched, and the first matching key wins.
    for (int i = range.header + 1; i < range.end; ++i) {
        const auto kv = keyValue(m_lines.at(i));
        if (kv && kv->first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const auto range = findSection(section);
    if (!range)
        return std::nullopt;
    const int line = findKey(*range, key);
    if (line < 0)
        return std::nullopt;
    // findKey returned this line only because keyValue parsed it, so the optional holds a value.
    return keyValue(m_lines.at(line))->second;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // CRLF is replaced first, so a\r\nb becomes "a b" with one space, not two.
    QString flat = value;
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));

    const auto range = findSection(section);
    if (!range) {
        // One blank line separates the new section from earlier text, unless the document is empty
        // or already ends with a blank line.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(key + QLatin1Char('=') + flat);
        return;
    }
    const int line = findKey(*range, key);
    if (line >= 0) {
        // The key keeps its spelling from the file: comport=2 becomes comport=3 after writing
        // ComPort 3, and blanks around '=' are dropped.
        m_lines[line] = keyValue(m_lines.at(line))->first + QLatin1Char('=') + flat;
        return;
    }
    // The new key goes before the section's trailing blank lines, e.g. [A], x=1, a blank line,
    // then [B] gets it right after x=1, keeping the blank line before [B].
    int insertAt = range->end;
    while (insertAt > range->header + 1 && m_lines.at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, key + QLatin1Char('=') + flat);
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    const auto range = findSection(section);
    if (!range)
        return;
    const int line = findKey(*range, key);
    // Only the first key of that name is removed; duplicates stay.
    if (line >= 0)
        m_lines.removeAt(line);
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section).has_value();
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList result;
    const auto range = findSection(section);
    if (!range)
        return result;
    // Every key line is listed, duplicates included, in file order.
    for (int i = range->header + 1; i < range->end; ++i) {
        if (const auto kv = keyValue(m_lines.at(i)))
            result.append(kv->first);
    }
    return result;
}
