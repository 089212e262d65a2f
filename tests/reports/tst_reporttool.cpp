// wirbelo-tool report on a real embedded database: one PDF per mode from
// the stored measurements, and its refusals.

#include "PdfReader.h"
#include "ReportFixtures.h"
#include "StorageTestSupport.h"

#include "acquisition/MeasurementState.h"
#include "storage/CursorHook.h"
#include "storage/MeasurementSaver.h"
#include "storage/TDataModule1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Test database and the ID of its one athlete; initTestCase fills it once through make().
struct Stored {
    TestDatabase db;
    // Zero until make() has read the posted row's ID; every measurement row points at it through
    // refId.
    long long athlete = 0;

    // An athlete with measurements of every mode; the database is closed
    // afterwards, so the tool can open it.
    bool make()
    {
        // Server-mode and invalid databases are refused; initTestCase already skips server mode,
        // so false here means the database could not be set up.
        if (db.serverMode() || !db.valid())
            return false;
        TDataModule1 data;
        data.setConnection(db.create());
        data.UpgradeSchema();
        data.OpenQueries();
        {
            // DetachedHook takes Query1's AfterScroll for this block only; the inner braces end
            // its lifetime before Query2's is taken for the measurement inserts.
            DetachedHook<CursorHook<>> quiet(data.Query1.AfterScroll);
            data.Query1.Append();
            data.Query1.SetField(QStringLiteral("NAME"), QStringLiteral("Müller"));
            data.Query1.SetField(QStringLiteral("VORNAME"), QStringLiteral("Anna"));
            data.Query1.Post();
            athlete = data.Query1.FieldByName(QStringLiteral("ID")).AsInteger();
        }
        DetachedHook<CursorHook<>> quiet(data.Query2.AfterScroll);
        int minute = 0;
        // Three fixture rows per mode, except fifty for mode 4, which everyMode expects to spill
        // onto a second page; 8 is passed through unchanged.
        for (int mode = 1; mode <= 6; ++mode) {
            for (const StoredMeasurement &m : ReportFixtures::rows(mode, mode == 4 ? 50 : 3, 8)) {
                PendingMeasurement p;
                p.refId = athlete;
                p.nummer = m.Nummer;
                // minute is never reset between modes, so all 65 rows (5 × 3 + 50) get distinct
                // times one minute apart.
                p.datum = QDateTime(QDate(2024, 4, 1), QTime(9, 0)).addSecs(60 * ++minute);
                p.reserve1 = m.Reserve1;
                p.bem = m.Bem;
                p.datenfeld = m.Datenfeld;
                p.countdown = 3;
                MeasurementSaver::insertRow(data, p);
            }
        }
        data.Disconnect();
        return true;
    }
};

// Outcome of one tool run; exitCode stays -1 and both streams stay empty when the process does not
// finish in time.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Prepends the report subcommand to args, waits up to two minutes, and only then reads both output
// streams.
ToolRun runTool(const QStringList &args)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the tool picks offscreen itself
    static QTemporaryDir runtime;                  // keeps Qt quiet about XDG_RUNTIME_DIR
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(WIRBELO_TOOL_PATH), QStringList{QStringLiteral("report")} + args);
    ToolRun r;
    // On timeout the -1 exit code fails every caller's comparison with 0 or 2.
    if (!tool.waitForFinished(120000))
        return r;
    r.exitCode = tool.exitCode();
    r.out = tool.readAllStandardOutput();
    r.err = tool.readAllStandardError();
    return r;
}

} // namespace

class TestReportTool : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyMode_data();
    void everyMode();
    void frequencyView();
    void englishHeader();
    void refusals_data();
    void refusals();

private:
    Stored m_stored;
    // Default output folder, removed with the test object; unused when WIRBELO_REPORT_KEEP is set.
    QTemporaryDir m_out;
    // Set WIRBELO_REPORT_KEEP to a folder to keep the PDFs for a look.
    QString outPath(const QString &name) const
    {
        const QString keep = qEnvironmentVariable("WIRBELO_REPORT_KEEP");
        return QDir(keep.isEmpty() ? m_out.path() : keep).filePath(name);
    }
};

void TestReportTool::initTestCase()
{
    // Checked on a fresh TestDatabase before make(), whose own check would turn the skip into a
    // failure.
    if (TestDatabase().serverMode())
        QSKIP("the tool reads the data directory's own file");
    QVERIFY(m_stored.make());
}

// Per mode: the title expected once on page 1 and the page count; only mode 4's fifty rows take
// two pages.
void TestReportTool::everyMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("pages");
    QTest::newRow("1") << 1 << "WIRBELO" << 1;
    QTest::newRow("2") << 2 << "NTG" << 1;
    QTest::newRow("3") << 3 << "NTG" << 1;
    QTest::newRow("4") << 4 << "Seitwärts" << 2;
    QTest::newRow("5") << 5 << "CMJ" << 1;
    QTest::newRow("6") << 6 << "(Hopping)" << 1;
}

void TestReportTool::everyMode()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(int, pages);
    const QString file = outPath(QStringLiteral("mode%1.pdf").arg(mode));
    const ToolRun r = runTool({QStringLiteral("--data-dir"), m_stored.db.dataDirectory(), QStringLiteral("--mode"),
                               QString::number(mode), QStringLiteral("--athlete"), QString::number(m_stored.athlete),
                               QStringLiteral("--locale"), QStringLiteral("de_DE"), file});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // A successful run prints nothing on stdout; stderr is shown if the exit code is not 0.
    QVERIFY(r.out.isEmpty());
    const PdfReader pdf(file);
    QCOMPARE(pdf.pages(), pages);
    // 842 points is the long side of A4, so the page is in landscape.
    QCOMPARE(qRound(pdf.pageSize().width()), 842);
    QCOMPARE(pdf.find(title, 1).size(), 1);
    QVERIFY(pdf.pageText(1).contains(QStringLiteral("Müller , Anna")));
    // The rows of the mode's query: fifty sideways rows over two pages, a
    // jump block for each multiple jump (modes 2 and 3 share their list),
    // the averages line of each hopping measurement.
    const QMap<int, int> notes{{1, 3}, {2, 6}, {3, 6}, {4, 50}, {5, 3}, {6, 3}};
    // Caption "Notiz" once per table header ("Notizen" in mode 5).
    const int captions = mode == 1 ? 1 : (mode == 4 ? 2 : (mode == 5 ? 0 : 3 + (mode == 2 || mode == 3 ? 1 : 0)));
    // Example: mode 2 expects 6 notes plus 3 + 1 captions, 10 hits; mode 5 expects 3 + 0.
    QCOMPARE(pdf.find(QStringLiteral("Notiz")).size(), notes[mode] + captions);
    QCOMPARE(pdf.find(QStringLiteral("Anzahl")).size(), mode == 2 || mode == 3 || mode == 6 ? 3 : 0);
    // Ø is counted only where Anzahl is expected: three averages lines in mode 6, none in the jump
    // lists of modes 2 and 3.
    if (mode == 2 || mode == 3 || mode == 6)
        QCOMPARE(pdf.find(QStringLiteral("Ø")).size(), mode == 6 ? 3 : 0);
}

// Mode 1 with the frequency view and no locale option; only that both captions appear somewhere is
// checked.
void TestReportTool::frequencyView()
{
    const QString file = outPath(QStringLiteral("mode1-frequency.pdf"));
    const ToolRun r = runTool({QStringLiteral("--data-dir"), m_stored.db.dataDirectory(), QStringLiteral("--mode"),
                               QStringLiteral("1"), QStringLiteral("--athlete"), QString::number(m_stored.athlete),
                               QStringLiteral("--view"), QStringLiteral("frequency"), file});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    const PdfReader pdf(file);
    QVERIFY(!pdf.find(QStringLiteral("Details")).isEmpty());
    QVERIFY(!pdf.find(QStringLiteral("Frequenz")).isEmpty());
}

void TestReportTool::englishHeader()
{
    QStringList args{QStringLiteral("--data-dir"), m_stored.db.dataDirectory(), QStringLiteral("--mode"),
                     QStringLiteral("1"), QStringLiteral("--athlete"), QString::number(m_stored.athlete)};
    const QString de = outPath(QStringLiteral("mode1-de.pdf"));
    const QString en = outPath(QStringLiteral("mode1-en.pdf"));
    // Both runs share every argument; only --language en differs, and both must succeed before
    // their PDFs are read.
    QCOMPARE(runTool(args + QStringList{de}).exitCode, 0);
    QCOMPARE(runTool(args + QStringList{QStringLiteral("--language"), QStringLiteral("en"), en}).exitCode, 0);
    const PdfReader g(de);
    const PdfReader e(en);
    // The header row (captions may be translated, so found by position:
    // below the title, above the first row) is smaller.
    const auto headerHeight = [](const PdfReader &pdf) {
        double h = 0;
        for (const PdfWord &w : pdf.words(1)) {
            // Words whose top lies 44 to 58 points down page 1 are taken as the header row; its
            // height is the tallest such box, 0 if none.
            if (w.box.top() > 44 && w.box.top() < 58)
                h = std::max(h, w.box.height());
        }
        return h;
    };
    QVERIFY(headerHeight(g) > 0);
    // Example: with a German header 20 points high, the English one passes only below 14.
    QVERIFY2(headerHeight(e) < 0.7 * headerHeight(g), qPrintable(QStringLiteral("%1 %2").arg(headerHeight(e)).arg(headerHeight(g))));
}

// Each row: the arguments after --data-dir and a text stderr must contain.
void TestReportTool::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no mode") << QStringList{"--athlete", "1", "X.pdf"} << "usage";
    QTest::newRow("mode 7") << QStringList{"--mode", "7", "--athlete", "1", "X.pdf"} << "--mode";
    QTest::newRow("bad view") << QStringList{"--mode", "1", "--athlete", "1", "--view", "chart", "X.pdf"} << "--view";
    QTest::newRow("bad language") << QStringList{"--mode", "1", "--athlete", "1", "--language", "fr", "X.pdf"} << "--language";
    QTest::newRow("no output") << QStringList{"--mode", "1", "--athlete", "1"} << "usage";
    QTest::newRow("unknown athlete") << QStringList{"--mode", "1", "--athlete", "99", "X.pdf"} << "unknown athlete";
    // The missing subfolder is never created, so the output lies under a folder that does not
    // exist, and the message names it.
    QTest::newRow("unwritable output") << QStringList{"--mode", "1", "--athlete", "1", "missing/X.pdf"} << "missing";
}

void TestReportTool::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QStringList args{QStringLiteral("--data-dir"), m_stored.db.dataDirectory()};
    for (const QString &a : arguments)
        args << (a.endsWith(QLatin1String(".pdf")) ? dir.filePath(a) : a);
    const ToolRun r = runTool(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY2(QString::fromLocal8Bit(r.err).contains(message), r.err.constData());
    // No file may be left behind, not even a partly written PDF.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TestReportTool)
#include "tst_reporttool.moc"
