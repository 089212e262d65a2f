/*
 * Runs the evaluate subcommand of the tool at WIRBELO_TOOL_PATH as a separate process and checks
 * what it prints. initTestCase puts its inputs in a temporary directory: a scripted single-jump
 * blob with three stray bytes after it, a FIFO, and a sparse file just over 64 MiB. The other
 * tests pass these paths and their options to run(). Valid input must exit with code 0, leave
 * stderr empty and print a JSON object on stdout. Every rejected input must exit with code 2,
 * print nothing on stdout and write exactly one line to stderr.
 */
#include "RecordScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestEvaluateCommand : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Path of the jump blob written by initTestCase; badInput puts it in place of FILE.
    QString blobPath;

    // Outcome of one tool run; exitCode stays -1 when the process did not finish in time.
    struct Run {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    Run run(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(WIRBELO_TOOL_PATH), QStringList{"evaluate"} + args);
        Run r;
        // Waits up to 120 s. On timeout the default Run comes back with exitCode -1, so the tests
        // fail on their exit-code check and do not hang.
        if (!p.waitForFinished(120000))
            return r;
        r.exitCode = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

private slots:
    void initTestCase();
    void singleJump();
    void wirbeloMode();
    void badInput_data();
    void badInput();
    void numericOptionsAtTheirLimits_data();
    void numericOptionsAtTheirLimits();
};

void TestEvaluateCommand::initTestCase()
{
    QVERIFY(dir.isValid());
    // Single jump: support 200 ms, flight 500 ms, plus a trailing partial record.
    RecordScript s(true, true);
    s.tot(1).release(1, 1.0).release(2, 1.0);
    s.tot(2).press(1, 1.5).press(2, 1.5).release(1, 1.7).release(2, 1.7);
    s.tot(3).press(1, 2.2).press(2, 2.2);
    blobPath = dir.filePath(QStringLiteral("jump.bin"));
    QFile f(blobPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // singleJump expects records to stay 8, so these three bytes after the last whole record must
    // not count as a record.
    f.write(s.blob() + QByteArray("\x01\x02\x03", 3));

    // Inputs that are not a regular file of sensible size.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);
    QFile big(dir.filePath(QStringLiteral("big.bin")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // One byte over 64 MiB, so this file lies just past the size limit tested in badInput.
    QVERIFY(big.resize(64LL * 1024 * 1024 + 1)); // sparse: takes no room on disk
}

void TestEvaluateCommand::singleJump()
{
    // German locale, so the row uses decimal commas: 1,25 and 30,66, the same texts as
    // singleJumpRow in the evaluation tests.
    const Run r = run({"--mode", "2", "--locale", "de_DE", blobPath});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.isEmpty());
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    // Eight records, one for each scripted press and release: two releases, two presses and two
    // releases in the support phase, and two final presses.
    QCOMPARE(o.value("records").toInt(), 8);
    QCOMPARE(o.value("accepted").toInt(), 8);
    QCOMPARE(o.value("row").toArray(), (QJsonArray{"200", "200", "200", "500", "1,25", "30,66"}));
    const QJsonArray jumps = o.value("jumps").toArray();
    QCOMPARE(jumps.size(), 2);
    // The first jump pairs the 200 ms support (1.5 s to 1.7 s) with the 500 ms flight (1.7 s to
    // 2.2 s).
    QCOMPARE(jumps.at(0).toArray(), (QJsonArray{"1", "200", "500", "1,25", "30,7", " 200", " 200", ""}));
    const QJsonArray phases = o.value("phases").toObject().value("Stuetzphasen").toArray();
    QCOMPARE(phases.size(), 2);
    // Full precision: the support phase starts at the exact event time.
    QCOMPARE(phases.at(0).toArray().at(0).toDouble(), 86400.0 / 57600.0);
    QCOMPARE(phases.at(0).toArray().at(3).toInt(), 2);
    const QJsonArray alle = o.value("phases").toObject().value("KontakteAlle").toArray();
    QCOMPARE(alle.size(), 2);
    QCOMPARE(alle.at(1).toArray().at(3).toDouble(), 2.0);

    // Hopping adds the averages and the warning.
    const QJsonObject h = QJsonDocument::fromJson(run({"--mode", "6", "--hopping-target", "10", blobPath}).out).object();
    // With only two support phases, hopping gives the caption X, no warning and ... in the row,
    // the same as the four-phase case in TestEvaluation::hopping.
    QCOMPARE(h.value("averages").toArray(), QJsonArray{"X"});
    QCOMPARE(h.value("warning").toString(), QString());
    QCOMPARE(h.value("row").toArray().at(0).toString(), QStringLiteral("..."));
}

void TestEvaluateCommand::wirbeloMode()
{
    RecordScript s;
    // 40 alternating contacts starting at 0.5625 s, one every 0.125 s and each 0.0625 s long: a
    // steady 8 Hz, so MaxFrequenz is exactly 8.
    for (int i = 0; i < 40; ++i)
        s.press(1 + i % 2, 0.5625 + 0.125 * i).release(1 + i % 2, 0.625 + 0.125 * i);
    const QString path = dir.filePath(QStringLiteral("wirbelo.bin"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(s.blob());
    f.close();
    // Countdown 3 with reserve1 153 gives the duration 00:12, the same pair used in
    // TestEvaluation::wirbeloDauer.
    const Run r = run({"--mode", "1", "--countdown", "3", "--reserve1", "153", path});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    const QJsonArray row = o.value("row").toArray();
    QCOMPARE(row.size(), 10);
    QCOMPARE(row.at(0).toString(), QStringLiteral("00:12"));
    QCOMPARE(row.at(1).toString(), QStringLiteral("8.00"));
    QCOMPARE(row.at(9).toString(), QStringLiteral("0.063"));
    QCOMPARE(o.value("MaxFrequenz").toDouble(), 8.0);
    // The first sample lies 0.50 s after the start, as in wirbeloSteadyStepping.
    QCOMPARE(o.value("samples").toArray().at(0).toArray(), (QJsonArray{"1", "0.50", "8.00"}));
    QVERIFY(o.value("frequencies").toArray().size() > 10);
}

void TestEvaluateCommand::badInput_data()
{
    QTest::addColumn<QStringList>("args");
    // FILE and DIR are placeholders. badInput replaces them with the blob path and the temporary
    // directory.
    QTest::newRow("missing file") << QStringList{"--mode", "1", "/nonexistent/blob.bin"};
    QTest::newRow("unknown mode") << QStringList{"--mode", "7", "FILE"};
    QTest::newRow("no mode") << QStringList{"FILE"};
    QTest::newRow("negative number") << QStringList{"--mode", "1", "--countdown", "-1", "FILE"};
    QTest::newRow("not a number") << QStringList{"--mode", "1", "--debounce", "x", "FILE"};
    QTest::newRow("unknown option") << QStringList{"--mode", "1", "--speed", "3", "FILE"};
    QTest::newRow("no file") << QStringList{"--mode", "1"};
    // 32768 is one past the largest SMALLINT value; numericOptionsAtTheirLimits passes 32767 and
    // expects it to be accepted.
    QTest::newRow("countdown beyond SMALLINT") << QStringList{"--mode", "1", "--countdown", "32768", "FILE"};
    QTest::newRow("countdown INT_MAX") << QStringList{"--mode", "1", "--countdown", "2147483647", "FILE"};
    QTest::newRow("hopping target beyond SMALLINT") << QStringList{"--mode", "6", "--hopping-target", "40000", "FILE"};
    QTest::newRow("debounce INT_MAX") << QStringList{"--mode", "1", "--debounce", "2147483647", "FILE"};
    QTest::newRow("CMJ limit INT_MAX") << QStringList{"--mode", "5", "--cmj-limit", "2147483647", "FILE"};
    // 2147483648 is one past INT_MAX; 2147483647 is accepted for reserve1 in
    // numericOptionsAtTheirLimits.
    QTest::newRow("reserve1 beyond int") << QStringList{"--mode", "1", "--reserve1", "2147483648", "FILE"};
    QTest::newRow("FIFO without writer") << QStringList{"--mode", "1", "DIR/fifo"};
    // /dev/zero never ends, so the tool must reject it and must not read it until memory runs out.
    QTest::newRow("endless device") << QStringList{"--mode", "1", "/dev/zero"};
    QTest::newRow("folder") << QStringList{"--mode", "1", "DIR"};
    QTest::newRow("file above 64 MiB") << QStringList{"--mode", "1", "DIR/big.bin"};
}

void TestEvaluateCommand::badInput()
{
    QFETCH(QStringList, args);
    // replaceInStrings replaces the placeholder anywhere inside each argument, including in
    // DIR/fifo and DIR/big.bin.
    args.replaceInStrings(QStringLiteral("FILE"), blobPath);
    args.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const Run r = run(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    // Exactly one line on stderr: a single error message for each rejected call.
    QCOMPARE(r.err.count('\n'), 1);
}

void TestEvaluateCommand::numericOptionsAtTheirLimits_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("Wirbelo, largest countdown, default reserve1")
        << QStringList{"--mode", "1", "--countdown", "32767", "--debounce", "10000"};
    QTest::newRow("Wirbelo, largest reserve1") << QStringList{"--mode", "1", "--countdown", "32767", "--reserve1",
                                                              "2147483647"};
    QTest::newRow("hopping, largest target") << QStringList{"--mode", "6", "--hopping-target", "32767"};
    QTest::newRow("CMJ, largest limit") << QStringList{"--mode", "5", "--cmj-limit", "10000"};
}

void TestEvaluateCommand::numericOptionsAtTheirLimits()
{
    // Accepted and evaluated without overflow (the sanitizer build checks the latter).
    QFETCH(QStringList, args);
    // args is a local copy made by QFETCH, so appending the blob path does not change the data
    // row.
    const Run r = run(args << blobPath);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.isEmpty(), r.err.constData());
    QVERIFY(QJsonDocument::fromJson(r.out).isObject());
}

QTEST_GUILESS_MAIN(TestEvaluateCommand)
#include "tst_EvaluateCommand.moc"
