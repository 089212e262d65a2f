#pragma once
// The one drawing surface of the reports: a printer page or a PDF page seen
// through a QPainter. Coordinates are integer device units from the top left
// of the printable area; text is placed by the top of its line, as the
// reports measure it.
//
// Font sizes are given as the reports state them. On the printer they are
// points. On the PDF canvas they are sizes at the screen's font resolution
// (96 pixels per inch) on a canvas of 600 units per inch, so 60 comes out as
// 9.6 pt on the page.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QPagedPaintDevice;

class ReportSurface {
public:
    enum class Kind { Printer, Pdf };

    // painter must be active on device. pageSize: the printable area in
    // device units; physicalOffset: the unprintable margin at the left and top.
    ReportSurface(QPainter &painter, QPagedPaintDevice &device, Kind kind, QSize pageSize,
                  QPoint physicalOffset = {}, int deviceResolution = 600);

    // A PDF page of the device as the preview sets it up (A4 landscape at
    // 600 units per inch): 7017 x 4958 units, no offsets.
    static QSize pdfCanvasSize(const QPagedPaintDevice &device, int resolution);

    Kind kind() const { return m_kind; }
    bool isPdf() const { return m_kind == Kind::Pdf; }
    int pageWidth() const { return m_pageSize.width(); }
    int pageHeight() const { return m_pageSize.height(); }
    QPoint physicalOffset() const { return m_offset; }

    // Font "name", size as the reports state it, bold or regular, colour.
    void setFont(double size, bool bold, const QColor &colour = Qt::black,
                 const QString &family = QStringLiteral("Tahoma"));
    QFont font() const;
    // The size last set, as the reports state it.
    double fontSize() const { return m_fontSize; }

    // A text with the top left of its line at (x, y).
    void TextOut(int x, int y, const QString &text);
    // A text from (x, y), showing only what falls inside rect.
    void TextRect(const QRect &rect, int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void fillRect(const QRect &rect, const QColor &colour);
    // A line in a colour and width of its own (charts); the pen position stays.
    void drawLine(QPoint from, QPoint to, const QColor &colour, int width);

    // Starts the next page; the page number counts from 1.
    void newPage();
    int pageNumber() const { return m_page; }

private:
    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    Kind m_kind;
    QSize m_pageSize;
    QPoint m_offset;
    double m_fontScale;
    double m_fontSize = 8;
    QPoint m_pen;
    int m_page = 1;
};
