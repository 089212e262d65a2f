/*
 * Configures report-style lists. Both setup overloads apply the same font, selection, read-only
 * and column-width rules. The tree-widget overload first sets the column count and header
 * captions, and stores the column alignments as a dynamic property on the widget. fill reads that
 * property back to align each new row's cells like their headers, so that overload of setup must
 * run before fill for rows to be aligned. fitToSamples widens visible columns to sample texts,
 * never narrower than their caption.
 */
#include "app/ListViewSetup.h"

#include "app/AppFonts.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

namespace ListViewSetup {

static const char *const alignmentsProperty = "wirbeloAlignments";

// Captions come from the model's horizontal header, so the model must already carry them when
// fitToSamples runs.
static QString captionOf(const QTreeView *list, int column)
{
    return list->model()->headerData(column, Qt::Horizontal).toString();
}

void setup(QTreeView *list, const QString &name, const QList<ListColumn> &columns, int fontPixels, bool gridLines)
{
    list->setObjectName(name);
    list->setFont(AppFonts::tahoma(fontPixels));
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    // Without it the view measures every row, which a long list pays for on each change.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    // Grid lines are drawn as right and bottom item borders, and the second rule keeps selected
    // items in the palette's highlight colours.
    if (gridLines) {
        list->setStyleSheet(QStringLiteral(
            "QTreeView::item { border-right: 1px solid #d8d8d8; border-bottom: 1px solid #d8d8d8; }"
            "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    }

    // Column widths come from the captions and hints, never from the rows.
    QHeaderView *header = list->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // A minimum of 0 lets explicit widths smaller than the style's default minimum stay as given.
    header->setMinimumSectionSize(0);
    const QFontMetrics fm(list->font());
    for (int i = 0; i < columns.size(); ++i) {
        const ListColumn &c = columns[i];
        // A width of 0 hides the column, a positive width is used as is, and any negative width
        // sizes the column to the caption plus 16 pixels; a caption 40 pixels wide gives 56.
        if (c.width == 0) {
            list->setColumnHidden(i, true);
        } else if (c.width > 0) {
            list->setColumnWidth(i, c.width);
        } else {
            list->setColumnWidth(i, fm.horizontalAdvance(c.caption) + 16);
        }
        // fillsRest is applied whatever the width, and since the last section no longer stretches
        // by itself, only these columns take the leftover space.
        if (c.fillsRest)
            header->setSectionResizeMode(i, QHeaderView::Stretch);
    }
}

void setup(QTreeWidget *list, const QString &name, const QList<ListColumn> &columns, int fontPixels, bool gridLines)
{
    list->setColumnCount(int(columns.size()));
    QStringList captions;
    QList<int> alignments;
    for (const ListColumn &c : columns) {
        captions << c.caption;
        alignments << int(c.alignment);
    }
    list->setHeaderLabels(captions);
    list->setProperty(alignmentsProperty, QVariant::fromValue(alignments));
    for (int i = 0; i < columns.size(); ++i)
        list->headerItem()->setTextAlignment(i, columns[i].alignment | Qt::AlignVCenter);
    // The cast selects the QTreeView overload. The columns exist by then because of setColumnCount
    // above, so hiding and widths apply to real sections.
    setup(static_cast<QTreeView *>(list), name, columns, fontPixels, gridLines);
}

void fitToSamples(QTreeView *list, const QMap<int, QString> &samples, int extra)
{
    const QFontMetrics fm(list->font());
    const int columnCount = list->header()->count();
    for (auto it = samples.cbegin(); it != samples.cend(); ++it) {
        // Keys at or beyond the header's column count, and hidden columns, are skipped, so a
        // sample never unhides or creates a column.
        if (it.key() < columnCount && !list->isColumnHidden(it.key())) {
            // Never narrower than the caption, so no heading is cut off.
            const int caption = fm.horizontalAdvance(captionOf(list, it.key())) + 16;
            // For a caption 50 pixels wide (66 with padding) and a sample 80 pixels wide with
            // extra 10, the column gets 90.
            list->setColumnWidth(it.key(), std::max(caption, fm.horizontalAdvance(it.value()) + extra));
        }
    }
}

void fill(QTreeWidget *list, const QList<QStringList> &rows)
{
    // The items are built before they join the list, and join it in one
    // step: the model then announces one insertion instead of one per row
    // and per cell.
    const QList<int> alignments = list->property(alignmentsProperty).value<QList<int>>();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &texts : rows) {
        auto *item = new QTreeWidgetItem(texts);
        // Only cells that have both a text and a stored alignment are aligned; a row longer than
        // the alignment list keeps the default alignment in its extra cells.
        const qsizetype aligned = std::min(texts.size(), alignments.size());
        for (qsizetype i = 0; i < aligned; ++i)
            item->setTextAlignment(int(i), Qt::Alignment(alignments[i]) | Qt::AlignVCenter);
        items.append(item);
    }
    // With updates off, the list is not repainted empty between the clear and the insertion;
    // re-enabling updates repaints it once.
    list->setUpdatesEnabled(false);
    list->clear();
    list->addTopLevelItems(items);
    list->setUpdatesEnabled(true);
}

} // namespace ListViewSetup
