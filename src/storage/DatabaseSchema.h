#pragma once
// The statements that make an empty database of the current layout, one
// statement per entry, run in order. An installation supplies exactly this.

#include <QStringList>

namespace DatabaseSchema {

QStringList currentStatements();

} // namespace DatabaseSchema
