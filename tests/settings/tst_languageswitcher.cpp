// The language switcher with the program's real compiled translations and a
// per-user store in a temporary file.
#include "settings/LanguageSwitcher.h"
#include "settings/UserSettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestLanguageSwitcher : public QObject {
    Q_OBJECT
private slots:
    void init();
    void itemTexts_data();
    void itemTexts();
    void withoutFilesOnlyGerman();
    void filesNameTheirLanguage();
    void choiceStoredAsExtension_data();
    void choiceStoredAsExtension();
    void unknownNumberChangesNothing();
    void installEnglish();
    void installGermanTranslatesQtButtons();

private:
    // Creates the translations folder inside this test's temporary directory and copies the named
    // files there from the build's translation output. A failed copy only warns, so the test's own
    // checks report the problem.
    QString folderWith(const QStringList &files);
    // Recreated in init() before every test, so each test starts in a fresh folder with an empty
    // user store.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_store;
    // Refers to m_store. Because it is declared after m_store, it is destroyed first.
    std::unique_ptr<UserSettingsStore> m_user;
};

void TestLanguageSwitcher::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The store is an INI file inside the temporary folder, so the stored language is kept out of
    // any other location.
    m_store = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
    m_user = std::make_unique<UserSettingsStore>(*m_store);
}

// A translations folder holding copies of the build's files.
QString TestLanguageSwitcher::folderWith(const QStringList &files)
{
    const QString folder = m_dir->filePath(QStringLiteral("translations"));
    QDir().mkpath(folder);
    for (const QString &f : files) {
        const QString from = QStringLiteral(WIRBELO_TRANSLATIONS_DIR "/") + f;
        if (!QFile::copy(from, folder + QLatin1Char('/') + f))
            qWarning("cannot copy %s", qPrintable(from));
    }
    return folder;
}

void TestLanguageSwitcher::itemTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("item");
    // The item text is the name followed by the number in parentheses, padded to three digits.
    // Longer numbers are not cut.
    QTest::newRow("German") << "Deutsch" << 7 << "Deutsch(007)";
    QTest::newRow("English") << "English" << 9 << "English(009)";
    QTest::newRow("two digits") << "Français" << 12 << "Français(012)";
    QTest::newRow("four digits") << "Deutsch" << 1031 << "Deutsch(1031)";
}

void TestLanguageSwitcher::itemTexts()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QString, item);
    // For 1031 the item is Deutsch(1031). Reading back the three digits before ')' gives 031,
    // which is 31, hence the expected value of number % 1000.
    QCOMPARE((Language{name, number, {}, {}}.itemText()), item);
    // The number is read back from the three characters before ")".
    QCOMPARE(LanguageSwitcher::localeNumberInItem(item), number % 1000);
}

void TestLanguageSwitcher::withoutFilesOnlyGerman()
{
    // Both a folder that does not exist and an empty one give only the built-in German entry,
    // numbered 7, which is also the current language.
    for (const QString &folder : {m_dir->filePath(QStringLiteral("missing")), folderWith({})}) {
        LanguageSwitcher switcher(m_user.get(), folder);
        const QList<Language> languages = switcher.available();
        QCOMPARE(languages.size(), 1);
        QCOMPARE(languages.first().itemText(), QStringLiteral("Deutsch(007)"));
        QCOMPARE(switcher.current(), 7);
    }
}

void TestLanguageSwitcher::filesNameTheirLanguage()
{
    // Qt's own files in the same folder are no languages of the program.
    LanguageSwitcher switcher(m_user.get(), folderWith({"wirbelo_en.qm", "qtbase_de.qm"}));
    const QList<Language> languages = switcher.available();
    QCOMPARE(languages.size(), 2);
    QCOMPARE(languages[0].itemText(), QStringLiteral("Deutsch(007)"));
    QCOMPARE(languages[1].itemText(), QStringLiteral("English(009)"));
    // The extension is the file's language suffix in upper case.
    QCOMPARE(languages[1].extension, QStringLiteral("EN"));
}

void TestLanguageSwitcher::choiceStoredAsExtension_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("current");
    // Nothing stored, or EXE, means the built-in language (7). An extension matches regardless of
    // case. An extension whose file is absent falls back to 7.
    QTest::newRow("nothing stored") << "" << 7;
    QTest::newRow("built-in") << "EXE" << 7;
    QTest::newRow("English") << "EN" << 9;
    QTest::newRow("lower case") << "en" << 9;
    QTest::newRow("file gone") << "FR" << 7;
}

void TestLanguageSwitcher::choiceStoredAsExtension()
{
    QFETCH(QString, stored);
    QFETCH(int, current);
    LanguageSwitcher switcher(m_user.get(), folderWith({"wirbelo_en.qm"}));
    // Written after the switcher was constructed, so current() must read the store when called
    // rather than at construction.
    if (!stored.isEmpty())
        QVERIFY(m_user->writeLanguage(stored));
    QCOMPARE(switcher.current(), current);

    // switchTo stores an extension: EN for English and EXE for the built-in language.
    QVERIFY(switcher.switchTo(9));
    QCOMPARE(m_user->readLanguage(), QStringLiteral("EN"));
    QCOMPARE(switcher.current(), 9);
    QVERIFY(switcher.switchTo(7));
    QCOMPARE(m_user->readLanguage(), QStringLiteral("EXE"));
    QCOMPARE(switcher.current(), 7);
}

void TestLanguageSwitcher::unknownNumberChangesNothing()
{
    LanguageSwitcher switcher(m_user.get(), folderWith({}));
    QVERIFY(!switcher.switchTo(9)); // no English file
    // A refused switch writes nothing to the store.
    QVERIFY(m_user->readLanguage().isEmpty());
}

void TestLanguageSwitcher::installEnglish()
{
    // The choice is stored before the switcher exists; install() reads it and loads that
    // translation.
    QVERIFY(m_user->writeLanguage(QStringLiteral("EN")));
    {
        LanguageSwitcher switcher(m_user.get(), folderWith({"wirbelo_en.qm"}));
        switcher.install();
        QCOMPARE(QCoreApplication::translate("TForm5", "Einstellungen"), QStringLiteral("Settings"));
        QCOMPARE(QCoreApplication::translate("LanguageSwitcher", "Deutsch"), QStringLiteral("English"));
        // A new choice is stored, but the running program stays in English.
        QVERIFY(switcher.switchTo(7));
        // installedExtension reports the translation actually loaded, not the stored choice.
        QCOMPARE(switcher.installedExtension(), QStringLiteral("EN"));
        QCOMPARE(QCoreApplication::translate("TForm5", "Einstellungen"), QStringLiteral("Settings"));
    }
    // Gone with the switcher.
    QCOMPARE(QCoreApplication::translate("TForm5", "Einstellungen"), QStringLiteral("Einstellungen"));
}

void TestLanguageSwitcher::installGermanTranslatesQtButtons()
{
    LanguageSwitcher switcher(m_user.get(), folderWith({"wirbelo_en.qm", "qtbase_de.qm"}));
    // With no stored choice, the built-in language is reported both before and after install().
    QCOMPARE(switcher.installedExtension(), QStringLiteral("EXE"));
    switcher.install();
    QCOMPARE(switcher.installedExtension(), QStringLiteral("EXE"));
    // Installing German still loads Qt's own German translation from the same folder. Standard
    // button texts are therefore translated, while the program's own texts stay as written.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QCOMPARE(QCoreApplication::translate("TForm5", "Einstellungen"), QStringLiteral("Einstellungen"));
}

QTEST_GUILESS_MAIN(TestLanguageSwitcher)
#include "tst_languageswitcher.moc"
