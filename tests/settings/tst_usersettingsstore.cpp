/*
 * Tests UserSettingsStore against the per-user native QSettings store, which initTestCase
 * redirects into a temporary folder and init empties before every test. Each test opens its own
 * QSettings through openNative and wraps it in a UserSettingsStore. The tests cover the defaults
 * of an empty store and a write read back through a second QSettings object. They also cover how
 * stored offset text becomes an integer, and that a language written by writeLanguage survives a
 * later write of settings read before it.
 */
#include "settings/UserSettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestUserSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void emptyStoreGivesDefaults();
    void roundTripThroughNativeStore();
    void offsets_data();
    void offsets();
    void languageWrittenSeparately();

private:
    // Holds the native store for the whole run. It lives as long as the test object, so the path
    // given to setPath stays valid for every test.
    QTemporaryDir m_dir;
};

void TestUserSettingsStore::initTestCase()
{
    // Without a usable folder, setPath below would point nowhere, so the run stops here.
    QVERIFY(m_dir.isValid());
    // Point the per-user native store at the temporary folder (a config file
    // on this platform), so the test never touches the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
}

void TestUserSettingsStore::init()
{
    std::unique_ptr<QSettings> native = UserSettingsStore::openNative();
    // clear() followed by sync() writes the empty state to the file before each test, so no test
    // sees keys left by an earlier one, such as the language from languageWrittenSeparately.
    native->clear();
    native->sync();
}

void TestUserSettingsStore::emptyStoreGivesDefaults()
{
    std::unique_ptr<QSettings> native = UserSettingsStore::openNative();
    UserSettingsStore store(*native);
    // After init has cleared everything, exists() reports false.
    QVERIFY(!store.exists());
    const UserSettings u = store.read();
    QVERIFY(u.Pfad.isEmpty());
    QVERIFY(u.PfadNTGStart.isEmpty());
    QCOMPARE(u.TextOffsetNTG_Countdown, 0);
    QCOMPARE(u.TextOffsetNTG_Ergebnis, 0);
    QVERIFY(u.VFont.isEmpty());
    QVERIFY(u.LocalizerExt.isEmpty());
}

void TestUserSettingsStore::roundTripThroughNativeStore()
{
    UserSettings u;
    u.Pfad = QStringLiteral("/bilder/Halle 1.jpg");
    u.PfadNTGStart = QStringLiteral("/bilder/start.png");
    u.PfadNTGCountdown = QStringLiteral("/bilder/countdown.bmp");
    u.PfadNTGErgebnis = QStringLiteral("/bilder/Ergebnis äöü.png");
    u.TextOffsetNTG_Countdown = -35;
    u.TextOffsetNTG_Ergebnis = 120;
    u.VFont = QStringLiteral("Tahoma,48,white");
    u.NTGFont = QStringLiteral("Arial,36,yellow");
    {
        std::unique_ptr<QSettings> native = UserSettingsStore::openNative();
        // The file must lie inside the temporary folder, which proves that setPath took effect.
        // The next check prints the actual file name if it fails.
        QVERIFY(native->fileName().startsWith(m_dir.path()));
        QVERIFY2(native->fileName().contains(QStringLiteral("Kelvora")), qPrintable(native->fileName()));
        UserSettingsStore store(*native);
        QString error;
        // write reports a failure through the error text, which is shown when it returns false.
        QVERIFY2(store.write(u, &error), qPrintable(error));
        // Offsets are kept as text holding the decimal number.
        QCOMPARE(native->value(QStringLiteral("TextOffsetNTG_Countdown")).toString(), QStringLiteral("-35"));
    }
    // A fresh object reads what reached the store, not a cache.
    std::unique_ptr<QSettings> native = UserSettingsStore::openNative();
    UserSettingsStore store(*native);
    // After the write above, the keys are present, so exists() now reports true.
    QVERIFY(store.exists());
    const UserSettings back = store.read();
    QCOMPARE(back.Pfad, u.Pfad);
    QCOMPARE(back.PfadNTGStart, u.PfadNTGStart);
    QCOMPARE(back.PfadNTGCountdown, u.PfadNTGCountdown);
    QCOMPARE(back.PfadNTGErgebnis, u.PfadNTGErgebnis);
    QCOMPARE(back.TextOffsetNTG_Countdown, -35);
    QCOMPARE(back.TextOffsetNTG_Ergebnis, 120);
    QCOMPARE(back.VFont, u.VFont);
    QCOMPARE(back.NTGFont, u.NTGFont);
}

void TestUserSettingsStore::offsets_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    // Only a whole decimal number is taken. A word, an empty text and a fraction such as "3.5" all
    // read as 0 rather than being rounded.
    QTest::newRow("number") << "42" << 42;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("word") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("fraction") << "3.5" << 0;
}

void TestUserSettingsStore::offsets()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    std::unique_ptr<QSettings> native = UserSettingsStore::openNative();
    // Written as raw text without going through the store, then synced, so read() parses exactly
    // this row's text.
    native->setValue(QStringLiteral("TextOffsetNTG_Ergebnis"), stored);
    native->sync();
    QCOMPARE(UserSettingsStore(*native).read().TextOffsetNTG_Ergebnis, expected);
}

void TestUserSettingsStore::languageWrittenSeparately()
{
    std::unique_ptr<QSettings> native = UserSettingsStore::openNative();
    UserSettingsStore store(*native);
    // After init, earlier holds an empty LocalizerExt.
    const UserSettings earlier = store.read(); // read before the language is chosen
    QVERIFY(store.writeLanguage(QStringLiteral("ENU")));
    // Writing the older settings afterwards must not overwrite the language that writeLanguage
    // stored just before.
    QVERIFY(store.write(earlier));
    QCOMPARE(store.readLanguage(), QStringLiteral("ENU"));
    // A fresh QSettings shows that read() fills LocalizerExt from the value stored by
    // writeLanguage.
    QCOMPARE(UserSettingsStore(*UserSettingsStore::openNative()).read().LocalizerExt, QStringLiteral("ENU"));
}

QTEST_GUILESS_MAIN(TestUserSettingsStore)
#include "tst_usersettingsstore.moc"
