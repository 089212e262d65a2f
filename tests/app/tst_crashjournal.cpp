// A program killed during a measurement: the next start offers the journal
// of the interrupted run, and storing it gives the row a stop would have
// given. The killed program is a real child process (this executable in its
// child role) measuring from a pseudo-terminal the test plays the device on.
#include "AppTestBench.h"
#include "DeviceStream.h"

#include "acquisition/MeasurementControl.h"
#include "device/sim/PseudoTerminal.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

constexpr int Seconds = 19;
const char *const ChildRole = "--journal-child";

void settingsOfTheRun(AppSettings &s)
{
    s.Sekunden = 600;
    s.Bemerkung = QStringLiteral("Nach Verletzung");
    s.HoppingOptions = 1;
    s.HoppingCount = 12;
}

struct Row {
    long long refId = 0;
    QDateTime datum;
    int nummer = 0;
    int reserve1 = 0;
    QString bem;
    QByteArray datenfeld;
    int countdown = 0;
    QVariant hoppingOpt;
};

QList<Row> rows(const AppTestBench &bench)
{
    QList<Row> out;
    QSqlQuery q(bench.data->database());
    q.exec(QStringLiteral("select REF_ID, DATUM, NUMMER, RESERVE1, BEM, DATENFELD, COUNTDOWN, HOPPINGOPT "
                          "from units order by ID"));
    while (q.next())
        out.append(Row{q.value(0).toLongLong(), q.value(1).toDateTime(), q.value(2).toInt(), q.value(3).toInt(),
                       q.value(4).toString(), q.value(5).toByteArray(), q.value(6).toInt(), q.value(7)});
    return out;
}

// Answers every message box that opens (also inside a constructor) and
// keeps the texts.
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton button)
    {
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, [this, button] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                // Clicked, so the box answers with that button.
                if (QAbstractButton *b = box->button(button))
                    b->click();
                else
                    box->done(button);
            }
        });
        m_poll.start();
    }
    QStringList texts;

private:
    QTimer m_poll;
};

bool waitForLine(QProcess &process, const QByteArray &line, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == line)
                return true;
        }
        if (process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(100);
    }
    return false;
}

// The child: starts a measurement, decodes what the device sends, tells the
// test once a journal write holds all of it, and runs until it is killed.
int runChild(const QString &dataDir, const QString &port)
{
    AppTestBench bench(1, settingsOfTheRun, dataDir);
    if (!bench.valid())
        return 2;
    bench.ports[1] = port;
    bench.addAthlete(QStringLiteral("Kill"), QStringLiteral("Kai"));
    bench.pressEnter();
    if (!bench.window->control().isRunning())
        return 3;
    QTextStream out(stdout);
    out << "started" << Qt::endl;
    const DeviceStream stream = DeviceStream::steps(Seconds, 10);
    while (bench.state.RawRecords.size() < std::size_t(stream.events))
        QTest::qWait(20);
    QTest::qWait(1500); // the journal is written at least once a second
    out << "journaled" << Qt::endl;
    for (;;)
        QTest::qWait(100);
}

} // namespace

class TestCrashJournal : public QObject {
    Q_OBJECT
private slots:
    void killedRunIsOfferedAndStoredAsAStopWouldStore();
};

void TestCrashJournal::killedRunIsOfferedAndStoredAsAStopWouldStore()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PseudoTerminal pty;
    QString error;
    QVERIFY2(pty.open(&error), qPrintable(error));
    const DeviceStream stream = DeviceStream::steps(Seconds, 10);

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(ChildRole), dir.path(), pty.slavePath()});
    QVERIFY(waitForLine(child, "started", 120000));
    const QDateTime sent = QDateTime::currentDateTime();
    QCOMPARE(pty.write(stream.bytes), stream.bytes.size());
    QVERIFY(waitForLine(child, "journaled", 60000));
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QDateTime killed = QDateTime::currentDateTime();

    // The journal is left behind, readable by the owner only.
    const QString folder = dir.filePath(QStringLiteral("Recovery"));
    const QStringList journals = QDir(folder).entryList({QStringLiteral("running-*.wrun")}, QDir::Files);
    QCOMPARE(journals.size(), 1);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(folder + QLatin1Char('/') + journals[0]) & others, QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(folder) & others, QFileDevice::Permissions());

    // The next start offers it; storing it leaves no journal behind.
    BoxAnswerer yes(QMessageBox::Yes);
    AppTestBench bench(1, settingsOfTheRun, dir.path());
    QVERIFY(bench.valid());
    QCOMPARE(yes.texts.size(), 1);
    QVERIFY2(yes.texts[0].contains(QStringLiteral("unerwartetes Programmende")), qPrintable(yes.texts[0]));
    QCOMPARE(rows(bench).size(), 1);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());

    // The same measurement once more, stopped by hand.
    bench.ports[1] = pty.slavePath();
    bench.pressEnter();
    QVERIFY(bench.window->control().isRunning());
    QCOMPARE(pty.write(stream.bytes), stream.bytes.size());
    QTRY_COMPARE_WITH_TIMEOUT(bench.state.RawRecords.size(), std::size_t(stream.events), 20000);
    bench.pressEnter();
    QVERIFY(!bench.window->control().isRunning());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());

    const QList<Row> stored = rows(bench);
    QCOMPARE(stored.size(), 2);
    const Row &recovered = stored[0];
    const Row &stopped = stored[1];
    QCOMPARE(recovered.datenfeld, stream.records);
    QCOMPARE(recovered.datenfeld, stopped.datenfeld);
    QCOMPARE(recovered.refId, stopped.refId);
    QCOMPARE(recovered.nummer, stopped.nummer);
    QCOMPARE(recovered.bem, stopped.bem);
    QCOMPARE(recovered.countdown, stopped.countdown);
    QCOMPARE(recovered.hoppingOpt, stopped.hoppingOpt);
    QCOMPARE(recovered.hoppingOpt.toInt(), 12);
    // The time: every tick counted, plus the passes until the stop (or the
    // last journal write); the date: when the journal was last written.
    for (const Row &r : stored)
        QVERIFY2(r.reserve1 >= 10 * Seconds && r.reserve1 < 10 * Seconds + 30, qPrintable(QString::number(r.reserve1)));
    QVERIFY(recovered.datum >= sent.addSecs(-1) && recovered.datum <= killed);
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], ChildRole) == 0) {
        QApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    TestCrashJournal test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashjournal.moc"
