// wirbelo-tool create-db PATH: a new, empty database with the full schema.
// An existing file is never replaced.

#include "ToolCommand.h"

#include "settings/AppSettings.h"
#include "storage/DatabaseConnectionSettings.h"
#include "storage/DatabaseError.h"
#include "storage/DatabaseFile.h"

#include <cstdio>

namespace {
int createDb(const QStringList &args)
{
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) {
        std::fputs("create-db: expected exactly one database path\n", stderr);
        return 2;
    }
    const AppSettings defaults;
    DatabaseConnectionSettings settings = DatabaseConnectionSettings::resolve(defaults, QString());
    settings.location = args.first();
    try {
        DatabaseFile::create(settings);
    } catch (const DatabaseError &e) {
        std::fprintf(stderr, "create-db: %s\n", qPrintable(e.message().simplified()));
        return 2;
    }
    return 0;
}

ToolCommandRegistration reg("create-db", "create-db PATH", createDb);
} // namespace
