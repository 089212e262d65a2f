#pragma once
// What the subcommands that read the database share: the data directory the
// arguments name (--data-dir DIR, or the default), its app.ini settings and
// the database location they resolve to.

#include "settings/AppSettings.h"
#include "storage/DatabaseConnectionSettings.h"

#include <QStringList>
#include <optional>

struct ToolDatabase {
    AppSettings settings;
    DatabaseConnectionSettings connection;

    // Empty with *message set when the folder is unusable or a local
    // database file does not exist.
    static std::optional<ToolDatabase> fromArguments(const QStringList &dataDirArgs, QString *message);
};
