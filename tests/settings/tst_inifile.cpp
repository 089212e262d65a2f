/*
 * Tests Cp1252Codec and IniFile, an INI reader and writer that keeps a file's own layout.
 * fromBytes decodes bytes: UTF-8 and UTF-16 sources are detected, and anything else is read as
 * Windows-1252. value() and keys() look entries up case-insensitively, using the first section of
 * a given name, while setValue and removeKey edit lines in place. toBytes writes Windows-1252 when
 * the text fits that code page and keeps UTF-8 when it does not. save and load do a disk round
 * trip, and the check afterwards confirms that only the target file is left in the folder.
 */
#include "settings/Cp1252Codec.h"
#include "settings/IniFile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void cp1252EveryByteRoundTrips();
    void cp1252MapsTheHighControlsAndUmlauts();
    void cp1252AgreesWithSystemConverter();
    void lookup_data();
    void lookup();
    void codePageDetection_data();
    void codePageDetection();
    void keepsLayoutWhenChangingValues();
    void newKeyGoesBeforeTrailingBlankLines();
    void lfFileStaysLf();
    void lineBreaksInValueCannotStartNewLines();
    void saveReplacesFileAtomically();
};

void TestIniFile::cp1252EveryByteRoundTrips()
{
    QByteArray all;
    // Each of the 256 byte values appears once. Decoding must give one character per byte, and
    // encoding must give back exactly the same bytes, so no two bytes may share a character.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Cp1252Codec::decode(all);
    QCOMPARE(text.size(), 256);
    // encode returns an optional. Comparing it with a filled optional checks both that encoding
    // succeeded and that the bytes match.
    QCOMPARE(Cp1252Codec::encode(text), std::optional<QByteArray>(all));
}

void TestIniFile::cp1252MapsTheHighControlsAndUmlauts()
{
    QCOMPARE(Cp1252Codec::decode("\x80\x84\x93\x96\x9F\xFC\xDC\xDF"),
             QString::fromUtf16(u"\u20AC\u201E\u201C\u2013\u0178\u00FC\u00DC\u00DF"));
    // Encoding is the inverse of decoding for characters outside Latin-1 as well: each character
    // becomes one byte.
    QCOMPARE(*Cp1252Codec::encode(QStringLiteral("Müller – 5 €")), QByteArray("M\xFCller \x96 5 \x80"));
    // canEncode and encode agree. Text containing any character outside the code page is refused
    // as a whole, and encode gives an empty optional instead of substituting characters.
    QVERIFY(!Cp1252Codec::canEncode(QStringLiteral("Łódź")));
    QVERIFY(!Cp1252Codec::encode(QStringLiteral("日本")).has_value());
}

void TestIniFile::cp1252AgreesWithSystemConverter()
{
    // Checks the codec against Qt's own converter one byte at a time. Builds that lack this
    // converter skip the test instead of failing it.
    QStringDecoder system("windows-1252");
    if (!system.isValid())
        QSKIP("Qt was built without a Windows-1252 converter");
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, static_cast<char>(b));
        QCOMPARE(Cp1252Codec::decode(byte), system.decode(byte));
    }
}

void TestIniFile::lookup_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // "<none>" when missing

    // One file serves every row. It has a key before any section, comments starting with ; and #,
    // a line without '=', a duplicate key in different case, and the section Sonstiges appearing
    // twice.
    const QByteArray file =
        "Vorspann=1\r\n"
        "[Sonstiges]\r\n"
        "  Sekunden = 7  \r\n"
        ";Modus=9\r\n"
        "#TonAn=0\r\n"
        "Bemerkung=a=b\r\n"
        "Leer=\r\n"
        "sekunden=8\r\n"
        "Zeile ohne Gleich\r\n"
        "[hopping]\r\n"
        "HoppingCount=12\r\n"
        "[Sonstiges]\r\n"
        "Entprellzeit=40\r\n";
    QTest::newRow("blanks trimmed") << file << "Sonstiges" << "Sekunden" << "7";
    // The first matching key wins, so the later lower-case duplicate holding 8 is never returned.
    QTest::newRow("key case-insensitive, first wins") << file << "SONSTIGES" << "SEKUNDEN" << "7";
    QTest::newRow("semicolon comment") << file << "Sonstiges" << "Modus" << "<none>";
    QTest::newRow("hash comment") << file << "Sonstiges" << "TonAn" << "<none>";
    // Only the first '=' separates the key from the value; later ones belong to the value.
    QTest::newRow("value keeps later equals") << file << "Sonstiges" << "Bemerkung" << "a=b";
    QTest::newRow("empty value present") << file << "Sonstiges" << "Leer" << "";
    QTest::newRow("section case-insensitive") << file << "Hopping" << "HoppingCount" << "12";
    QTest::newRow("key of other section") << file << "Hopping" << "Sekunden" << "<none>";
    // Keys under a repeated section header are not found, because lookup uses only the first
    // section of that name.
    QTest::newRow("second section of a name ignored") << file << "Sonstiges" << "Entprellzeit" << "<none>";
    // Lines before the first header cannot be reached through a section lookup.
    QTest::newRow("line before any section") << file << "" << "Vorspann" << "<none>";
    QTest::newRow("missing section") << file << "Ports" << "COM1" << "<none>";
}

void TestIniFile::lookup()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const auto v = IniFile::fromBytes(content).value(section, key);
    // value() gives an empty optional for a missing key, which is distinct from a present key with
    // an empty value (see the row "empty value present").
    QCOMPARE(v.value_or(QStringLiteral("<none>")), expected);
}

void TestIniFile::codePageDetection_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("bemerkung");
    // True when the source was read as Unicode (UTF-8 or UTF-16), as reported by isUtf8Source.
    QTest::addColumn<bool>("utf8");
    // The exact bytes that toBytes must produce for the file as read.
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("cp1252") << QByteArray("[S]\r\nBemerkung=M\xFCller \xDC\x62ung\r\n")
                            << QStringLiteral("Müller Übung") << false
                            << QByteArray("[S]\r\nBemerkung=M\xFCller \xDC\x62ung\r\n");
    // A UTF-8 source whose text fits the code page is written back as Windows-1252, while
    // isUtf8Source still describes the source.
    QTest::newRow("utf8 written back as cp1252")
        << QByteArray("[S]\r\nBemerkung=M\xC3\xBCller\r\n") << QStringLiteral("Müller") << true
        << QByteArray("[S]\r\nBemerkung=M\xFCller\r\n");
    // The byte order mark is dropped on writing, and the LF line ends are kept.
    QTest::newRow("utf8 with mark") << QByteArray("\xEF\xBB\xBF[S]\nBemerkung=\xE2\x82\xAC\n")
                                    << QStringLiteral("€") << true << QByteArray("[S]\nBemerkung=\x80\n");
    // Text that the code page cannot hold stays UTF-8, so nothing is lost.
    QTest::newRow("utf8 beyond cp1252 stays utf8")
        << QByteArray("[S]\r\nBemerkung=\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n") << QStringLiteral("Łódź") << true
        << QByteArray("[S]\r\nBemerkung=\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n");
    QStringEncoder toUtf16(QStringConverter::Utf16LE);
    // Built at run time from a little-endian byte order mark followed by the text encoded as
    // UTF-16LE. isUtf8Source is expected to be true for this source as well.
    const QByteArray utf16 = QByteArray("\xFF\xFE") + QByteArray(toUtf16(u"[S]\r\nBemerkung=\u00FC\r\n"));
    QTest::newRow("utf16 from a Windows editor")
        << utf16 << QString(QChar(0xFC)) << true << QByteArray("[S]\r\nBemerkung=\xFC\r\n");
    // The source has no final line break, but toBytes ends every line, including the last, with
    // the file's line break.
    QTest::newRow("ascii") << QByteArray("[S]\r\nBemerkung=abc") << QStringLiteral("abc") << false
                           << QByteArray("[S]\r\nBemerkung=abc\r\n");
}

void TestIniFile::codePageDetection()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, bemerkung);
    QFETCH(bool, utf8);
    QFETCH(QByteArray, written);
    const IniFile ini = IniFile::fromBytes(content);
    QCOMPARE(ini.value(QStringLiteral("S"), QStringLiteral("Bemerkung")), std::optional<QString>(bemerkung));
    QCOMPARE(ini.isUtf8Source(), utf8);
    QCOMPARE(ini.toBytes(), written);
}

void TestIniFile::keepsLayoutWhenChangingValues()
{
    IniFile ini = IniFile::fromBytes("; von Hand\r\n"
                                     "[sonstiges]\r\n"
                                     "SEKUNDEN=5\r\n"
                                     "Fremd=x\r\n"
                                     "[Extra]\r\n"
                                     "a=1\r\n");
    // An existing key found case-insensitively keeps its own spelling and position; only the value
    // changes.
    ini.setValue(QStringLiteral("Sonstiges"), QStringLiteral("Sekunden"), QStringLiteral("9"));
    // A new key in an existing section goes after that section's last entry, before the next
    // header.
    ini.setValue(QStringLiteral("Sonstiges"), QStringLiteral("ComPort"), QStringLiteral("2"));
    // A missing section is appended at the end after a blank line, with its name spelled as given.
    ini.setValue(QStringLiteral("Hopping"), QStringLiteral("HoppingCount"), QStringLiteral("10"));
    // Removing a key that does not exist leaves the bytes unchanged.
    ini.removeKey(QStringLiteral("Extra"), QStringLiteral("fehlt"));
    QCOMPARE(ini.toBytes(), QByteArray("; von Hand\r\n"
                                       "[sonstiges]\r\n"
                                       "SEKUNDEN=9\r\n"
                                       "Fremd=x\r\n"
                                       "ComPort=2\r\n"
                                       "[Extra]\r\n"
                                       "a=1\r\n"
                                       "\r\n"
                                       "[Hopping]\r\n"
                                       "HoppingCount=10\r\n"));
    // keys() returns the key names in file order with their stored spelling, and newly added keys
    // come last.
    QCOMPARE(ini.keys(QStringLiteral("SONSTIGES")),
             QStringList({QStringLiteral("SEKUNDEN"), QStringLiteral("Fremd"), QStringLiteral("ComPort")}));
}

void TestIniFile::newKeyGoesBeforeTrailingBlankLines()
{
    // The new key goes after the section's last non-blank line. The blank lines keep their place
    // between this section and the next header.
    IniFile ini = IniFile::fromBytes("[A]\r\nx=1\r\n\r\n\r\n[B]\r\ny=2\r\n");
    ini.setValue(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3"));
    QCOMPARE(ini.toBytes(), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n\r\n[B]\r\ny=2\r\n"));

    // In a section with no entries, the key goes right after the header.
    IniFile empty = IniFile::fromBytes("[A]\r\n\r\n[B]\r\n");
    empty.setValue(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
    QCOMPARE(empty.toBytes(), QByteArray("[A]\r\nk=v\r\n\r\n[B]\r\n"));
}

void TestIniFile::lfFileStaysLf()
{
    IniFile ini = IniFile::fromBytes("[A]\nx=1\n");
    ini.setValue(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2"));
    QCOMPARE(ini.toBytes(), QByteArray("[A]\nx=1\ny=2\n"));

    // An IniFile built without a source uses CRLF line ends.
    IniFile fresh;
    fresh.setValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    QCOMPARE(fresh.toBytes(), QByteArray("[A]\r\nx=1\r\n"));
}

void TestIniFile::lineBreaksInValueCannotStartNewLines()
{
    IniFile ini;
    // The value holds CR LF, a lone LF and a lone CR. Each break becomes one space when written,
    // so reading the bytes back finds no extra section or key.
    ini.setValue(QStringLiteral("A"), QStringLiteral("note"), QStringLiteral("eins\r\n[B]\nk=v\rzwei"));
    const IniFile back = IniFile::fromBytes(ini.toBytes());
    QVERIFY(!back.hasSection(QStringLiteral("B")));
    QCOMPARE(back.value(QStringLiteral("A"), QStringLiteral("note")),
             std::optional<QString>(QStringLiteral("eins [B] k=v zwei")));
}

void TestIniFile::saveReplacesFileAtomically()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("app.ini"));
    IniFile ini;
    ini.setValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    QString error;
    // save reports failure through the error string, which QVERIFY2 prints.
    QVERIFY2(ini.save(path, &error), qPrintable(error));
    ini.setValue(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2"));
    // The second save writes over an existing file.
    QVERIFY2(ini.save(path, &error), qPrintable(error));

    IniFile loaded;
    QVERIFY(IniFile::load(path, loaded));
    QCOMPARE(loaded.value(QStringLiteral("A"), QStringLiteral("x")), std::optional<QString>(QStringLiteral("2")));
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("app.ini")});
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
