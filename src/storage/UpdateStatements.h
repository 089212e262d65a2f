#pragma once
// The fixed, parameterised statements through which rows of one table change.
// Parameters are named after the columns; :OLD_ID is the key before the change.

#include <QString>
#include <QStringList>

struct UpdateStatements {
    QString table;
    QString generator;      // feeds ID of a new row
    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;
    QStringList refreshSql;

    static UpdateStatements sportler();  // UpdateSQL1
    static UpdateStatements units();     // UpdateSQL2
    static UpdateStatements bgruppen();  // UpdateSQL3
};
