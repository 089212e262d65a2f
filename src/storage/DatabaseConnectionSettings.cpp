#include "storage/DatabaseConnectionSettings.h"

#include "settings/AppSettings.h"

#include <QDir>
#include <QtGlobal>

DatabaseConnectionSettings DatabaseConnectionSettings::resolve(const AppSettings &settings,
                                                               const QString &dataDirectory)
{
    DatabaseConnectionSettings s;
    s.location = settings.DatabaseLocation.trimmed().isEmpty() ? defaultDatabaseFile(dataDirectory)
                                                               : settings.DatabaseLocation.trimmed();
    s.configured = !settings.DatabaseLocation.trimmed().isEmpty()
                   && QDir::cleanPath(s.location) != QDir::cleanPath(defaultDatabaseFile(dataDirectory));
    s.user = settings.DatabaseUser;
    s.password = settings.DatabasePassword;
    // The engine's own environment variables take precedence, as with every
    // other Firebird client.
    const QString envUser = qEnvironmentVariable("ISC_USER");
    const QString envPassword = qEnvironmentVariable("ISC_PASSWORD");
    if (!envUser.isEmpty())
        s.user = envUser;
    if (!envPassword.isEmpty())
        s.password = envPassword;
    return s;
}

QString DatabaseConnectionSettings::defaultDatabaseFile(const QString &dataDirectory)
{
    return QDir(dataDirectory).filePath(QStringLiteral("Data.gdb"));
}

bool DatabaseConnectionSettings::namesHost() const
{
    const int colon = location.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    // "C:\..." or "C:/..." is a drive letter, not a host.
    if (colon == 1 && location.at(0).isLetter())
        return false;
    // A path that has a separator before the colon is a local path with a colon in it.
    const QString head = location.left(colon);
    return !head.contains(QLatin1Char('\\')) && !head.startsWith(QLatin1Char('/'));
}

QString DatabaseConnectionSettings::filePath() const
{
    if (!namesHost())
        return location;
    return location.mid(location.indexOf(QLatin1Char(':')) + 1);
}
