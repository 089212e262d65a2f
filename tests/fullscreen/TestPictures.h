#pragma once
// Background pictures made for the tests: plain colours and patterns painted
// here, saved as JPEG, BMP or PNG into a folder the test owns.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

namespace TestPictures {

// A uniform picture; uniform colours survive JPEG compression almost unchanged.
inline QImage plain(QColor color, QSize size = QSize(320, 180))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A picture a person would recognise on a screenshot: a sky-to-grass gradient
// with a sun and a running track.
inline QImage scenery(QColor top, QColor bottom, QSize size = QSize(800, 450))
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 220, 80));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(size.width() / 6, size.height() / 5), size.height() / 10, size.height() / 10);
    p.setBrush(QColor(170, 60, 40));
    p.drawRect(0, size.height() * 3 / 4, size.width(), size.height() / 8);
    p.setPen(QPen(Qt::white, 3));
    for (int lane = 1; lane < 4; ++lane) {
        const int y = size.height() * 3 / 4 + lane * size.height() / 32;
        p.drawLine(0, y, size.width(), y);
    }
    return image;
}

inline QString save(const QImage &image, const QString &path)
{
    return image.save(path) ? path : QString();
}

} // namespace TestPictures
