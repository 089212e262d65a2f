#pragma once
// One row of a report-style list: the caption (first column) and the
// sub-items (column i + 1), as the texts shown, printed and exported.

#include <QString>
#include <QStringList>

struct ListRow {
    QString caption;
    QStringList subItems;

    bool operator==(const ListRow &o) const { return caption == o.caption && subItems == o.subItems; }
};
