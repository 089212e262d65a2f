// The texts, points, files and log lines behind the raw data viewer.

#include "Measurements.h"

#include "acquisition/MeasurementState.h"
#include "diagnostics/DeveloperExport.h"
#include "diagnostics/RawDataLists.h"
#include "diagnostics/TimelineSeries.h"
#include "diagnostics/VersionText.h"
#include "evaluation/Evaluator.h"
#include "evaluation/MeasurementLists.h"
#include "evaluation/Zeitprotokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Tests the window-free helpers behind the raw data viewer. RawDataLists turns records, contacts,
// lifts and sideways entries into ListRow captions and texts in a given locale, and TimelineSeries
// turns records into chart points. MeasurementLists and Evaluator write the timing log,
// DeveloperExport writes the two text files, and VersionText builds the version message. Each
// data-driven test pairs a _data function, which adds columns and rows, with a test that fetches
// them by name. Records come from rec, with 57600 timer ticks as one second and each overflow
// weighing 65535 ticks.
class TestRawData : public QObject {
    Q_OBJECT
private slots:
    void recordRowFields_data();
    void recordRowFields();
    void recordRowColours();
    void channelRows_data();
    void channelRows();
    void supportAndMergedRows();
    void sidewaysRows_data();
    void sidewaysRows();
    void timelinePoints();
    void timelineOfEmptyState();
    void timingLogOfListWalk();
    void timingLogOfSingleEvaluations();
    void developerExportWritesBothFiles();
    void developerExportRefusesUnwritableFolder_data();
    void developerExportRefusesUnwritableFolder();
    void versionMessage_data();
    void versionMessage();
    void versionOfTheBuild();
};

namespace {
// German prints decimal commas and English decimal points, so each expected text shows which
// locale produced it.
const QLocale german(QLocale::German, QLocale::Germany);
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Builds one raw record; tot and ende default to zero for the cases where they do not matter.
_Timer rec(uint8_t L, uint8_t H, uint16_t ueber, uint8_t kind, uint8_t port, uint16_t tot = 0, uint8_t ende = 0)
{
    _Timer r;
    r.TimerL = L;
    r.TimerH = H;
    r.Ueber = ueber;
    r.Int_ = kind;
    r.Port = port;
    r.Ende = ende;
    r.Tot = tot;
    return r;
}
} // namespace

void TestRawData::recordRowFields_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("L");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("ueber");
    QTest::addColumn<QString>("overall");
    QTest::addColumn<QString>("time");
    // The overflow weighs 65535.
    QTest::newRow("overflow, German") << german << 0 << 0 << 1 << "65535" << "1,13776041666667";
    QTest::newRow("overflow, English") << english << 0 << 0 << 1 << "65535" << "1.13776041666667";
    QTest::newRow("zero") << german << 0 << 0 << 0 << "0" << "0";
    // 0x40 + 0xE1 * 256 = 64 + 57600 = 57664 ticks, and 57664 / 57600 = 1,00111… s.
    QTest::newRow("low and high byte") << german << 0x40 << 0xE1 << 0 << "57664" << "1,00111111111111";
    // The largest record still counts unsigned: no negative tick count.
    QTest::newRow("largest") << english << 255 << 255 << 65535 << "4294901760" << "74564.2666666667";
}

void TestRawData::recordRowFields()
{
    QFETCH(QLocale, locale);
    QFETCH(int, L);
    QFETCH(int, H);
    QFETCH(int, ueber);
    QFETCH(QString, overall);
    QFETCH(QString, time);
    // A first record with different values checks that each row keeps its own fields; the tested
    // record has kind 1, port 2, tot 513 and ende 4.
    const std::vector<_Timer> records{rec(9, 9, 9, 2, 3, 7, 5), rec(uint8_t(L), uint8_t(H), uint16_t(ueber), 1, 2, 513, 4)};
    const std::vector<ListRow> rows = RawDataLists::recordRows(records, locale);
    QCOMPARE(rows.size(), size_t(2));
    // The caption is the record's index in the input.
    QCOMPARE(rows[1].caption, QStringLiteral("1"));
    const QStringList expected{QString::number(L), QString::number(H), QString::number(ueber), "1", "2", "4", "513",
                               overall, time};
    QCOMPARE(rows[1].subItems, expected);
    QCOMPARE(rows[0].caption, QStringLiteral("0"));
    // Ende comes before Tot, so record 0's ende 5 and tot 7 appear as "5", "7".
    QCOMPARE(rows[0].subItems.mid(0, 7), (QStringList{"9", "9", "9", "2", "3", "5", "7"}));
}

void TestRawData::recordRowColours()
{
    const std::vector<ListRow> rows =
        RawDataLists::recordRows({rec(0, 0, 0, 1, 0), rec(0, 0, 0, 2, 0), rec(0, 0, 0, 0x80, 0)}, german);
    QCOMPARE(RawDataLists::recordRowColour(rows[0]), QColor(166, 202, 240));
    QCOMPARE(RawDataLists::recordRowColour(rows[1]), QColor(192, 220, 192));
    QCOMPARE(RawDataLists::recordRowColour(rows[2]), QColor(192, 220, 192));
}

void TestRawData::channelRows_data()
{
    QTest::addColumn<int>("contacts");
    QTest::addColumn<int>("lifts");
    // Covers contact and lift lists of equal and unequal length, including lists with no contacts
    // or no entries at all.
    QTest::newRow("as many lifts as contacts") << 2 << 2;
    QTest::newRow("fewer lifts") << 3 << 1;
    QTest::newRow("more lifts") << 1 << 3;
    QTest::newRow("lifts only") << 0 << 2;
    QTest::newRow("empty") << 0 << 0;
}

void TestRawData::channelRows()
{
    QFETCH(int, contacts);
    QFETCH(int, lifts);
    std::vector<Runter_> k;
    for (int i = 0; i < contacts; ++i)
        k.push_back({1.0 + i, 1.25 + i, 0.25, 10 + i});
    std::vector<Hoch_> h;
    for (int i = 0; i < lifts; ++i)
        h.push_back({1.25 + i, 2.0 + i, 0.75, 20 + i});
    const std::vector<ListRow> rows = RawDataLists::channelRows(k, h, german);
    // One row for each index up to the longer list; the shorter side is padded with empty strings,
    // so every row keeps seven texts.
    QCOMPARE(int(rows.size()), std::max(contacts, lifts));
    for (int i = 0; i < int(rows.size()); ++i) {
        const ListRow &row = rows[size_t(i)];
        QCOMPARE(row.subItems.size(), 7);
        if (i < contacts) {
            QCOMPARE(row.caption, QString("%1,000").arg(1 + i));
            // Contacts print with three decimals, so 2.25 becomes "2,250" and the duration 0.25
            // becomes "0,250".
            QCOMPARE(row.subItems.mid(0, 3), (QStringList{QString("%1,250").arg(1 + i), "0,250", QString::number(10 + i)}));
        } else {
            QVERIFY(row.caption.isEmpty());
            QCOMPARE(row.subItems.mid(0, 3), (QStringList{"", "", ""}));
        }
        if (i < lifts)
            QCOMPARE(row.subItems.mid(3),
                     (QStringList{QString("%1,250").arg(1 + i), QString("%1,000").arg(2 + i), "0,750", QString::number(20 + i)}));
        else
            QCOMPARE(row.subItems.mid(3), (QStringList{"", "", "", ""}));
    }
}

void TestRawData::supportAndMergedRows()
{
    // Support rows print without padding: 1.5 becomes "1,5", 65535 stays whole, and zeros become
    // "0".
    const std::vector<ListRow> support = RawDataLists::supportRows({{1.5, 1.8125, 0.3125, 65535}, {2.1, 0, 0, 3}}, german);
    QCOMPARE(support.size(), size_t(2));
    QCOMPARE(support[0].caption, QStringLiteral("1,5"));
    QCOMPARE(support[0].subItems, (QStringList{"1,8125", "0,3125", "65535"}));
    QCOMPARE(support[1].subItems, (QStringList{"0", "0", "3"}));

    const std::vector<ListRow> merged =
        RawDataLists::allContactRows({{1.234567, 1.5, 0.265433, 1.0, 12}, {12.3456789, 12.5, 0.15, 2.0, -1}}, english);
    QCOMPARE(merged.size(), size_t(2));
    QCOMPARE(merged[0].caption, QStringLiteral("1.23460"));
    QCOMPARE(merged[0].subItems, (QStringList{"1.50000", "0.26543", "1.00000", "12.00000"}));
    QCOMPARE(merged[1].caption, QStringLiteral("12.34600"));
    // The tag prints with five decimals as well, and its sign is kept.
    QCOMPARE(merged[1].subItems.last(), QStringLiteral("-1.00000"));
}

void TestRawData::sidewaysRows_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one entry shows no row") << 1 << 0;
    QTest::newRow("three entries") << 3 << 2;
}

void TestRawData::sidewaysRows()
{
    QFETCH(int, entries);
    QFETCH(int, rows);
    std::vector<SprungData> data;
    for (int i = 0; i < entries; ++i)
        data.push_back({1.006 + i, 1.5 + i});
    // n entries give n - 1 rows, numbered from 1, each showing one entry's two values with two
    // decimals, so 1.006 becomes "1,01".
    const std::vector<ListRow> shown = RawDataLists::sidewaysRows(data, german);
    QCOMPARE(int(shown.size()), rows);
    for (int i = 0; i < rows; ++i) {
        QCOMPARE(shown[size_t(i)].caption, QString::number(i + 1));
        QCOMPARE(shown[size_t(i)].subItems, (QStringList{QString("%1,01").arg(1 + i), QString("%1,50").arg(1 + i)}));
    }
}

void TestRawData::timelinePoints()
{
    // 57600 ticks = 1 s. Channel 1 pressed at 1 s, freed at 2 s; channel 2 pressed at 1.5 s; a tick-like record.
    const std::vector<_Timer> replay{rec(0x00, 0xE1, 0, 1, 2), rec(0x00, 0xE1, 1, 2, 0), rec(0x01, 0xC2, 1, 1, 1),
                                     rec(0, 0, 0, 0x80, 3)};
    // Accepted records: the two channel-1 replay records, plus one channel-2 record at 0x80 + 0x70
    // * 256 = 28800 ticks, which is 0,5 s.
    const std::vector<_Timer> accepted{replay[0], replay[2], rec(0x80, 0x70, 0, 2, 0)};
    const TimelineSeries s = TimelineSeries::build(replay, accepted);
    // t3 = (1 + 49664 + 65535) / 57600 = 115200 / 57600 = 2 s.
    const double t1 = 57600.0 / 57600, t2 = (57600.0 + 65535) / 57600, t3 = (1 + 0xC2 * 256 + 65535.0) / 57600;
    // Replay channel 1 steps between 4.2 and 3.2, replay channel 2 between 3.0 and 2.0, accepted
    // channel 1 between 5.0 and 4.0, and accepted channel 2 between 2.2 and 1.2; the 0x80 record
    // adds no point to either replay series.
    QCOMPARE(s.points[0], (QList<QPointF>{{t1, 4.2}, {t1, 3.2}, {t3, 3.2}, {t3, 4.2}}));
    QCOMPARE(s.points[1], (QList<QPointF>{{t2, 3.0}, {t2, 2.0}}));
    QCOMPARE(s.points[2], (QList<QPointF>{{t1, 5.0}, {t1, 4.0}, {t3, 4.0}, {t3, 5.0}}));
    QCOMPARE(s.points[3], (QList<QPointF>{{0.5, 2.2}, {0.5, 1.2}}));
    // Both replay series are grey, accepted channel 1 is black and accepted channel 2 is olive.
    QCOMPARE(TimelineSeries::pointColour(0), QColor(120, 120, 120));
    QCOMPARE(TimelineSeries::pointColour(1), QColor(120, 120, 120));
    QCOMPARE(TimelineSeries::pointColour(2), QColor(Qt::black));
    QCOMPARE(TimelineSeries::pointColour(3), QColor(128, 128, 0));
}

void TestRawData::timelineOfEmptyState()
{
    // No records give every series empty, without an error.
    const TimelineSeries s = TimelineSeries::build({}, {});
    for (const auto &points : s.points)
        QVERIFY(points.isEmpty());
}

void TestRawData::timingLogOfListWalk()
{
    AppSettings settings;
    Zeitprotokoll log;
    // A leftover line shows that the list walk starts the log afresh with "Start".
    log.Add(QStringLiteral("left over"));
    MeasurementLists lists(settings, german);
    lists.setZeitprotokoll(&log);
    const StoredMeasurement a = stored(steadyStepping(3.0, 10), 1, 1);
    StoredMeasurement empty = stored(RecordScript(), 1, 2);
    const StoredMeasurement b = stored(steadyStepping(3.0, 4), 1, 3);
    // The numbers 7, 0 and 2 reappear as the DataBaseTime line of each row, in order.
    lists.wirbeloList({a, empty, b}, Mode::Wirbelo, {7, 0, 2});

    const QStringList &lines = log.lines();
    // Matches any number, so only the shape of each line is checked.
    const QString n = QStringLiteral("\\d+");
    // Each evaluated row logs three steps, a Datensatz line and 32 asterisks; the Datensatz lines
    // end with 19 for the ten-step row, -1 for the empty row and 7 for the four-step row.
    const QStringList expected{"Start",
                               "DataBaseTime:7", "MergeData:" + n, "InsertKontakt:" + n, "HubKontaktBerechnung:" + n,
                               "Datensatz:1-->" + n + "-->19", "\\*{32}",
                               // A row without records is not evaluated further.
                               "DataBaseTime:0", "Datensatz:2-->" + n + "-->-1", "\\*{32}",
                               "DataBaseTime:2", "MergeData:" + n, "InsertKontakt:" + n, "HubKontaktBerechnung:" + n,
                               "Datensatz:3-->" + n + "-->7", "\\*{32}",
                               "Auswertung Ende", "Summe:" + n};
    QCOMPARE(lines.size(), expected.size());
    // The anchored pattern has to match the whole line, not just part of it.
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(expected[i])).match(lines[i]).hasMatch(),
                 qPrintable(QString("line %1: %2").arg(i).arg(lines[i])));

    // Building the list again starts the log afresh.
    lists.wirbeloList({b}, Mode::Wirbelo);
    QCOMPARE(log.lines().first(), QStringLiteral("Start"));
    // One evaluated row plus the Start, end and sum lines make 9, the same lines as for row b
    // above.
    QCOMPARE(log.lines().size(), 9);
}

void TestRawData::timingLogOfSingleEvaluations()
{
    AppSettings settings;
    Zeitprotokoll log;
    MeasurementState state;
    const Evaluator evaluator(settings, &log);
    evaluator.ShowAuswertung(stored(steadyStepping(3.0, 4), 1, 1), Mode::Wirbelo, state);
    evaluator.ShowAuswertung(stored(jumpSeries(2, 0.2, 0.4), 3, 2), Mode::NtgSeries, state);
    QCOMPARE(log.lines().size(), 6);
    QVERIFY(log.lines()[3].startsWith(QStringLiteral("MergeData:")));
    QVERIFY(log.lines()[5].startsWith(QStringLiteral("HubKontaktBerechnung:")));

    // The log keeps its newest lines only.
    for (int i = 0; i < Zeitprotokoll::MaxLines + 5; ++i)
        log.Add(QString::number(i));
    // Adding MaxLines + 5 lines drops the oldest ones, so the last line is the newest number,
    // MaxLines + 4.
    QCOMPARE(log.lines().size(), Zeitprotokoll::MaxLines);
    QCOMPARE(log.lines().last(), QString::number(Zeitprotokoll::MaxLines + 4));
}

void TestRawData::developerExportWritesBothFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile old(dir.filePath("alle.txt"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    // A longer existing alle.txt must be replaced entirely, not overwritten only in part.
    old.write(QByteArray(200, 'x'));
    old.close();

    const std::vector<ListRow> support = RawDataLists::supportRows({{1.5, 1.75, 0.25, 3}, {2.5, 0, 0, 4}}, german);
    // Step periods are written in their given order; the last field goes in as 0 and comes out as
    // 4 and 2.
    const std::vector<Hoch_> steps{{2.0, 3.5, 0.25, 0}, {1.0, 4.0, 0.5, 0}};
    QString error;
    QVERIFY(DeveloperExport::write(dir.path(), support, steps, german, &error));
    QVERIFY(error.isEmpty());

    QFile l2(dir.filePath("listView2.txt"));
    QVERIFY(l2.open(QIODevice::ReadOnly));
    // The tag column is dropped: three ';'-separated fields for each support row, each line ending
    // in CRLF.
    QCOMPARE(l2.readAll(), QByteArray("1,5;1,75;0,25\r\n2,5;0;0\r\n"));
    QFile alle(dir.filePath("alle.txt"));
    QVERIFY(alle.open(QIODevice::ReadOnly));
    QCOMPARE(alle.readAll(), QByteArray("2;3,5;0,25;4\r\n1;4;0,5;2\r\n"));
}

void TestRawData::developerExportRefusesUnwritableFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("a file, not a folder") << "plain.txt";
    QTest::newRow("missing folder") << "missing/deeper";
}

void TestRawData::developerExportRefusesUnwritableFolder()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile plain(dir.filePath("plain.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();

    QString error;
    // Fails at listView2.txt, the first file, whose name appears in the error, and alle.txt is
    // never created.
    QVERIFY(!DeveloperExport::write(dir.filePath(folder), {}, {}, german, &error));
    QVERIFY2(error.contains(QStringLiteral("listView2.txt")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(dir.filePath(folder + "/alle.txt")));
}

void TestRawData::versionMessage_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("text");
    QTest::newRow("four numbers") << "2.1.3.17" << "Version:2.1.3.17\r\n";
    // Missing parts are filled with zeros; anything that is not one to four numbers gives 0.0.0.0.
    QTest::newRow("three numbers") << "1.4.2" << "Version:1.4.2.0\r\n";
    QTest::newRow("none set") << "" << "Version:0.0.0.0\r\n";
    QTest::newRow("not numbers") << "1.x" << "Version:0.0.0.0\r\n";
    QTest::newRow("too many") << "1.2.3.4.5" << "Version:0.0.0.0\r\n";
}

void TestRawData::versionMessage()
{
    QFETCH(QString, version);
    QFETCH(QString, text);
    QCOMPARE(VersionText::message(version), text);
}

void TestRawData::versionOfTheBuild()
{
    // The project's version reaches the message, as four numbers.
    QCOMPARE(VersionText::buildVersion(), QStringLiteral(PROJECT_VERSION_OF_BUILD));
    QVERIFY(VersionText::message().startsWith("Version:" + VersionText::buildVersion()));
    // Four parts, even when the project's version has fewer.
    QCOMPARE(VersionText::buildVersion().split('.').size(), 4);
}

QTEST_MAIN(TestRawData)
#include "tst_RawData.moc"
