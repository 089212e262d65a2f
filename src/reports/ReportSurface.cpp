#include "reports/ReportSurface.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace {
// The font resolution the PDF sizes are meant at.
constexpr double ScreenFontResolution = 96.0;
} // namespace

ReportSurface::ReportSurface(QPainter &painter, QPagedPaintDevice &device, Kind kind, QSize pageSize,
                             QPoint physicalOffset, int deviceResolution)
    : m_painter(painter),
      m_device(device),
      m_kind(kind),
      m_pageSize(pageSize),
      m_offset(physicalOffset),
      m_fontScale(kind == Kind::Pdf ? ScreenFontResolution / deviceResolution : 1.0)
{
    m_painter.setPen(QPen(Qt::black, 1));
    m_painter.setBrush(Qt::NoBrush);
    setFont(8, false);
}

QSize ReportSurface::pdfCanvasSize(const QPagedPaintDevice &device, int resolution)
{
    // Each side is the page size in whole points times units per point.
    const QSize points = device.pageLayout().fullRectPoints().size();
    return QSize(int(std::lround(points.width() * resolution / 72.0)),
                 int(std::lround(points.height() * resolution / 72.0)));
}

void ReportSurface::setFont(double size, bool bold, const QColor &colour, const QString &family)
{
    m_fontSize = size;
    QFont f(family);
    f.setPointSizeF(size * m_fontScale);
    f.setBold(bold);
    // Metrics at the device's resolution, not rounded to screen pixels; no
    // ligatures or kerning, so every text is its plain characters (searchable
    // and copyable in the PDF) and measures as the sum of its advances.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    m_painter.setFont(f);
    QPen pen = m_painter.pen();
    m_painter.setPen(QPen(colour, pen.widthF()));
}

QFont ReportSurface::font() const
{
    return m_painter.font();
}

void ReportSurface::TextOut(int x, int y, const QString &text)
{
    m_painter.drawText(QPoint(x, y + m_painter.fontMetrics().ascent()), text);
}

void ReportSurface::TextRect(const QRect &rect, int x, int y, const QString &text)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    m_painter.save();
    m_painter.setClipRect(rect, Qt::IntersectClip);
    TextOut(x, y, text);
    m_painter.restore();
}

int ReportSurface::TextWidth(const QString &text) const
{
    return m_painter.fontMetrics().horizontalAdvance(text);
}

int ReportSurface::TextHeight(const QString &) const
{
    return m_painter.fontMetrics().height();
}

void ReportSurface::MoveTo(int x, int y)
{
    m_pen = QPoint(x, y);
}

void ReportSurface::LineTo(int x, int y)
{
    // Lines always black, one device unit wide, whatever the text colour.
    m_painter.save();
    m_painter.setPen(QPen(Qt::black, 1));
    m_painter.drawLine(m_pen, QPoint(x, y));
    m_painter.restore();
    m_pen = QPoint(x, y);
}

void ReportSurface::fillRect(const QRect &rect, const QColor &colour)
{
    m_painter.fillRect(rect, colour);
}

void ReportSurface::newPage()
{
    m_device.newPage();
    ++m_page;
}

void ReportSurface::drawLine(QPoint from, QPoint to, const QColor &colour, int width)
{
    m_painter.save();
    m_painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawLine(from, to);
    m_painter.restore();
}
