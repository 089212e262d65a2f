/*
 * Converts a screen font between its fields, a QFont for drawing or for the font dialog, and a
 * stored JSON text. encode writes a compact object tagged with the kind marker and lists the style
 * flags as words. decode accepts only an object with that marker, a non-empty name and a positive
 * size. A missing colour becomes black, a missing charset 1, and the style flags come from whether
 * the array holds each word.
 */
#include "fullscreen/ScreenFont.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kKind = QStringLiteral("WirbeloFont");
} // namespace

ScreenFont ScreenFont::platformDefault()
{
    const QFont font = QGuiApplication::font();
    ScreenFont f;
    f.name = font.family();
    // pointSize is -1 for a pixel-sized font, so 9 points is used then.
    f.size = font.pointSize() > 0 ? font.pointSize() : 9;
    return f;
}

ScreenFont ScreenFont::tahomaFallback()
{
    ScreenFont f;
    f.name = QStringLiteral("Tahoma");
    f.size = 48;
    f.color = Qt::white;
    return f;
}

QFont ScreenFont::toQFont(int pointSize) const
{
    QFont font(name);
    // A scaled size can round to 0, and setPointSize needs a positive value.
    font.setPointSize(std::max(1, pointSize));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

void ScreenFont::assignFrom(const QFont &font)
{
    name = font.family();
    // A pixel-sized font keeps the previous point size.
    if (font.pointSize() > 0)
        size = font.pointSize();
    bold = font.bold();
    italic = font.italic();
    underline = font.underline();
    strikeOut = font.strikeOut();
}

QString ScreenFont::encode() const
{
    QJsonArray style;
    if (bold)
        style.append(QStringLiteral("bold"));
    if (italic)
        style.append(QStringLiteral("italic"));
    if (underline)
        style.append(QStringLiteral("underline"));
    if (strikeOut)
        style.append(QStringLiteral("strikeout"));
    // The colour is written as #rrggbb, so any alpha is dropped.
    const QJsonObject o{{QStringLiteral("kind"), kKind},
                        {QStringLiteral("name"), name},
                        {QStringLiteral("size"), size},
                        {QStringLiteral("color"), color.name(QColor::HexRgb)},
                        {QStringLiteral("style"), style},
                        {QStringLiteral("charset"), charset}};
    // Compact output keeps the stored value on one line.
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<ScreenFont> ScreenFont::decode(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QString name = o.value(QStringLiteral("name")).toString();
    const int size = o.value(QStringLiteral("size")).toInt(0);
    // Size 0 also covers a missing or non-numeric size, since toInt(0) returns 0 then.
    if (o.value(QStringLiteral("kind")).toString() != kKind || name.isEmpty() || size <= 0)
        return std::nullopt;

    ScreenFont f;
    f.name = name;
    f.size = size;
    const QColor color(o.value(QStringLiteral("color")).toString());
    // A missing or unreadable colour becomes black, not the white of a new ScreenFont.
    f.color = color.isValid() ? color : QColor(Qt::black);
    const QJsonArray style = o.value(QStringLiteral("style")).toArray();
    // Order and unknown words in the style array have no effect.
    f.bold = style.contains(QStringLiteral("bold"));
    f.italic = style.contains(QStringLiteral("italic"));
    f.underline = style.contains(QStringLiteral("underline"));
    f.strikeOut = style.contains(QStringLiteral("strikeout"));
    // A missing or non-integer charset reads as 1.
    f.charset = o.value(QStringLiteral("charset")).toInt(1);
    return f;
}
