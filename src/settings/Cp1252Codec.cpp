/*
 * Converts between Windows-1252 bytes and QString. A 32-entry table covers bytes 0x80..0x9F, and
 * every other byte maps to the character of the same value. decode never fails; encode and
 * canEncode share encodeChar, which rejects any UTF-16 unit the page has no byte for.
 */
#include "settings/Cp1252Codec.h"

namespace {
// Unicode of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> encodeChar(char16_t c)
{
    // ASCII and 0xA0..0xFF become the byte of the same value; only the range 0x80..0x9F needs the
    // table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // Linear search over the 32 entries; the index found is the byte's offset from 0x80.
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}
} // namespace

QString Cp1252Codec::decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    // One QChar per byte, so the text is exactly as long as the input.
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0)
            text.append(QChar(kHighControls[b - 0x80]));
        else
            text.append(QChar(char16_t(b)));
    }
    return text;
}

std::optional<QByteArray> Cp1252Codec::encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        // Surrogate halves fall outside both ranges and the table, so any character beyond the
        // Basic Multilingual Plane makes the whole result nullopt.
        const auto b = encodeChar(c.unicode());
        if (!b)
            return std::nullopt;
        bytes.append(*b);
    }
    return bytes;
}

bool Cp1252Codec::canEncode(const QString &text)
{
    for (const QChar c : text) {
        if (!encodeChar(c.unicode()))
            return false;
    }
    return true;
}
