/*
 * Checks how DataDirectory chooses the folder for per-installation files and how it forms paths
 * inside that folder. The folder can come from a --data-dir option in an argument list, or from
 * the platform default that follows XDG_DATA_HOME. Argument rows compare the result of
 * fromArguments either with a literal path or with platformDefault(). Error rows expect no
 * directory at all and a message that names the option. Environment rows set XDG_DATA_HOME for one
 * call only and put the old value back before comparing.
 */
#include "settings/DataDirectory.h"

#include <QDir>
#include <QTest>

class TestDataDirectory : public QObject {
    Q_OBJECT
private slots:
    void arguments_data();
    void arguments();
    void platformDefault_data();
    void platformDefault();
    void filesInside();
};

void TestDataDirectory::arguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected"); // "<error>" for a refused option, "<default>" for the platform folder

    // A relative value is resolved against the working directory when the test runs, so the
    // expected path is built from it. For example, "daten" run from /home/u gives /home/u/daten/.
    const QString cwd = QDir::currentPath();
    QTest::newRow("none") << QStringList{"wirbelo"} << "<default>";
    // Every accepted path comes back with exactly one trailing slash, whether or not one was
    // given, as this row and the equals-form row show.
    QTest::newRow("separate value") << QStringList{"wirbelo", "--data-dir", "/tmp/w"} << "/tmp/w/";
    QTest::newRow("equals form") << QStringList{"--data-dir=/tmp/w/"} << "/tmp/w/";
    QTest::newRow("among others") << QStringList{"wirbelo", "--simulate", "--data-dir", "/a/b", "x"} << "/a/b/";
    // When the option is repeated, the later occurrence decides, even when the two occurrences use
    // different spellings.
    QTest::newRow("last wins") << QStringList{"--data-dir", "/a", "--data-dir=/b"} << "/b/";
    QTest::newRow("relative") << QStringList{"--data-dir", "daten"} << cwd + "/daten/";
    QTest::newRow("cleaned") << QStringList{"--data-dir", "/a/./b/../c//"} << "/a/c/";
    QTest::newRow("missing value") << QStringList{"wirbelo", "--data-dir"} << "<error>";
    QTest::newRow("empty value") << QStringList{"--data-dir", ""} << "<error>";
    QTest::newRow("empty equals") << QStringList{"--data-dir="} << "<error>";
    // A following argument that starts with dashes is not taken as the value, so the option counts
    // as having no value.
    QTest::newRow("next option is no value") << QStringList{"--data-dir", "--simulate"} << "<error>";
    // Only the exact option name counts. A longer name with the same prefix is ignored together
    // with its value, which leaves the default in place.
    QTest::newRow("similar name ignored") << QStringList{"--data-directory", "/x"} << "<default>";
}

void TestDataDirectory::arguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QString error;
    const auto dir = DataDirectory::fromArguments(args, &error);
    // Error rows end here. A refused option must give no directory rather than falling back to the
    // default, and the message must name the option.
    if (expected == QLatin1String("<error>")) {
        QVERIFY(!dir);
        QVERIFY(error.contains(QLatin1String("--data-dir")));
        return;
    }
    QVERIFY(dir);
    // Rows without a usable option compare against platformDefault() computed in this same
    // process, so they pass whatever the environment holds.
    if (expected == QLatin1String("<default>"))
        QCOMPARE(dir->path(), DataDirectory::platformDefault().path());
    else
        QCOMPARE(dir->path(), expected);
}

void TestDataDirectory::platformDefault_data()
{
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QString>("expected");
#ifndef Q_OS_WIN
    const QString home = QDir::homePath();
    QTest::newRow("XDG_DATA_HOME") << QByteArray("/srv/data") << "/srv/data/Kelvora/Wirbelo/";
    QTest::newRow("unset") << QByteArray() << home + "/.local/share/Kelvora/Wirbelo/";
    // A relative XDG_DATA_HOME is ignored, and the home-based default is used just as when the
    // variable is unset.
    QTest::newRow("relative ignored") << QByteArray("rel/data") << home + "/.local/share/Kelvora/Wirbelo/";
#endif
}

void TestDataDirectory::platformDefault()
{
#ifdef Q_OS_WIN
    QSKIP("the data directory elsewhere depends on XDG_DATA_HOME");
#endif
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QString, expected);
    // The old value is put back before QCOMPARE, because QCOMPARE returns early on failure and
    // would otherwise leave the variable changed for later rows.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // A null QByteArray stands for the unset case. Any other value, even a relative one, is
    // exported as it is.
    if (xdgDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdgDataHome);
    const QString got = DataDirectory::platformDefault().path();
    qputenv("XDG_DATA_HOME", saved);
    QCOMPARE(got, expected);
}

void TestDataDirectory::filesInside()
{
    // Built from a path without a trailing slash; path() adds the slash.
    const DataDirectory dir(QStringLiteral("/var/lib/wirbelo"));
    QCOMPARE(dir.path(), QStringLiteral("/var/lib/wirbelo/"));
    QCOMPARE(dir.appIniPath(), QStringLiteral("/var/lib/wirbelo/app.ini"));
    QCOMPARE(dir.databasePath(), QStringLiteral("/var/lib/wirbelo/Data.gdb"));
    // An empty location falls back to the database file inside the folder. Any other location,
    // such as this server-style path, is returned unchanged.
    QCOMPARE(dir.databaseLocation(QString()), QStringLiteral("/var/lib/wirbelo/Data.gdb"));
    QCOMPARE(dir.databaseLocation(QStringLiteral("server:/db/Data.gdb")), QStringLiteral("server:/db/Data.gdb"));
    QVERIFY(!QDir(dir.path()).exists()); // the folder is never created
}

QTEST_GUILESS_MAIN(TestDataDirectory)
#include "tst_datadirectory.moc"
