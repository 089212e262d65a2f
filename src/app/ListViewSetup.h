#pragma once
// Report-style lists: the caption is column 0, sub-item i is column i + 1.
// Columns carry their alignment, so rows line up like their headers. The
// measurement lists are views over the list store; the small lists (jump
// list, averages, frequency samples) are tree widgets filled with items.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QTreeView;
class QTreeWidget;

struct ListColumn {
    QString caption;
    Qt::Alignment alignment = Qt::AlignHCenter;
    int width = -1;        // -1: sized to the caption; 0: hidden
    bool fillsRest = false; // takes the space left over
};

namespace ListViewSetup {

// Font (Tahoma, pixel size), whole-row selection, read-only, uniform row
// heights and the column widths. The view's model must already have the
// columns (their captions are read from its header data).
void setup(QTreeView *list, const QString &name, const QList<ListColumn> &columns, int fontPixels, bool gridLines);
// A tree widget: its header captions and alignments, then the above.
void setup(QTreeWidget *list, const QString &name, const QList<ListColumn> &columns, int fontPixels, bool gridLines);
// Width of each listed column := width of its sample text in the list's font + extra.
void fitToSamples(QTreeView *list, const QMap<int, QString> &samples, int extra);
// Replaces all rows of a tree widget; each row is caption, sub-item 0, sub-item 1, ...
void fill(QTreeWidget *list, const QList<QStringList> &rows);

} // namespace ListViewSetup
