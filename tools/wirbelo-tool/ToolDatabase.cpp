/*
 * Turns the --data-dir arguments into the settings read from that folder's app.ini and the
 * database connection they resolve to. It fails with *message set when the folder is unusable, or
 * when the connection names no host and its location is not an existing file; a connection that
 * names a host skips that check.
 */
#include "ToolDatabase.h"

#include "settings/AppIniStore.h"
#include "settings/DataDirectory.h"

#include <QFileInfo>

std::optional<ToolDatabase> ToolDatabase::fromArguments(const QStringList &dataDirArgs, QString *message)
{
    const std::optional<DataDirectory> dataDir = DataDirectory::fromArguments(dataDirArgs, message);
    if (!dataDir)
        return std::nullopt;
    ToolDatabase db;
    db.settings = AppIniStore(dataDir->appIniPath()).read();
    db.connection = DatabaseConnectionSettings::resolve(db.settings, dataDir->path());
    if (!db.connection.namesHost() && !QFileInfo::exists(db.connection.location)) {
        *message = QStringLiteral("no database at ") + db.connection.location;
        return std::nullopt;
    }
    return db;
}
