#pragma once
// "AllStuetz" printed as a ruled table: title, "Date:"/"Page:" line, a bold
// header row with the column captions and one text row per list row, over as
// many pages as needed. All geometry follows from the page in two relative
// units (a 21st of the page width, a 28.215th of its height), so the layout
// fits any printer resolution. Portrait, "Times New Roman" (or the
// metric-compatible Liberation Serif), no athlete line.

#include "evaluation/ListRow.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;
class QPainter;

class AllStuetzPrint {
public:
    struct Table {
        QStringList captions;   // every column is printed
        QList<int> widths;      // on-screen widths, one per caption
        std::vector<ListRow> rows;
        QString title;
        QString date;           // today's date as the user writes it
    };

    // Draws table with painter, which is active on device. pageSize is the
    // printable area in device units, physicalOffset the unprintable margin
    // at the left and top (0 on a PDF page). Further pages come from
    // device.newPage(). An empty table draws nothing.
    static void draw(QPainter &painter, QPagedPaintDevice &device, QSize pageSize, QPoint physicalOffset,
                     const Table &table);

    // The serif family the table prints in: "Times New Roman" when the
    // system has it, else Liberation Serif (registered from Debian's
    // fonts-liberation files when the font database lacks it).
    static QString fontFamily();
};
