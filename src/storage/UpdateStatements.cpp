/*
 * Builds the fixed statement sets for the sportler, units and BGruppen tables, one factory per
 * table. Each returns a fresh value holding the table name, the generator for a new row's key, and
 * the insert, modify, delete and refresh texts as lists of lines. Every parameter carries its
 * column's name, so one row's field values can bind to any of the four texts; only :OLD_ID names
 * the key as it was before the change. Nothing here touches the database: the caller prepares and
 * runs the texts.
 */
#include "storage/UpdateStatements.h"

UpdateStatements UpdateStatements::sportler()
{
    UpdateStatements s;
    s.table = QStringLiteral("sportler");
    // The insert names ID among its columns, so a new row's key is bound like any other field, and
    // this generator is what feeds that value.
    s.generator = QStringLiteral("GEN_SPORTLER_ID");
    s.insertSql = {
        QStringLiteral("insert into sportler"),
        QStringLiteral("  (BEMERKUN2, BEMERKUNG1, GEB, GESCHLECHT, GRUPPE, ID, NAME, VORNAME)"),
        QStringLiteral("values"),
        QStringLiteral("  (:BEMERKUN2, :BEMERKUNG1, :GEB, :GESCHLECHT, :GRUPPE, :ID, :NAME, :VORNAME)"),
    };
    // ID is set as well as matched. The where clause uses :OLD_ID, so a change that gives the row
    // a new key still finds it; with an unchanged key, :ID and :OLD_ID carry the same value.
    s.modifySql = {
        QStringLiteral("update sportler"),
        QStringLiteral("set"),
        QStringLiteral("  BEMERKUN2 = :BEMERKUN2,"),
        QStringLiteral("  BEMERKUNG1 = :BEMERKUNG1,"),
        QStringLiteral("  GEB = :GEB,"),
        QStringLiteral("  GESCHLECHT = :GESCHLECHT,"),
        QStringLiteral("  GRUPPE = :GRUPPE,"),
        QStringLiteral("  ID = :ID,"),
        QStringLiteral("  NAME = :NAME,"),
        QStringLiteral("  VORNAME = :VORNAME"),
        QStringLiteral("where"),
        QStringLiteral("  ID = :OLD_ID"),
    };
    s.deleteSql = {
        QStringLiteral("delete from sportler"),
        QStringLiteral("where"),
        QStringLiteral("  ID = :OLD_ID"),
    };
    // The refresh reads the row back by :ID, the key after the change, so it also finds a row
    // whose key the modify text just changed. Its columns come in a different order from the
    // insert's.
    s.refreshSql = {
        QStringLiteral("Select "),
        QStringLiteral("  ID,"),
        QStringLiteral("  NAME,"),
        QStringLiteral("  VORNAME,"),
        QStringLiteral("  BEMERKUNG1,"),
        QStringLiteral("  GESCHLECHT,"),
        QStringLiteral("  BEMERKUN2,"),
        QStringLiteral("  GRUPPE,"),
        QStringLiteral("  GEB"),
        QStringLiteral("from sportler "),
        QStringLiteral("where"),
        QStringLiteral("  ID = :ID"),
    };
    return s;
}

UpdateStatements UpdateStatements::units()
{
    UpdateStatements s;
    s.table = QStringLiteral("units");
    s.generator = QStringLiteral("GEN_UNITS_ID");
    // COUNTDOWN and HOPPINGOPT are the columns the start-up schema upgrade adds when they are
    // missing, so these units texts depend on UpgradeSchema having run against the database first.
    s.insertSql = {
        QStringLiteral("insert into units"),
        QStringLiteral("  (BEM, COUNTDOWN, DATENFELD, DATUM, HOPPINGOPT, ID, NUMMER, REF_ID, RESERVE1)"),
        QStringLiteral("values"),
        QStringLiteral("  (:BEM, :COUNTDOWN, :DATENFELD, :DATUM, :HOPPINGOPT, :ID, :NUMMER, :REF_ID, "),
        QStringLiteral("   :RESERVE1)"),
    };
    s.modifySql = {
        QStringLiteral("update units"),
        QStringLiteral("set"),
        QStringLiteral("  BEM = :BEM,"),
        QStringLiteral("  COUNTDOWN = :COUNTDOWN,"),
        QStringLiteral("  DATENFELD = :DATENFELD,"),
        QStringLiteral("  DATUM = :DATUM,"),
        QStringLiteral("  HOPPINGOPT = :HOPPINGOPT,"),
        QStringLiteral("  ID = :ID,"),
        QStringLiteral("  NUMMER = :NUMMER,"),
        QStringLiteral("  REF_ID = :REF_ID,"),
        QStringLiteral("  RESERVE1 = :RESERVE1"),
        QStringLiteral("where"),
        QStringLiteral("  ID = :OLD_ID"),
    };
    s.deleteSql = {
        QStringLiteral("delete from units"),
        QStringLiteral("where"),
        QStringLiteral("  ID = :OLD_ID"),
    };
    s.refreshSql = {
        QStringLiteral("Select "),
        QStringLiteral("  ID,"),
        QStringLiteral("  REF_ID,"),
        QStringLiteral("  NUMMER,"),
        QStringLiteral("  DATUM,"),
        QStringLiteral("  BEM,"),
        QStringLiteral("  DATENFELD,"),
        QStringLiteral("  RESERVE1,"),
        QStringLiteral("  COUNTDOWN,"),
        QStringLiteral("  HOPPINGOPT"),
        QStringLiteral("from units "),
        QStringLiteral("where"),
        QStringLiteral("  ID = :ID"),
    };
    return s;
}

UpdateStatements UpdateStatements::bgruppen()
{
    UpdateStatements s;
    s.table = QStringLiteral("BGruppen");
    s.generator = QStringLiteral("GEN_BGRUPPEN_ID");
    // The smallest set: a group row is only its key and its name.
    s.insertSql = {
        QStringLiteral("insert into BGruppen"),
        QStringLiteral("  (BEZEICHNUNG, ID)"),
        QStringLiteral("values"),
        QStringLiteral("  (:BEZEICHNUNG, :ID)"),
    };
    s.modifySql = {
        QStringLiteral("update BGruppen"),
        QStringLiteral("set"),
        QStringLiteral("  BEZEICHNUNG = :BEZEICHNUNG,"),
        QStringLiteral("  ID = :ID"),
        QStringLiteral("where"),
        QStringLiteral("  ID = :OLD_ID"),
    };
    s.deleteSql = {
        QStringLiteral("delete from BGruppen"),
        QStringLiteral("where"),
        QStringLiteral("  ID = :OLD_ID"),
    };
    s.refreshSql = {
        QStringLiteral("Select "),
        QStringLiteral("  ID,"),
        QStringLiteral("  BEZEICHNUNG"),
        QStringLiteral("from BGruppen "),
        QStringLiteral("where"),
        QStringLiteral("  ID = :ID"),
    };
    return s;
}
