#pragma once
// Where the database is and how to log in. Built from the settings and the
// data directory; Firebird's own ISC_USER / ISC_PASSWORD win when set.

#include <QString>

struct AppSettings;

struct DatabaseConnectionSettings {
    QString location;   // what the engine is given: a file path, or "host:/path/Data.gdb"
    QString user;
    QString password;   // never logged, never shown
    // True when the location comes from the settings ([Datenbank] Pfad) and
    // is not the default file: such a database is opened, never created.
    bool configured = false;

    // Empty DatabaseLocation means the data directory + "Data.gdb" (embedded).
    static DatabaseConnectionSettings resolve(const AppSettings &settings, const QString &dataDirectory);

    // The default file of a data directory.
    static QString defaultDatabaseFile(const QString &dataDirectory);

    // True when the location names a server ("host:/path" or "host/port:/path");
    // a Windows drive letter ("C:\...") is a local path.
    bool namesHost() const;
    // The file path part (for a local location the whole location).
    QString filePath() const;
};
