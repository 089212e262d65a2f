#pragma once
// A full-screen font: name, size in points, colour, style and character set,
// the attributes the operator chooses in the options dialog. Sizes are design
// sizes; the drawing routines scale them to the surface height.
//
// Stored as a self-describing JSON text, for example
//   {"kind":"WirbeloFont","name":"Tahoma","size":48,"color":"#ffffff",
//    "style":["bold"],"charset":1}

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

struct ScreenFont {
    QString name;
    int size = 9;                 // points
    QColor color = Qt::white;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 1;              // kept for the stored values; the drawing ignores it

    // The font a fresh program starts with: the platform's default family and
    // size, in white so it shows on the black fill of the screens.
    static ScreenFont platformDefault();
    // The fallback of the settings when a stored font is missing: Tahoma 48, white.
    static ScreenFont tahomaFallback();

    // The font at `pointSize` (the scaled size) with this font's name and style.
    QFont toQFont(int pointSize) const;
    // Name, size and style taken from a font (colour and charset stay).
    void assignFrom(const QFont &font);

    QString encode() const;
    // Nothing when the text is not a stored font (empty, not JSON, no name or size).
    static std::optional<ScreenFont> decode(const QString &text);

    bool operator==(const ScreenFont &other) const = default;
};
