/*
 * Tests AppIniStore, which turns an INI file into AppSettings through read() and writes settings
 * back through write(). init() gives every test a fresh temporary folder, so m_path never exists
 * at the start. Tests either write raw bytes with writeAll and check what read() makes of them, or
 * write settings and compare the bytes readAll finds, with fields() turning settings into
 * comparable text lines. Together they pin the defaults, per-key parsing and ranges, the CRLF
 * layout and code page, how existing lines, order and unknown keys survive a write, the Ports
 * section, the password, multi-line notes, failed writes and new-file permissions.
 */
#include "settings/AppIniStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file looks the same as an
// empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// True only if the file opens and every byte is written; WriteOnly truncates whatever was there.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every field as text, so two settings compare field by field with a readable diff.
QStringList fields(const AppSettings &s)
{
    // Lines are named after the AppSettings fields, not the INI keys, so the user name shows as
    // DatabaseUser where the file says Benutzer.
    QStringList out{
        QStringLiteral("Sekunden=%1").arg(s.Sekunden),
        QStringLiteral("Entprellzeit=%1").arg(s.Entprellzeit),
        QStringLiteral("TonAn=%1").arg(s.TonAn),
        QStringLiteral("Modus=%1").arg(s.Modus),
        QStringLiteral("EinzelMessung=%1").arg(s.EinzelMessung),
        QStringLiteral("AbbruchT=%1").arg(s.AbbruchT),
        QStringLiteral("Bemerkung=%1").arg(s.Bemerkung),
        QStringLiteral("CMJPlaus=%1").arg(s.CMJPlaus),
        QStringLiteral("SekundenSeit=%1").arg(s.SekundenSeit),
        QStringLiteral("CountDown=%1").arg(s.CountDown),
        QStringLiteral("HoppingOptions=%1").arg(s.HoppingOptions),
        QStringLiteral("HoppingCount=%1").arg(s.HoppingCount),
        QStringLiteral("ComPort=%1").arg(s.ComPort),
        QStringLiteral("DatabaseLocation=%1").arg(s.DatabaseLocation),
        QStringLiteral("DatabaseUser=%1").arg(s.DatabaseUser),
        QStringLiteral("DatabasePassword=%1").arg(s.DatabasePassword),
    };
    // One Port line per entry after the fixed fields; an empty map adds none.
    for (auto it = s.Ports.cbegin(); it != s.Ports.cend(); ++it)
        out << QStringLiteral("Port%1=%2").arg(it.key()).arg(it.value());
    return out;
}

} // namespace

class TestAppIniStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstStartUsesDefaults();
    void firstWriteLayout();
    void values_data();
    void values();
    void roundTrip();
    void windowsFileReadAndWrittenBack();
    void portsRoundTrip();
    void passwordNeverWritten();
    void noteCannotInjectKeys();
    void unwritableLocationReportsFile();
    void newFileIsForItsOwnerOnly();

private:
    // Replaced in init() before every test, which destroys the previous folder together with its
    // files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestAppIniStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("app.ini"));
}

void TestAppIniStore::firstStartUsesDefaults()
{
    // read() on a path that does not exist yet gives these defaults without failing.
    const AppSettings s = AppIniStore(m_path).read();
    QCOMPARE(s.Modus, 1);
    QCOMPARE(s.ComPort, 1);
    QCOMPARE(s.CountDown, 3);
    QCOMPARE(s.Sekunden, 5);
    QCOMPARE(s.TonAn, true);
    QCOMPARE(s.AbbruchT, 4);
    QCOMPARE(s.Entprellzeit, 30);
    QCOMPARE(s.EinzelMessung, false);
    QCOMPARE(s.CMJPlaus, 80);
    QCOMPARE(s.SekundenSeit, 15);
    QCOMPARE(s.HoppingOptions, 0);
    QCOMPARE(s.HoppingCount, 10);
    QVERIFY(s.Bemerkung.isEmpty());
    QVERIFY(s.Ports.isEmpty());
    QVERIFY(s.DatabaseLocation.isEmpty());
    QCOMPARE(s.DatabaseUser, QStringLiteral("sysdba"));
    QVERIFY(!QFile::exists(m_path)); // reading never creates the file
}

void TestAppIniStore::firstWriteLayout()
{
    QString error;
    QVERIFY2(AppIniStore(m_path).write(AppSettings(), &error), qPrintable(error));
    // Exact bytes: three sections in this order, CRLF line ends, a blank line between sections,
    // booleans as 1 or 0, and no password key.
    QCOMPARE(readAll(m_path), QByteArray("[Sonstiges]\r\n"
                                         "Sekunden=5\r\n"
                                         "Entprellzeit=30\r\n"
                                         "TonAn=1\r\n"
                                         "Modus=1\r\n"
                                         "EinzelMessung=0\r\n"
                                         "AbbruchT=4\r\n"
                                         "Bemerkung=\r\n"
                                         "CMJPlaus=80\r\n"
                                         "SekundenSeit=15\r\n"
                                         "CountDown=3\r\n"
                                         "ComPort=1\r\n"
                                         "\r\n"
                                         "[Hopping]\r\n"
                                         "HoppingOptions=0\r\n"
                                         "HoppingCount=10\r\n"
                                         "\r\n"
                                         "[Datenbank]\r\n"
                                         "Pfad=\r\n"
                                         "Benutzer=sysdba\r\n"));
}

void TestAppIniStore::values_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected"); // one line of fields()

    // TonAn takes any integer with nonzero meaning on; text that is no number, or no text, keeps
    // the default, so yes stays on and EinzelMessung=yes stays off.
    QTest::newRow("TonAn=yes keeps default on") << QByteArray("[Sonstiges]\r\nTonAn=yes\r\n") << "TonAn=1";
    QTest::newRow("TonAn=0 off") << QByteArray("[Sonstiges]\r\nTonAn=0\r\n") << "TonAn=0";
    QTest::newRow("TonAn=2 on") << QByteArray("[Sonstiges]\r\nTonAn=2\r\n") << "TonAn=1";
    QTest::newRow("TonAn=-1 on") << QByteArray("[Sonstiges]\r\nTonAn=-1\r\n") << "TonAn=1";
    QTest::newRow("TonAn empty") << QByteArray("[Sonstiges]\r\nTonAn=\r\n") << "TonAn=1";
    QTest::newRow("EinzelMessung=yes keeps default off") << QByteArray("[Sonstiges]\r\nEinzelMessung=yes\r\n")
                                                         << "EinzelMessung=0";
    QTest::newRow("EinzelMessung=1") << QByteArray("[Sonstiges]\r\nEinzelMessung=1\r\n") << "EinzelMessung=1";
    // A number must fill the whole value once blanks and tabs around key and value are trimmed; a
    // plus sign is allowed, while inner blanks, units, fractions, negatives and overflow all fall
    // back to 5.
    QTest::newRow("Sekunden=abc") << QByteArray("[Sonstiges]\r\nSekunden=abc\r\n") << "Sekunden=5";
    QTest::newRow("Sekunden empty") << QByteArray("[Sonstiges]\r\nSekunden=\r\n") << "Sekunden=5";
    QTest::newRow("Sekunden blanks") << QByteArray("[Sonstiges]\r\nSekunden =  12  \r\n") << "Sekunden=12";
    QTest::newRow("Sekunden tab") << QByteArray("[Sonstiges]\r\n\tSekunden=\t8\r\n") << "Sekunden=8";
    QTest::newRow("Sekunden inner blank") << QByteArray("[Sonstiges]\r\nSekunden=1 2\r\n") << "Sekunden=5";
    QTest::newRow("Sekunden with unit") << QByteArray("[Sonstiges]\r\nSekunden=7s\r\n") << "Sekunden=5";
    QTest::newRow("Sekunden fraction") << QByteArray("[Sonstiges]\r\nSekunden=1.5\r\n") << "Sekunden=5";
    QTest::newRow("Sekunden plus sign") << QByteArray("[Sonstiges]\r\nSekunden=+8\r\n") << "Sekunden=8";
    QTest::newRow("Sekunden negative") << QByteArray("[Sonstiges]\r\nSekunden=-3\r\n") << "Sekunden=5";
    QTest::newRow("Sekunden too large") << QByteArray("[Sonstiges]\r\nSekunden=99999999999\r\n") << "Sekunden=5";
    QTest::newRow("AbbruchT=7") << QByteArray("[Sonstiges]\r\nAbbruchT=7\r\n") << "AbbruchT=7";
    QTest::newRow("Modus=3 kept") << QByteArray("[Sonstiges]\r\nModus=3\r\n") << "Modus=3";
    // Section and key names match regardless of letter case.
    QTest::newRow("lower-case names") << QByteArray("[sonstiges]\r\ncountdown=6\r\n") << "CountDown=6";
    // Keys are looked up only in their own section: the Hopping values under [Hopping], ComPort
    // under [Sonstiges].
    QTest::newRow("Hopping keys only in Hopping") << QByteArray("[Sonstiges]\r\nHoppingCount=3\r\n")
                                                  << "HoppingCount=10";
    QTest::newRow("HoppingCount") << QByteArray("[Hopping]\r\nHoppingCount=25\r\n") << "HoppingCount=25";
    QTest::newRow("ComPort in Hopping ignored") << QByteArray("[Hopping]\r\nComPort=4\r\n") << "ComPort=1";
    QTest::newRow("ComPort") << QByteArray("[Sonstiges]\r\nComPort=12\r\n") << "ComPort=12";
    // Numbers outside what a setting means or its database column holds
    // count as unreadable: the default applies, the limits themselves are kept.
    const struct {
        // Key, its section, the raw value written and the value read() must yield. Sekunden keeps
        // 1 and 86400 but not 0 or 86401, Modus keeps 6 but not 0 or 7, HoppingCount keeps 32767
        // but not 0 or 32768, CountDown keeps 0 and 3600 but not 65535.
        const char *key;
        const char *section;
        const char *value;
        int expected;
    } ranges[] = {
        {"Sekunden", "Sonstiges", "-5", 5},          {"Sekunden", "Sonstiges", "0", 5},
        {"Sekunden", "Sonstiges", "1", 1},           {"Sekunden", "Sonstiges", "86400", 86400},
        {"Sekunden", "Sonstiges", "86401", 5},       {"Sekunden", "Sonstiges", "2147483647", 5},
        {"Modus", "Sonstiges", "0", 1},              {"Modus", "Sonstiges", "7", 1},
        {"Modus", "Sonstiges", "6", 6},              {"Modus", "Sonstiges", "-2147483648", 1},
        {"HoppingCount", "Hopping", "40000", 10},    {"HoppingCount", "Hopping", "32767", 32767},
        {"HoppingCount", "Hopping", "32768", 10},    {"HoppingCount", "Hopping", "0", 10},
        {"CountDown", "Sonstiges", "2147483647", 3}, {"CountDown", "Sonstiges", "-1", 3},
        {"CountDown", "Sonstiges", "0", 0},          {"CountDown", "Sonstiges", "3600", 3600},
        {"CountDown", "Sonstiges", "65535", 3},      {"AbbruchT", "Sonstiges", "0", 4},
        {"AbbruchT", "Sonstiges", "2147483", 4},     {"SekundenSeit", "Sonstiges", "-15", 15},
        {"SekundenSeit", "Sonstiges", "2147483646", 15}, {"Entprellzeit", "Sonstiges", "-30", 30},
        {"Entprellzeit", "Sonstiges", "0", 0},       {"Entprellzeit", "Sonstiges", "2147483647", 30},
        {"CMJPlaus", "Sonstiges", "2147483647", 80}, {"CMJPlaus", "Sonstiges", "-80", 80},
        {"ComPort", "Sonstiges", "0", 1},            {"ComPort", "Sonstiges", "-3", 1},
    };
    // Each entry becomes a data row named key=value whose file holds only that key in its section;
    // e.g. HoppingCount=32768 under [Hopping] must read back as HoppingCount=10.
    for (const auto &r : ranges) {
        QTest::addRow("%s=%s", r.key, r.value)
            << QByteArray("[") + r.section + "]\r\n" + r.key + "=" + r.value + "\r\n"
            << QStringLiteral("%1=%2").arg(QLatin1String(r.key)).arg(r.expected);
    }
    // Outer blanks go, inner ones stay.
    QTest::newRow("Bemerkung blanks trimmed") << QByteArray("[Sonstiges]\r\nBemerkung=  Test 1  \r\n")
                                              << "Bemerkung=Test 1";
    // An empty Benutzer counts as absent and the default user applies.
    QTest::newRow("empty Benutzer keeps sysdba") << QByteArray("[Datenbank]\r\nBenutzer=\r\n")
                                                 << "DatabaseUser=sysdba";
    QTest::newRow("Benutzer") << QByteArray("[Datenbank]\r\nBenutzer=trainer\r\n") << "DatabaseUser=trainer";
    QTest::newRow("Pfad") << QByteArray("[Datenbank]\r\nPfad=server:/daten/Data.gdb\r\n")
                          << "DatabaseLocation=server:/daten/Data.gdb";
    // With no Passwort key the built-in default applies; with one, the file's value.
    QTest::newRow("password default") << QByteArray("[Datenbank]\r\n") << "DatabasePassword=pinecrest";
    QTest::newRow("password from file") << QByteArray("[Datenbank]\r\nPasswort=geheim\r\n")
                                        << "DatabasePassword=geheim";
}

void TestAppIniStore::values()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QVERIFY(writeAll(m_path, content));
    const QStringList got = fields(AppIniStore(m_path).read());
    // The name with its '=', taken from the expected line, so 'Sekunden=' cannot match the line
    // for SekundenSeit.
    const QString name = expected.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
    const auto it = std::find_if(got.cbegin(), got.cend(), [&](const QString &f) { return f.startsWith(name); });
    // Fails here rather than dereferencing end when fields() has no such line.
    QVERIFY(it != got.cend());
    QCOMPARE(*it, expected);
}

void TestAppIniStore::roundTrip()
{
    // Every field moved off its default, with a note outside ASCII and one port.
    AppSettings s;
    s.Sekunden = 12;
    s.Entprellzeit = 45;
    s.TonAn = false;
    s.Modus = 3;
    s.EinzelMessung = true;
    s.AbbruchT = 7;
    s.Bemerkung = QStringLiteral("Vorbereitung Ärzte – „Test“ 5 €");
    s.CMJPlaus = 120;
    s.SekundenSeit = 30;
    s.CountDown = 0;
    s.HoppingOptions = 1;
    s.HoppingCount = 25;
    s.ComPort = 11;
    s.Ports.insert(11, QStringLiteral("/dev/ttyUSB0"));
    s.DatabaseLocation = QStringLiteral("/srv/wirbelo/Data.gdb");
    s.DatabaseUser = QStringLiteral("trainer");

    const AppIniStore store(m_path);
    QString error;
    QVERIFY2(store.write(s, &error), qPrintable(error));
    // Every field, Ports included, comes back unchanged after write and read.
    QCOMPARE(fields(store.read()), fields(s));

    // Every text fits Windows-1252, so the file is written in that code page.
    const QByteArray bytes = readAll(m_path);
    QVERIFY(bytes.contains("Bemerkung=Vorbereitung \xC4rzte \x96 \x84Test\x93 5 \x80\r\n"));

    // A second write changes values in place and adds nothing.
    s.Modus = 2;
    QVERIFY2(store.write(s, &error), qPrintable(error));
    // Only the Modus line may differ, so every other byte and the line order stay as the first
    // write left them.
    QByteArray expected = bytes;
    expected.replace("Modus=3", "Modus=2");
    QCOMPARE(readAll(m_path), expected);
}

void TestAppIniStore::windowsFileReadAndWrittenBack()
{
    // As an older Windows installation leaves it: Windows-1252, CRLF, keys in
    // its own order, an extra key and section, a comment.
    const QByteArray original = "[Sonstiges]\r\n"
                                "Sekunden=10\r\n"
                                "Entprellzeit=30\r\n"
                                "TonAn=1\r\n"
                                "Modus=2\r\n"
                                "EinzelMessung=0\r\n"
                                "AbbruchT=4\r\n"
                                "Bemerkung=M\xFCller \xDC\x62ung\r\n"
                                "CMJPlaus=80\r\n"
                                "SekundenSeit=15\r\n"
                                "CountDown=3\r\n"
                                "ComPort=3\r\n"
                                "Fensterlage=12\r\n"
                                "\r\n"
                                "; Hopping seit Version 2\r\n"
                                "[Hopping]\r\n"
                                "HoppingOptions=1\r\n"
                                "HoppingCount=8\r\n"
                                "\r\n"
                                "[Drucker]\r\n"
                                "Name=Gro\xDF\x66ormat\r\n";
    QVERIFY(writeAll(m_path, original));

    const AppIniStore store(m_path);
    AppSettings s = store.read();
    // The note's high bytes are read as Windows-1252.
    QCOMPARE(s.Bemerkung, QStringLiteral("Müller Übung"));
    QCOMPARE(s.Sekunden, 10);
    QCOMPARE(s.Modus, 2);
    QCOMPARE(s.ComPort, 3);
    QCOMPARE(s.HoppingOptions, 1);
    QCOMPARE(s.HoppingCount, 8);

    s.Modus = 3;
    QString error;
    QVERIFY2(store.write(s, &error), qPrintable(error));
    QByteArray expected = original;
    expected.replace("Modus=2", "Modus=3");
    // The unknown Fensterlage key, the comment and the [Drucker] section stay where they were; the
    // absent [Datenbank] section is appended after a blank line, holding Pfad and Benutzer only.
    expected.append("\r\n[Datenbank]\r\nPfad=\r\nBenutzer=sysdba\r\n");
    QCOMPARE(readAll(m_path), expected);
}

void TestAppIniStore::portsRoundTrip()
{
    // Only COM followed by a number counts, in any letter case; COM7 with an empty path and the
    // other keys are not read as ports, leaving two.
    QVERIFY(writeAll(m_path, "[Ports]\r\n"
                             "COM1=/dev/ttyS0\r\n"
                             "com4=/dev/serial/by-id/usb-Mat_4-if00\r\n"
                             "COM7=\r\n"
                             "Hinweis=von Hand\r\n"
                             "COMX=/dev/null\r\n"));
    const AppIniStore store(m_path);
    AppSettings s = store.read();
    QCOMPARE(s.Ports.size(), 2);
    // Ports are keyed by the number after COM.
    QCOMPARE(s.Ports.value(1), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(s.Ports.value(4), QStringLiteral("/dev/serial/by-id/usb-Mat_4-if00"));

    // Drop COM1, change COM4, add COM10.
    s.Ports.remove(1);
    s.Ports[4] = QStringLiteral("/dev/ttyUSB1");
    s.Ports.insert(10, QStringLiteral("/dev/pts/3"));
    QString error;
    QVERIFY2(store.write(s, &error), qPrintable(error));
    QCOMPARE(store.read().Ports, s.Ports);

    const QByteArray bytes = readAll(m_path);
    // The write drops COM1's line, changes com4 in place with its original spelling, keeps the
    // keys that are not ports and appends COM10 at the end of the section.
    QVERIFY(bytes.startsWith("[Ports]\r\n"
                             "com4=/dev/ttyUSB1\r\n"
                             "Hinweis=von Hand\r\n"
                             "COMX=/dev/null\r\n"
                             "COM10=/dev/pts/3\r\n"));
    QVERIFY(!bytes.contains("ttyS0"));
    // COM7, which never reached the map, is gone as well.
    QVERIFY(!bytes.contains("COM7"));
}

void TestAppIniStore::passwordNeverWritten()
{
    const AppIniStore store(m_path);
    AppSettings s;
    s.DatabasePassword = QStringLiteral("andersgeheim");
    QString error;
    QVERIFY2(store.write(s, &error), qPrintable(error));
    QByteArray bytes = readAll(m_path);
    // Neither the chosen password nor the default is written, and no Passwort key appears.
    QVERIFY(!bytes.contains("Passwort"));
    QVERIFY(!bytes.contains("andersgeheim"));
    QVERIFY(!bytes.contains("pinecrest"));

    // A password line put there by hand stays exactly as it was.
    QVERIFY(writeAll(m_path, "[Datenbank]\r\nPasswort= alt \r\nBenutzer=sysdba\r\n"));
    s = store.read();
    // Blanks around the value are trimmed on reading.
    QCOMPARE(s.DatabasePassword, QStringLiteral("alt"));
    s.DatabasePassword = QStringLiteral("andersgeheim");
    QVERIFY2(store.write(s, &error), qPrintable(error));
    bytes = readAll(m_path);
    // The hand-written line keeps its blanks and place, the missing Pfad is added after Benutzer
    // inside the existing section, and the password in s is still not written.
    QVERIFY(bytes.startsWith("[Datenbank]\r\nPasswort= alt \r\nBenutzer=sysdba\r\nPfad=\r\n"));
    QVERIFY(!bytes.contains("andersgeheim"));
}

void TestAppIniStore::noteCannotInjectKeys()
{
    const AppIniStore store(m_path);
    AppSettings s;
    s.Bemerkung = QStringLiteral("Kurs A\n[Datenbank]\nPasswort=x\r\nPfad=/tmp/fremd.gdb");
    QString error;
    QVERIFY2(store.write(s, &error), qPrintable(error));
    const AppSettings back = store.read();
    // Each LF, and each CRLF pair, becomes one blank, so the note stays on a single line and none
    // of its text is read as a section or key.
    QCOMPARE(back.Bemerkung, QStringLiteral("Kurs A [Datenbank] Passwort=x Pfad=/tmp/fremd.gdb"));
    // Password and path stay at their defaults.
    QCOMPARE(back.DatabasePassword, AppSettings().DatabasePassword);
    QVERIFY(back.DatabaseLocation.isEmpty());
}

void TestAppIniStore::unwritableLocationReportsFile()
{
    // A path below a regular file fails for every user, root included.
    const QString blocker = m_dir->filePath(QStringLiteral("keinordner"));
    QVERIFY(writeAll(blocker, "x"));
    const QString path = blocker + QStringLiteral("/app.ini");

    AppSettings s;
    s.Sekunden = 9;
    s.Bemerkung = QStringLiteral("bleibt");
    const QStringList before = fields(s);
    QString error;
    // write() fails and its message names the file with native separators.
    QVERIFY(!AppIniStore(path).write(s, &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    // A failed write leaves the settings object untouched.
    QCOMPARE(fields(s), before);
    // The blocking file keeps its single byte and no other file, hidden or not, appears beside it.
    QCOMPARE(readAll(blocker), QByteArray("x"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("keinordner")});

    // Reading the same place gives the defaults.
    QCOMPARE(fields(AppIniStore(path).read()), fields(AppSettings()));
}

void TestAppIniStore::newFileIsForItsOwnerOnly()
{
    // app.ini may hold the database password.
    QVERIFY(!QFile::exists(m_path));
    // Called without an error pointer, so that argument may be left out.
    QVERIFY(AppIniStore(m_path).write(AppSettings()));
    // Within the masked bits, only owner read and write may be set on a newly created file.
    QCOMPARE(QFile::permissions(m_path) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A file the operator opened up on purpose keeps its permissions.
    const auto shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(m_path, shared));
    // After widening to group read by hand, a further write keeps those permissions.
    QVERIFY(AppIniStore(m_path).write(AppSettings()));
    QCOMPARE(QFile::permissions(m_path) & 0x7077, shared);
}

QTEST_GUILESS_MAIN(TestAppIniStore)
#include "tst_appinistore.moc"
