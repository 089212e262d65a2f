#pragma once
// Receives the rows of a select while they are read, before the cursor holds
// them all, so that work on the first rows can begin while the rest are read.

#include <QList>
#include <QStringList>
#include <QVariant>

class RowSink {
public:
    virtual ~RowSink() = default;
    // The result's columns, once, before the first row.
    virtual void columns(const QStringList &names) = 0;
    // The next row, as the cursor will hold it.
    virtual void row(const QList<QVariant> &values) = 0;
};
