#pragma once
// Where text was drawn on a rendered screen: the pixels that differ from a
// reference render (the same screen without text) or from a background colour.

#include <QColor>
#include <QImage>
#include <QRect>

namespace ImageInk {

inline bool differs(QRgb a, QRgb b, int tolerance = 40)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b))
        > tolerance;
}

// Bounding box of the pixels of `image` inside `area` that differ from `reference`.
inline QRect against(const QImage &image, const QImage &reference, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (differs(image.pixel(x, y), reference.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return left == INT_MAX ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Bounding box of the pixels inside `area` that differ from one colour.
inline QRect against(const QImage &image, QColor background, QRect area = QRect())
{
    QImage plain(image.size(), QImage::Format_RGB32);
    plain.fill(background);
    return against(image.convertToFormat(QImage::Format_RGB32), plain, area);
}

} // namespace ImageInk
