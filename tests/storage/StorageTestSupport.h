#pragma once
// A database in a temporary folder for the storage tests: embedded by
// default; with WIRBELO_TEST_FB_SERVER=<host> the same tests reach a Firebird
// server on that host (the folder then belongs to the server's user).

#include "storage/DatabaseConnectionSettings.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestDatabase {
public:
    TestDatabase();

    bool valid() const { return m_dir.isValid(); }
    bool serverMode() const { return !m_host.isEmpty(); }
    QString dataDirectory() const { return m_dir.path() + QLatin1Char('/'); }
    // The local path of a file in the folder.
    QString filePath(const QString &name = QStringLiteral("Data.gdb")) const;
    // How the program reaches that file (with the host in server mode).
    DatabaseConnectionSettings settings(const QString &name = QStringLiteral("Data.gdb")) const;

    // A new database file with the current (default) or the given statements.
    DatabaseConnectionSettings create(const QStringList &statements = {},
                                      const QString &name = QStringLiteral("Data.gdb")) const;

    // True when a server answers on the host (always true in embedded mode).
    bool serverReady() const;

    // The statements of the old-schema fixture file.
    static QStringList oldSchemaStatements();

private:
    QString m_host;
    QTemporaryDir m_dir;
};

// Server variant without a running server: skip, do not fail.
#define SKIP_WITHOUT_SERVER(db)                                                                       \
    do {                                                                                              \
        if (!(db).serverReady())                                                                      \
            QSKIP("no Firebird server answers on the test host");                                     \
    } while (false)
