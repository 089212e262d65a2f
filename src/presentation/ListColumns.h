#pragma once
// The columns of every list: translatable caption, alignment, width hint and
// the sample text the on-screen width is measured from. The windows lay
// their lists out from these; reports and export print the same captions.

#include "presentation/ListKind.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <Qt>

struct ListColumnSpec {
    QString caption;
    Qt::Alignment alignment = Qt::AlignHCenter;
    // -1: as wide as the caption; 0: hidden (id and marker columns); > 0: pixels.
    int widthHint = -1;
    bool fillsRest = false;   // takes the space left over
    QString sample;           // when set: width := sample in the list's font + sampleExtra
    int sampleExtra = 50;

    bool hidden() const { return widthHint == 0; }
};

class ListColumns {
    Q_DECLARE_TR_FUNCTIONS(ListColumns)
public:
    static QList<ListColumnSpec> columns(ListKind kind);
    // Font pixel size of the list and whether it draws grid lines.
    static int fontPixels(ListKind kind);
    static bool gridLines(ListKind kind);
};
