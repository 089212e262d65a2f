// The CSV export: fields, encoding and writing; the block of every mode from
// stored measurements; group exports; the headless tool.

#include "ExportFixture.h"
#include "MeasurementFixtures.h"

#include "reports/CsvExport.h"
#include "reports/CsvField.h"
#include "reports/CsvWriter.h"
#include "settings/Cp1252Codec.h"
#include "storage/AthleteListQuery.h"
#include "storage/CursorHook.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace MeasurementFixtures;

namespace {

// The German locale gives the decimal commas and the dd.MM.yy dates that the expected texts hold.
const QLocale German(QLocale::German, QLocale::Germany);

// The file's text, from Windows-1252 bytes.
QString ansiText(const QByteArray &bytes)
{
    // Decodes the bytes as Windows-1252 text. The export tests compare against this decoded text.
    return Cp1252Codec::decode(bytes);
}

// Opens the athlete list (all athletes, by name) without any row handler and
// makes the athlete with this ID current.
void openAthletes(ExportFixture &f, long long current = 0, std::optional<int> group = std::nullopt)
{
    f.data->Query4.Open();
    AthleteListQuery list(*f.data);
    if (group)
        list.selectGroup(group);
    // The list is sorted before Locate, so the athlete is located in the final row order.
    list.Query1Sort();
    if (current)
        QVERIFY(f.data->Query1.Locate(QStringLiteral("ID"), current));
}

// Lines, each ended by CR LF.
QString crlfLines(const QStringList &lines)
{
    // Every line, the last one included, ends in CR LF, as the writer ends them.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString exported(ExportFixture &f, int What, int mode)
{
    CsvExport exporter(*f.data, f.settings, German);
    const std::optional<CsvWriter> lines = exporter.lines(What, mode);
    // "<nothing>" stands for a missing writer, so a failed comparison shows that case as readable
    // text.
    return lines ? ansiText(lines->bytes()) : QStringLiteral("<nothing>");
}

} // namespace

// Covers field quoting, the byte encoding and file writing, the block that each mode writes from
// stored measurements, group exports, and the command-line tool's output and argument checks.
class TestExportCsv : public QObject {
    Q_OBJECT
private slots:
    void fieldIsQuotedOnlyWhenItMustBe_data();
    void fieldIsQuotedOnlyWhenItMustBe();
    void encodingAndLineEnds();
    void textOutsideWindows1252IsWrittenAsUtf8();
    void replacesTheWholeFile();
    void unwritableTargetKeepsWhatWasThere_data();
    void unwritableTargetKeepsWhatWasThere();

    void blockOfEveryMode_data();
    void blockOfEveryMode();
    void athleteWithoutMeasurements();
    void noteWithSeparatorStaysOneField();
    void groupExportWalksTheFilteredList();
    void groupExportWithEmptyAthleteList();
    void modeOutsideTheRangeWritesNothing();

    void toolWritesTheSameBytes_data();
    void toolWritesTheSameBytes();
    void toolRejectsBadArguments_data();
    void toolRejectsBadArguments();
};

void TestExportCsv::fieldIsQuotedOnlyWhenItMustBe_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "Stützzeit (ms)" << "Stützzeit (ms)";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("decimal comma and dots") << "30,66 ..." << "30,66 ...";
    // Only a separator, a quote, CR or LF makes a field quoted. Spaces, commas and dots are
    // written unchanged.
    QTest::newRow("leading spaces kept") << " 200" << " 200";
    QTest::newRow("separator") << "links; rechts" << "\"links; rechts\"";
    // A quote inside a field is doubled, and the whole field is wrapped in quotes.
    QTest::newRow("quote") << "Sprung \"gut\"" << "\"Sprung \"\"gut\"\"\"";
    QTest::newRow("line break") << "eins\r\nzwei" << "\"eins\r\nzwei\"";
    QTest::newRow("bare line feed") << "eins\nzwei" << "\"eins\nzwei\"";
}

void TestExportCsv::fieldIsQuotedOnlyWhenItMustBe()
{
    QFETCH(QString, field);
    QFETCH(QString, written);
    QCOMPARE(CsvField::text(field), written);
    // A spreadsheet reads the line back into the same fields.
    const QStringList fields{QString(), field, QStringLiteral("x")};
    QCOMPARE(readCsv(CsvField::line(fields) + QStringLiteral("\r\n")), QList<QStringList>{fields});
}

void TestExportCsv::encodingAndLineEnds()
{
    CsvWriter w;
    w.addLine({QString(), QStringLiteral("Müller"), QStringLiteral("Ø Flugzeit €")});
    w.addEmptyLine();
    w.addLine({QStringLiteral("Auswertung")});
    QVERIFY(!w.needsUtf8());
    // Every character fits Windows-1252, so the bytes carry no byte-order mark and each character
    // takes one byte. An empty line is a bare CR LF.
    QCOMPARE(w.bytes(), QByteArray(";M\xFCller;\xD8 Flugzeit \x80\r\n\r\nAuswertung\r\n"));
}

void TestExportCsv::textOutsideWindows1252IsWrittenAsUtf8()
{
    CsvWriter w;
    w.addLine({QString(), QStringLiteral("Łukasz"), QStringLiteral("Müller")});
    QVERIFY(w.needsUtf8());
    // One character outside Windows-1252 switches the whole file to UTF-8 with a byte-order mark,
    // so "ü" also takes two bytes.
    QCOMPARE(w.bytes(), QByteArray("\xEF\xBB\xBF;\xC5\x81ukasz;M\xC3\xBCller\r\n"));
}

void TestExportCsv::replacesTheWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old content is longer than the new one. The check below shows that nothing of the old
    // file survives after the new line.
    old.write(QByteArray(1000, 'x'));
    old.close();
    CsvWriter w;
    w.addLine({QString(), QStringLiteral("a")});
    QString error;
    QVERIFY(w.writeTo(path, &error));
    QVERIFY(error.isEmpty());
    QFile back(path);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), QByteArray(";a\r\n"));
}

void TestExportCsv::unwritableTargetKeepsWhatWasThere_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("isFolder");
    // A missing folder and a folder standing where the file should be are the two targets that
    // cannot be written.
    QTest::newRow("folder missing") << "missing/out.csv" << false;
    QTest::newRow("target is a folder") << "folder" << true;
}

void TestExportCsv::unwritableTargetKeepsWhatWasThere()
{
    QFETCH(QString, target);
    QFETCH(bool, isFolder);
    QTemporaryDir dir;
    const QString path = dir.filePath(target);
    if (isFolder) {
        QVERIFY(QDir(dir.path()).mkdir(target));
        QFile inside(path + QStringLiteral("/keep.txt"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.write("kept");
    }
    CsvWriter w;
    w.addLine({QString(), QStringLiteral("a")});
    QString error;
    // A failing write returns false and leaves a message in error.
    QVERIFY(!w.writeTo(path, &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    // The reason follows the file name.
    QVERIFY(error.section(QDir::toNativeSeparators(path), 1).trimmed().size() > 2);
    QCOMPARE(QFileInfo(path).isDir(), isFolder);
    if (isFolder)
        QVERIFY(QFile::exists(path + QStringLiteral("/keep.txt")));
    // Nothing is left behind beside the target.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    // Neither case leaves a file next to the target.
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

void TestExportCsv::blockOfEveryMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    // The NTG header has eleven fields, counting the empty first one. The series and the single
    // jump both use it.
    const QString ntgHead = QStringLiteral(";Nr.;Datum;Uhrzeit;Stützzeit (ms);Stützzeit-Links (ms);Stützzeit-Rechts (ms);Flugzeit (ms);Effizienz;Sprunghöhe (cm);Notiz");
    const QString jumpHead = QStringLiteral(";;Anzahl;Stützzeit (ms);Flugzeit (ms);Effizienz;Sprunghöhe (cm);Stützzeit-links (ms);Stützzeit-rechts (ms);inCalc");
    // The Wirbelo block has a different header, whose last two columns have no title.
    QTest::newRow("1 Wirbelo") << 1
                               << crlfLines({";Müller;Anna;03.02.01",
                                             ";Datum;Dauer;Max Hz;Ø Freq;Kon-Li (ms);Kon-Re (ms);Hub-Li (ms);"
                                             "Hub-Re (ms);Koeff;Kontakte;Notiz;;",
                                             ";01.04.24 09:01:00;00:05;6,00;6,00;80;80;253;253;7,5;30;schnell;1;0,333"});
    // Modes 2 and 3 list the single jumps and the series together.
    for (int mode : {2, 3})
        QTest::addRow("%d NTG", mode) << mode << crlfLines({";Müller;Anna;03.02.01",
                                  ntgHead,
                                  ";2;01.04.24;09:03:00;;;;;;;Serie",
                                  jumpHead,
                                  ";;1;201;499;1,24;30,5; 200; 200",
                                  ";;2;201;499;1,24;30,5; 200; 200",
                                  ";;3;201;499;1,24;30,5; 200; 200",
                                  ";;4;201;;;; 200; 200",
                                  ntgHead,
                                  "",
                                  ";1;01.04.24;09:02:00;201;200;200;499;1,24;30,53;einzeln"});
    // The sideways block has one line per measurement with the contact count and averaged times,
    // padded with leading spaces.
    QTest::newRow("4 sideways") << 4
                                << crlfLines({";Müller;Anna;03.02.01",
                                              ";Nr.;Datum;Uhrzeit;Kontakte;Ø Stützzeit-Links (ms);"
                                              "Ø Stützzeit-Rechts (ms);Ø Flugzeit (ms);Notiz",
                                              ";1;01.04.24;09:04:00;21;  80;  80;  87;;4"});
    // The CMJ flight time keeps two decimals, and the note precedes one more field.
    QTest::newRow("5 CMJ") << 5
                           << crlfLines({";Müller;Anna;03.02.01", ";Nr.;Datum;Uhrzeit;Flugzeit (ms);Flughöhe (cm);Notizen",
                                         ";1;01.04.24;09:05:00;498,99;30,53;cmj;5"});
    // The averaged hops carry "."; "Auswertung" follows the jumps, the averages row itself is not written.
    QTest::newRow("6 hopping") << 6
                               << crlfLines({";Müller;Anna;03.02.01",
                                             ntgHead,
                                             ";1;01.04.24;09:06:00;;;;;;;hop",
                                             jumpHead,
                                             ";;-;201;499;1,24;30,5; 200; 200",
                                             ";;-;201;499;1,24;30,5; 200; 200",
                                             ";;1;201;499;1,24;30,5; 200; 200;.",
                                             ";;2;201;499;1,24;30,5; 200; 200;.",
                                             ";;3;201;499;1,24;30,5; 200; 200",
                                             ";;4;201;;;; 200; 200",
                                             "Auswertung",
                                             ntgHead,
                                             ""});
}

void TestExportCsv::blockOfEveryMode()
{
    QFETCH(int, mode);
    QFETCH(QString, expected);
    ExportFixture f;
    QVERIFY2(f.valid(), qPrintable(f.error()));
    // A date of birth of 3 February 2001 appears as "03.02.01" in the athlete line of every block.
    const long long a = f.athlete(QStringLiteral("Müller"), QStringLiteral("Anna"), QDate(2001, 2, 3));
    // One measurement of every mode; each list picks its own.
    f.measurement(a, 1, alternating(0.5, 8), 1, QStringLiteral("schnell"));
    f.measurement(a, 2, jumps(2), 2, QStringLiteral("einzeln"));
    f.measurement(a, 3, jumps(4), 3, QStringLiteral("Serie"));
    f.measurement(a, 4, alternating(0.5, 4), 4);
    f.measurement(a, 5, jumps(2), 5, QStringLiteral("cmj"));
    f.measurement(a, 6, jumps(6), 6, QStringLiteral("hop"));
    openAthletes(f, a);
    const QString text = exported(f, CsvExport::CurrentAthlete, mode);
    QCOMPARE(text, expected);
}

void TestExportCsv::athleteWithoutMeasurements()
{
    ExportFixture f;
    QVERIFY2(f.valid(), qPrintable(f.error()));
    const long long a = f.athlete(QStringLiteral("Berg"), QStringLiteral("Ben"));
    // The mode-1 measurement must not show in the mode-4 block.
    f.measurement(a, 1, alternating(0.5, 8), 1); // of another mode
    openAthletes(f, a);
    // Without a date of birth the athlete line ends in an empty field, and the block is just that
    // line and the header.
    QCOMPARE(exported(f, CsvExport::CurrentAthlete, 4),
             QStringLiteral(";Berg;Ben;\r\n"
                            ";Nr.;Datum;Uhrzeit;Kontakte;Ø Stützzeit-Links (ms);Ø Stützzeit-Rechts (ms);"
                            "Ø Flugzeit (ms);Notiz\r\n"));
    for (int mode : {2, 3, 5, 6}) {
        const QStringList lines = exported(f, CsvExport::CurrentAthlete, mode).split(QStringLiteral("\r\n"));
        // Splitting two lines that both end in CR LF gives three parts, the last one empty.
        QCOMPARE(lines.size(), 3); // two lines, each ended by CR LF
        QCOMPARE(lines.at(0), QStringLiteral(";Berg;Ben;"));
        QVERIFY(lines.at(1).startsWith(QStringLiteral(";Nr.;Datum;Uhrzeit;")));
        QVERIFY(lines.at(2).isEmpty());
    }
}

void TestExportCsv::noteWithSeparatorStaysOneField()
{
    ExportFixture f;
    QVERIFY2(f.valid(), qPrintable(f.error()));
    // The names hold a quote and a separator, so the athlete line itself must be quoted correctly.
    const long long a = f.athlete(QStringLiteral("O\"Brien"), QStringLiteral("Liam; Jr."));
    f.measurement(a, 2, jumps(2), 1, QStringLiteral("links; rechts"));
    f.measurement(a, 3, jumps(3), 2, QStringLiteral("Serie \"A\"\r\nzweite Zeile"));
    openAthletes(f, a);
    const QList<QStringList> records = readCsv(exported(f, CsvExport::CurrentAthlete, 3));
    QCOMPARE(records.at(0), QStringList({QString(), "O\"Brien", "Liam; Jr.", QString()}));
    const int headerFields = records.at(1).size();
    QCOMPARE(headerFields, 11);
    // Newest first: the series, then the single jump.
    const QStringList series = records.at(2);
    QCOMPARE(series.size(), headerFields);
    QCOMPARE(series.last(), QStringLiteral("Serie \"A\"\r\nzweite Zeile"));
    // The single jump is older, so its line comes last, after the series and its jump rows.
    const QStringList single = records.at(records.size() - 1);
    QCOMPARE(single.size(), headerFields);
    QCOMPARE(single.last(), QStringLiteral("links; rechts"));
}

void TestExportCsv::groupExportWalksTheFilteredList()
{
    ExportFixture f;
    QVERIFY2(f.valid(), qPrintable(f.error()));
    const int kader = f.addGroup(QStringLiteral("Kader"));
    const int reserve = f.addGroup(QStringLiteral("Reserve"));
    // Group membership is stored as "G<id>&" pieces joined together, so Adler is in both groups.
    const QString inKader = QStringLiteral("G%1&").arg(kader);
    const long long berg = f.athlete(QStringLiteral("Berg"), QStringLiteral("Ben"), QDate(1999, 12, 31), inKader);
    const long long adler = f.athlete(QStringLiteral("Adler"), QStringLiteral("Ada"), QDate(),
                                      inKader + QStringLiteral("G%1&").arg(reserve));
    const long long zeller = f.athlete(QStringLiteral("Zeller"), QStringLiteral("Zoe"), QDate(),
                                       QStringLiteral("G%1&").arg(reserve));
    f.measurement(berg, 5, jumps(2), 1, QStringLiteral("b1"));
    f.measurement(berg, 5, jumps(2, 3.0), 2, QStringLiteral("b2"));
    f.measurement(adler, 2, jumps(2), 3, QStringLiteral("a-ntg"));
    f.measurement(zeller, 5, jumps(2), 4, QStringLiteral("z"));

    openAthletes(f, berg, kader);
    // Zeller is only in Reserve and is filtered out. The list is sorted by name.
    QCOMPARE(f.listedNames(), QStringList({"Adler", "Berg"}));
    const int current = f.data->Query1.RecNo();
    // The group export runs before the loop below moves Query1, so the unchanged record number
    // shows that the export itself did not move it.
    const QString group = exported(f, CsvExport::AthleteList, 5);
    // The export reads the athlete list; it moves neither cursor.
    QCOMPARE(f.data->Query1.RecNo(), current);

    // Each athlete's block as "Aktuellen Sportler" writes it, then an empty line.
    QString expected;
    for (long long id : {adler, berg}) {
        QVERIFY(f.data->Query1.Locate(QStringLiteral("ID"), id));
        // Each expected block is the current-athlete export of that athlete followed by one empty
        // line.
        expected += exported(f, CsvExport::CurrentAthlete, 5) + QStringLiteral("\r\n");
    }
    QCOMPARE(group, expected);
    QVERIFY(group.startsWith(QStringLiteral(";Adler;Ada;\r\n;Nr.;Datum;Uhrzeit;Flugzeit (ms);Flughöhe (cm);Notizen\r\n"
                                            "\r\n;Berg;Ben;31.12.99\r\n")));
    // Berg's second measurement, from 09:02, is written once only.
    QCOMPARE(group.count(QStringLiteral("\r\n;2;01.04.24;09:02:00;")), 1);
    QVERIFY(!group.contains(QStringLiteral("Zeller")));
}

void TestExportCsv::groupExportWithEmptyAthleteList()
{
    ExportFixture f;
    QVERIFY2(f.valid(), qPrintable(f.error()));
    const int empty = f.addGroup(QStringLiteral("leer"));
    const long long a = f.athlete(QStringLiteral("Berg"), QStringLiteral("Ben"));
    f.measurement(a, 2, jumps(2), 1);
    openAthletes(f, 0, empty);
    QCOMPARE(f.data->Query1.RecordCount(), 0);
    // An empty list still writes one block, with empty name fields, the header and the closing
    // empty line.
    QCOMPARE(exported(f, CsvExport::AthleteList, 2),
             QStringLiteral(";;;\r\n"
                            ";Nr.;Datum;Uhrzeit;Stützzeit (ms);Stützzeit-Links (ms);Stützzeit-Rechts (ms);"
                            "Flugzeit (ms);Effizienz;Sprunghöhe (cm);Notiz\r\n"
                            "\r\n"));
}

void TestExportCsv::modeOutsideTheRangeWritesNothing()
{
    ExportFixture f;
    QVERIFY2(f.valid(), qPrintable(f.error()));
    f.athlete(QStringLiteral("Berg"), QStringLiteral("Ben"));
    openAthletes(f);
    QTemporaryDir dir;
    for (int mode : {0, 7}) {
        const QString path = dir.filePath(QStringLiteral("out%1.csv").arg(mode));
        CsvExport exporter(*f.data, f.settings, German);
        // Modes 0 and 7 lie outside 1 to 6. ExportIt reports NothingToWrite and creates no file.
        QCOMPARE(exporter.ExportIt(CsvExport::AthleteList, mode, path), CsvExport::Result::NothingToWrite);
        QVERIFY(!QFile::exists(path));
    }
}

void TestExportCsv::toolWritesTheSameBytes_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("mode");
    QTest::newRow("athlete, mode 3") << "athlete" << 3;
    QTest::newRow("group, mode 2") << "group" << 2;
    QTest::newRow("all, mode 6") << "all" << 6;
    QTest::newRow("all, mode 1") << "all" << 1;
}

void TestExportCsv::toolWritesTheSameBytes()
{
    QFETCH(QString, selector);
    QFETCH(int, mode);
    ExportFixture f;
    QVERIFY2(f.valid(), qPrintable(f.error()));
    const int kader = f.addGroup(QStringLiteral("Kader"));
    // A first name outside Windows-1252 forces a UTF-8 file, which the last check in this test
    // relies on.
    const long long a = f.athlete(QStringLiteral("Müller"), QStringLiteral("Łukasz"), QDate(2001, 2, 3),
                                  QStringLiteral("G%1&").arg(kader));
    const long long b = f.athlete(QStringLiteral("Adler"), QStringLiteral("Ada"));
    f.measurement(a, 1, alternating(0.5, 8), 1, QStringLiteral("a; b"));
    f.measurement(a, 2, jumps(2), 2);
    f.measurement(a, 3, jumps(4), 3, QStringLiteral("Serie"));
    f.measurement(a, 6, jumps(7), 4);
    f.measurement(b, 6, jumps(5), 5);
    f.measurement(b, 3, jumps(3), 6);

    QStringList selectorArgs;
    std::optional<int> group;
    int What = CsvExport::AthleteList;
    if (selector == QLatin1String("athlete")) {
        selectorArgs = {QStringLiteral("--athlete"), QString::number(a)};
        What = CsvExport::CurrentAthlete;
    } else if (selector == QLatin1String("group")) {
        selectorArgs = {QStringLiteral("--group"), QString::number(kader)};
        group = kader;
    } else {
        selectorArgs = {QStringLiteral("--all")};
    }
    // Builds the same selection in-process as the tool's arguments: the chosen athlete, the Kader
    // group filter, or the whole list.
    openAthletes(f, What == CsvExport::CurrentAthlete ? a : 0, group);
    const std::optional<CsvWriter> lines = CsvExport(*f.data, f.settings, German).lines(What, mode);
    QVERIFY(lines);
    const QByteArray expected = lines->bytes();
    f.data.reset(); // one engine per database file: the tool opens it next

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("export.csv"));
    QProcess tool;
    // The tool gets the data folder, the mode, the locale and the selection, and must write the
    // same bytes as the in-process export.
    tool.start(QStringLiteral(WIRBELO_TOOL),
               QStringList{QStringLiteral("export"), QStringLiteral("--data-dir"), f.dataDirectory(),
                           QStringLiteral("--mode"), QString::number(mode), QStringLiteral("--locale"),
                           QStringLiteral("de_DE")}
                   + selectorArgs + QStringList{path});
    QVERIFY(tool.waitForFinished(60000));
    // The tool's standard error is shown if the exit code is not 0.
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
    // The first name does not fit Windows-1252: UTF-8 with a byte-order mark.
    QVERIFY(expected.startsWith("\xEF\xBB\xBF"));
}

void TestExportCsv::toolRejectsBadArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("complaint");
    // Each row pairs the arguments with a piece of text that the error message must contain.
    QTest::newRow("no mode") << QStringList{"--all", "OUT"} << "usage";
    QTest::newRow("mode 7") << QStringList{"--mode", "7", "--all", "OUT"} << "--mode";
    QTest::newRow("mode missing its value") << QStringList{"--all", "OUT", "--mode"} << "--mode";
    QTest::newRow("no selector") << QStringList{"--mode", "2", "OUT"} << "usage";
    QTest::newRow("two selectors") << QStringList{"--mode", "2", "--all", "--athlete", "1", "OUT"} << "only one";
    QTest::newRow("athlete not a number") << QStringList{"--mode", "2", "--athlete", "x", "OUT"} << "--athlete";
    QTest::newRow("no output file") << QStringList{"--mode", "2", "--all"} << "usage";
    QTest::newRow("two output files") << QStringList{"--mode", "2", "--all", "OUT", "b.csv"} << "one output";
    QTest::newRow("unknown option") << QStringList{"--mode", "2", "--all", "--fast", "OUT"} << "--fast";
    QTest::newRow("unknown athlete") << QStringList{"--mode", "2", "--athlete", "999", "OUT"} << "unknown athlete";
    QTest::newRow("unknown group") << QStringList{"--mode", "2", "--group", "999", "OUT"} << "unknown group";
    // Inside the temporary folder this path runs through a file name that does not exist as a
    // folder, so it cannot be written.
    QTest::newRow("unwritable file") << QStringList{"--mode", "2", "--all", "OUT/missing/x.csv"} << "x.csv";
}

void TestExportCsv::toolRejectsBadArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, complaint);
    ExportFixture f;
    QVERIFY2(f.valid(), qPrintable(f.error()));
    f.athlete(QStringLiteral("Berg"), QStringLiteral("Ben"));
    f.data.reset();
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("export.csv"));
    // "OUT" is replaced inside every argument, so "OUT/missing/x.csv" becomes a path below the
    // output file's name.
    args.replaceInStrings(QStringLiteral("OUT"), path);
    QProcess tool;
    tool.start(QStringLiteral(WIRBELO_TOOL),
               QStringList{QStringLiteral("export"), QStringLiteral("--data-dir"), f.dataDirectory()} + args);
    QVERIFY(tool.waitForFinished(60000));
    // Every rejected call exits with 2, prints "export: " and the complaint on standard error,
    // prints nothing on standard output and writes no file.
    QCOMPARE(tool.exitCode(), 2);
    const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
    QVERIFY2(err.startsWith(QStringLiteral("export: ")) && err.contains(complaint), qPrintable(err));
    QVERIFY(tool.readAllStandardOutput().isEmpty());
    QVERIFY(!QFile::exists(path));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Called once, before any test runs.
    useOwnEngineLockFolder();
    TestExportCsv test;
    // Records this source file's location, so QtTest can find test data relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_export_csv.moc"
