/*
 * Creates Firebird database files and decides at start-up whether one may be created. The empty
 * file is made by a create database statement sent through the client library, which leaves an
 * attachment that is detached at once. The schema statements then run over a TDataModule1
 * connected with the same settings. Engine failures become DatabaseError with German text for the
 * operator; when a remote server refused to write the file, a hint about the server folder's
 * rights is added.
 */
#include "storage/DatabaseFile.h"

#include "storage/DatabaseError.h"
#include "storage/DatabaseSchema.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TDataModule1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include <ibase.h>

namespace DatabaseFile {

namespace {
// The translation context is DatabaseFile, so these texts are looked up apart from those of other
// classes.
QString tr(const char *text)
{
    return QCoreApplication::translate("DatabaseFile", text);
}

// A literal in single quotes with inner quotes doubled.
QByteArray quoted(const QString &text)
{
    // Example: O'Brien becomes 'O''Brien'. The result is UTF-8 because the statement is sent as
    // bytes.
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return "'" + t.toUtf8() + "'";
}

QString statusText(const ISC_STATUS *status)
{
    QString text;
    char buffer[512];
    const ISC_STATUS *p = status;
    // fb_interpret advances p through the status vector and returns 0 after the last message, so
    // each engine message becomes one line of the text.
    while (fb_interpret(buffer, sizeof buffer, &p)) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromLocal8Bit(buffer);
    }
    return text;
}

// The server could not create the file in that folder (it runs as a user of
// its own, who must be allowed to write there).
bool refusedByFileSystem(const QString &engineText)
{
    // Decided only by matching the engine's wording, so a message worded differently gets no
    // folder hint.
    return engineText.contains(QLatin1String("O_CREAT"), Qt::CaseInsensitive)
           || engineText.contains(QLatin1String("Error while trying to create file"), Qt::CaseInsensitive)
           || engineText.contains(QLatin1String("Permission denied"), Qt::CaseInsensitive);
}

QString serverFolderHint(const DatabaseConnectionSettings &settings)
{
    // The folder as the server sees it: filePath drops the host part of host:/path.
    const QString folder = QFileInfo(settings.filePath()).path();
    return DatabaseFile::tr("Der Datenbankserver legt die Datei selbst an, unter seinem eigenen Benutzer (unter "
                            "Linux meist \"firebird\"). Dieser Benutzer muss im Ordner \"%1\" auf dem Server "
                            "schreiben dürfen, zum Beispiel nach\n    sudo chown firebird:firebird %1\n"
                            "Außerdem muss der Ordner in der Einstellung DatabaseAccess der Datei firebird.conf "
                            "des Servers erlaubt sein.")
        .arg(folder);
}

void createEmptyFile(const DatabaseConnectionSettings &settings)
{
    // Location, user and password all go into the statement as quoted literals; the dialect, 3, is
    // passed to the execute call below.
    const QByteArray sql = "create database " + quoted(settings.location) + " user " + quoted(settings.user)
                           + " password " + quoted(settings.password)
                           + " page_size 8192 default character set UTF8";
    ISC_STATUS_ARRAY status;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // With both handles zero, execute_immediate runs create database without a transaction and
    // attaches db to the new file.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr)) {
        const QString engineText = statusText(status);
        QString message = DatabaseFile::tr("Die Datenbank \"%1\" kann nicht angelegt werden.").arg(settings.location)
                          + QStringLiteral("\n\n") + engineText;
        // The hint is added only for a server location, where a separate server process creates
        // the file.
        if (settings.namesHost() && refusedByFileSystem(engineText))
            message += QStringLiteral("\n\n") + serverFolderHint(settings);
        throw DatabaseError(message);
    }
    // The attachment from the create statement only served to make the file; the schema runs over
    // a new connection below.
    isc_detach_database(status, &db);
}
} // namespace

void create(const DatabaseConnectionSettings &settings, const QStringList &schemaStatements)
{
    // Only a local location can be checked and prepared here; a server location goes straight to
    // the engine.
    if (!settings.namesHost()) {
        const QFileInfo file(settings.location);
        if (file.exists())
            throw DatabaseError(tr("Die Datei \"%1\" existiert bereits und wird nicht ersetzt.").arg(settings.location));
        if (!QDir().mkpath(file.absolutePath()))
            throw DatabaseError(tr("Der Ordner \"%1\" kann nicht angelegt werden.").arg(file.absolutePath()));
        // Must run before createEmptyFile, the first engine call, so the embedded engine starts
        // with a usable lock folder.
        FirebirdEnvironment::prepareEmbeddedEngine();
    }
    createEmptyFile(settings);

    // A module of its own, connected after the file exists, so the statements run through the
    // normal driver connection.
    TDataModule1 module;
    module.setConnection(settings);
    module.Connect();
    // An empty list means the current layout.
    const QStringList statements = schemaStatements.isEmpty() ? DatabaseSchema::currentStatements() : schemaStatements;
    for (const QString &statement : statements) {
        // Each statement gets its own unit of work, which is committed before the next statement
        // starts.
        module.beginWork();
        QSqlQuery q(module.database());
        if (!q.exec(statement))
            module.fail(q.lastError());
        // Tables must exist before anything refers to them.
        module.CommitRetaining();
    }
}

bool createIfMissing(const DatabaseConnectionSettings &settings)
{
    // Whether the file exists can only be tested for a local path, so a server location is never
    // created here.
    if (settings.namesHost() || QFileInfo::exists(settings.location))
        return false;
    create(settings);
    return true;
}

void prepareForStart(const DatabaseConnectionSettings &settings)
{
    // The default location: a missing file means the first start, and it is created.
    if (!settings.configured) {
        createIfMissing(settings);
        return;
    }
    // A configured server location is not checked here and is never created.
    if (!settings.namesHost() && !QFileInfo::exists(settings.location)) {
        throw DatabaseError(tr("Die Datenbank \"%1\" wurde nicht gefunden.\n\n"
                               "Der Ort ist in app.ini unter [Datenbank] Pfad eingestellt. Ist das Laufwerk "
                               "oder die Freigabe nicht verbunden, oder wurde die Datei verschoben? "
                               "Es wird keine neue Datenbank angelegt.")
                                .arg(QDir::toNativeSeparators(settings.location)));
    }
}

} // namespace DatabaseFile
