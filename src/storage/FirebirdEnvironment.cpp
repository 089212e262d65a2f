#include "storage/FirebirdEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FirebirdEnvironment {

namespace {
#ifdef Q_OS_UNIX
bool usable(const QString &dir)
{
    const QByteArray path = QFile::encodeName(dir);
    if (::access(path.constData(), F_OK) != 0) {
        // The engine creates it on first use; that works when its parent is writable.
        const QByteArray parent = QFile::encodeName(QFileInfo(dir).absolutePath());
        return ::access(parent.constData(), W_OK | X_OK) == 0;
    }
    return ::access(path.constData(), W_OK | X_OK) == 0;
}
#endif
} // namespace

void prepareEmbeddedEngine()
{
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QString standard = QStringLiteral("/tmp/firebird");
    if (usable(standard))
        return;
    // One folder per user: every program of this user on this machine meets
    // the same lock files, so two engines on one file still see each other.
    const QString own = QDir::temp().filePath(QStringLiteral("wirbelo-firebird-%1").arg(::getuid()));
    const QByteArray ownPath = QFile::encodeName(own);
    ::mkdir(ownPath.constData(), 0700);
    qputenv("FIREBIRD_LOCK", ownPath);
#endif
}

QString lockDirectory()
{
    const QString env = qEnvironmentVariable("FIREBIRD_LOCK");
    return env.isEmpty() ? QStringLiteral("/tmp/firebird") : env;
}

} // namespace FirebirdEnvironment
