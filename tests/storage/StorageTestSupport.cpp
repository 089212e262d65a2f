#include "StorageTestSupport.h"

#include "storage/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QtGlobal>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString serverHost()
{
    return qEnvironmentVariable("WIRBELO_TEST_FB_SERVER");
}

QString tempTemplate()
{
    // The server reads and writes the files: a folder under /tmp it can reach.
    return serverHost().isEmpty() ? QDir::tempPath() + QStringLiteral("/wirbelo-storage-XXXXXX")
                                  : QStringLiteral("/tmp/wirbelo-storage-server-XXXXXX");
}
} // namespace

TestDatabase::TestDatabase() : m_host(serverHost()), m_dir(tempTemplate())
{
    // The embedded engine's lock folder is shared by every program on the
    // machine; a program stuck while holding its start-up lock would block
    // these tests. They use a lock folder of their own (helper processes
    // inherit it, so they still meet the test's engine).
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        const QString lock = QDir::temp().filePath(QStringLiteral("wirbelo-storage-tests-lock"));
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
    }
    if (serverMode() && m_dir.isValid()) {
        const QByteArray path = QFile::encodeName(m_dir.path());
        ::chmod(path.constData(), 0777);
        if (const passwd *fb = ::getpwnam("firebird"))
            [[maybe_unused]] int ignored = ::chown(path.constData(), fb->pw_uid, fb->pw_gid);
    }
}

QString TestDatabase::filePath(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

DatabaseConnectionSettings TestDatabase::settings(const QString &name) const
{
    DatabaseConnectionSettings s;
    s.location = serverMode() ? m_host + QLatin1Char(':') + filePath(name) : filePath(name);
    s.user = QStringLiteral("sysdba");
    s.password = QStringLiteral("pinecrest");
    return s;
}

DatabaseConnectionSettings TestDatabase::create(const QStringList &statements, const QString &name) const
{
    const DatabaseConnectionSettings s = settings(name);
    DatabaseFile::create(s, statements);
    return s;
}

bool TestDatabase::serverReady() const
{
    if (!serverMode())
        return true;
    QTcpSocket socket;
    socket.connectToHost(m_host, 3050);
    return socket.waitForConnected(3000);
}

QStringList TestDatabase::oldSchemaStatements()
{
    QFile file(qEnvironmentVariable("WIRBELO_TEST_SOURCE_DIR") + QStringLiteral("/tests/storage/fixtures/old-schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList statements;
    QString current;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            statements.append(current);
            current.clear();
        }
    }
    return statements;
}
