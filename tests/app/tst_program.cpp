// The program as a user starts it: a fresh data directory, the simulated
// device, and an end by the operating system's termination signal.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void terminationSignalClosesInOrder();
};

void TestProgram::terminationSignalClosesInOrder()
{
    QTemporaryDir top;
    const QString data = top.filePath(QStringLiteral("Kelvora/Wirbelo"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), top.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), top.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), top.filePath(QStringLiteral("lock")));
    QDir().mkpath(top.filePath(QStringLiteral("lock")));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(WIRBELO_PROGRAM), {QStringLiteral("--data-dir"), data, QStringLiteral("--simulate=2")});
    QVERIFY(program.waitForStarted());
    // The first start makes the data directory and its database.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(data + QStringLiteral("/Data.gdb")), 60000);
    QTest::qWait(1500);
    QVERIFY(!QFile::exists(data + QStringLiteral("/app.ini")));

    program.terminate(); // SIGTERM, as at logout
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // Closed as by the operator: the settings were written.
    QVERIFY(QFile::exists(data + QStringLiteral("/app.ini")));
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
