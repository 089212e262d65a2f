// The wirbelo-devsim command line: its arguments, the first output line,
// the console view and a clean end on a signal.

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <csignal>

// Each test starts the built tool at DEVSIM_PATH as a child process and judges it only by its exit
// status and code, its standard output and its standard error.
class TestDevsimTool : public QObject {
    Q_OBJECT
private slots:
    void badArguments_data();
    void badArguments();
    void printsThePortFirstAndEndsOnSignal();
    void consoleShowsRecords();
};

// Every row is a command line the tool must refuse: an unknown option, an athlete number outside
// the built-in range, an option without its value, an unknown fault name, a script and an athlete
// given together, and a script file that cannot be read.
void TestDevsimTool::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--fast")};
    QTest::newRow("athlete out of range") << QStringList{QStringLiteral("--athlete"), QStringLiteral("7")};
    QTest::newRow("athlete missing") << QStringList{QStringLiteral("--athlete")};
    QTest::newRow("unknown fault") << QStringList{QStringLiteral("--fault"), QStringLiteral("smoke")};
    QTest::newRow("script and athlete") << QStringList{QStringLiteral("--script"), QStringLiteral("x"),
                                                       QStringLiteral("--athlete"), QStringLiteral("1")};
    QTest::newRow("missing script file") << QStringList{QStringLiteral("--script"), QStringLiteral("/nonexistent/a.txt")};
}

void TestDevsimTool::badArguments()
{
    QFETCH(QStringList, args);
    QProcess p;
    p.start(QStringLiteral(DEVSIM_PATH), args);
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // A refusal is a normal exit with code 2, not a crash, and nothing is written to standard
    // output.
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardOutput().isEmpty());
    const QByteArray err = p.readAllStandardError().trimmed();
    QVERIFY(!err.isEmpty());
    // After trimming, the message must be a single line.
    QVERIFY2(!err.contains('\n'), err.constData());
}

void TestDevsimTool::printsThePortFirstAndEndsOnSignal()
{
    QProcess p;
    p.start(QStringLiteral(DEVSIM_PATH), {QStringLiteral("--athlete"), QStringLiteral("3"), QStringLiteral("--fault"),
                                          QStringLiteral("bounce")});
    QVERIFY(p.waitForStarted(20000));
    // QTRY polls while running the event loop, so output that arrives after the start is still
    // seen; the first line the tool writes must be the path of its port.
    QTRY_VERIFY_WITH_TIMEOUT(p.canReadLine(), 20000);
    const QString path = QString::fromLocal8Bit(p.readLine()).trimmed();
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    ::kill(pid_t(p.processId()), SIGTERM);
    // After SIGTERM the tool must end by returning from main with code 0; being killed by the
    // signal would show as a crash exit and fail here.
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
}

void TestDevsimTool::consoleShowsRecords()
{
    QProcess p;
    p.start(QStringLiteral(DEVSIM_PATH), {QStringLiteral("--athlete"), QStringLiteral("5"), QStringLiteral("--console")});
    QVERIFY(p.waitForStarted(20000));
    QByteArray out;
    // The athlete steps onto mat 1 at 0.3 s; the first tick follows at 1 s.
    QTRY_VERIFY_WITH_TIMEOUT((out += p.readAllStandardOutput()).contains("tick"), 20000);
    // The port path still comes first when the console view is on, before any record line.
    QVERIFY(out.startsWith("/dev/"));
    QVERIFY2(out.contains("0.3000  channel 1  port 2"), out.constData());
    ::kill(pid_t(p.processId()), SIGINT);
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    // Output written while the tool shuts down is read after it ends; the summary holding "frames
    // " appears only after SIGINT.
    out += p.readAllStandardOutput();
    QVERIFY2(out.contains("frames "), out.constData());
}

QTEST_GUILESS_MAIN(TestDevsimTool)
#include "tst_devsimtool.moc"
