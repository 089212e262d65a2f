#pragma once
// Making a new database file. The engine's client library creates the empty
// file (the SQL driver cannot); the tables and generators follow through the
// normal connection. An existing file is never replaced.

#include "storage/DatabaseConnectionSettings.h"

#include <QStringList>

namespace DatabaseFile {

// Creates the database at settings.location with the given statements
// (default: the current schema), character set UTF8, dialect 3. For a local
// location the folder is created first. Throws DatabaseError, also when the
// file exists already.
void create(const DatabaseConnectionSettings &settings, const QStringList &schemaStatements = {});

// For a local location whose file does not exist: create() it and return true.
// A server location or an existing file: nothing happens, false.
bool createIfMissing(const DatabaseConnectionSettings &settings);

// What start-up does before connecting: the default location is created when
// it is missing (the first start); a configured location is only ever opened.
// A configured local file that does not exist (an unmounted share, a moved
// disk) throws DatabaseError naming it, and nothing is created.
void prepareForStart(const DatabaseConnectionSettings &settings);

} // namespace DatabaseFile
