#pragma once
// Windows-1252, the code page app.ini files of existing Windows installations
// are written in. Qt's own converters know only UTF and Latin-1, and Latin-1
// differs in 0x80..0x9F (euro sign, typographic quotes, dashes), so the table
// lives here. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control of the same value, as Windows does, so
// every byte sequence survives a decode/encode round trip.

#include <QByteArray>
#include <QString>
#include <optional>

class Cp1252Codec {
public:
    static QString decode(const QByteArray &bytes);
    // nullopt when the text holds a character the code page cannot show.
    static std::optional<QByteArray> encode(const QString &text);
    static bool canEncode(const QString &text);
};
