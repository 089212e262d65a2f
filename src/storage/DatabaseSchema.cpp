/*
 * Lists the statements that build an empty database: three generators, then the tables sportler,
 * units and BGruppen, then one index. DatabaseFile::create runs them in this order and commits
 * each one before the next.
 */
#include "storage/DatabaseSchema.h"

namespace DatabaseSchema {

QStringList currentStatements()
{
    // Order matters, because a statement may only refer to objects made by earlier entries. The
    // blob columns are sub_type 0, untyped bytes, which FieldValue returns unchanged through
    // AsBlob.
    return {
        QStringLiteral("create generator GEN_SPORTLER_ID"),
        QStringLiteral("create generator GEN_UNITS_ID"),
        QStringLiteral("create generator GEN_BGRUPPEN_ID"),
        QStringLiteral("create table sportler (\n"
                       "  ID integer not null primary key,\n"
                       "  NAME varchar(50),\n"
                       "  VORNAME varchar(50),\n"
                       "  BEMERKUNG1 varchar(100),\n"
                       "  GESCHLECHT integer,\n"
                       "  BEMERKUN2 blob sub_type 0,\n"
                       "  GRUPPE varchar(100),\n"
                       "  GEB date)"),
        QStringLiteral("create table units (\n"
                       "  ID integer not null primary key,\n"
                       "  REF_ID integer,\n"
                       "  NUMMER integer,\n"
                       "  DATUM timestamp,\n"
                       "  BEM varchar(100),\n"
                       "  DATENFELD blob sub_type 0,\n"
                       "  RESERVE1 integer,\n"
                       "  COUNTDOWN smallint,\n"
                       "  HOPPINGOPT smallint)"),
        QStringLiteral("create table BGruppen (\n"
                       "  ID integer not null primary key,\n"
                       "  BEZEICHNUNG varchar(100))"),
        // The measurement lists select by athlete.
        QStringLiteral("create index UNITS_REF_ID on units (REF_ID)"),
    };
}

} // namespace DatabaseSchema
