#pragma once
// Report-style lists as tree widgets: the caption is column 0, sub-item i is
// column i + 1. Columns carry their alignment, so rows added from text lists
// line up like their headers.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QTreeWidget;

struct ListColumn {
    QString caption;
    Qt::Alignment alignment = Qt::AlignHCenter;
    int width = -1;        // -1: sized to the caption; 0: hidden
    bool fillsRest = false; // takes the space left over
};

namespace ListViewSetup {

// Columns, font (Tahoma, pixel size), whole-row selection, read-only.
void setup(QTreeWidget *list, const QString &name, const QList<ListColumn> &columns,
           int fontPixels, bool gridLines);
// Width of each listed column := width of its sample text in the list's font + extra.
void fitToSamples(QTreeWidget *list, const QMap<int, QString> &samples, int extra);
// Replaces all rows; each row is caption, sub-item 0, sub-item 1, ...
void fill(QTreeWidget *list, const QList<QStringList> &rows);

} // namespace ListViewSetup
