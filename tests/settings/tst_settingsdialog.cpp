// The settings dialog on the offscreen platform, with serial devices the test
// controls (plain files standing in for device nodes) and a real app.ini in a
// temporary folder.
#include "device/EnumComPorts.h"
#include "settings/AppIniStore.h"
#include "settings/AppSettings.h"
#include "settings/LanguageSwitcher.h"
#include "settings/UserSettingsStore.h"
#include "settings/ui/TForm5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ListedDevices final : public SerialPortSource {
public:
    QList<SerialDevice> list;
    QList<SerialDevice> devices() const override { return list; }
};

// Collects the port name stored as item data for each combo entry, in display order. The item text
// can also carry a description and a path, so the data is compared instead.
QStringList portNames(const TForm5 &dialog)
{
    QStringList names;
    for (int i = 0; i < dialog.ComboBox2->count(); ++i)
        names << dialog.ComboBox2->itemData(i).toString();
    return names;
}

} // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void portsSortedByNumber();
    void configuredPortMissingSelectsNothing();
    void newAdapterKeepsItsNumberAfterRestart();
    void pickingAPortSetsComPort();
    void portListShowsWhatACoachRecognises();
    void controlsShowTheSettings();
    void einzelmessungDisablesTimeOutAtOnce();
    void lettersAreRefused_data();
    void lettersAreRefused();
    void noteAcceptsAnyText();
    void emptiedNumberFieldChangesNothing_data();
    void emptiedNumberFieldChangesNothing();
    void closingAppliesAndWrites();
    void iniWriteFailureKeepsDialogOpen();
    void ctrlF12TogglesDebounceGroup();
    void withoutTranslationFilesOnlyGerman();
    void languageChoiceStoredForNextStart();

private:
    // Creates an empty file with that name in the temporary folder if it is absent, and returns
    // its path. As newAdapterKeepsItsNumberAfterRestart shows, the dialog keeps listing a mapped
    // port while that file exists.
    QString device(const QString &name);
    // Builds the dialog without a language switcher and routes its showMessage calls into
    // m_messages, so tests can count and read them.
    std::unique_ptr<TForm5> dialog();
    std::unique_ptr<QTemporaryDir> m_dir;
    // The dialog writes into this object, and the tests read applied values from it directly.
    AppSettings m_settings;
    std::unique_ptr<AppIniStore> m_ini;
    ListedDevices m_devices;
    QStringList m_messages;
};

void TestSettingsDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Reset here because the member outlives each test, unlike the folder and store that are
    // recreated.
    m_settings = AppSettings();
    // app.ini does not exist yet; several tests check whether closing the dialog creates it.
    m_ini = std::make_unique<AppIniStore>(m_dir->filePath(QStringLiteral("app.ini")));
    m_devices.list.clear();
    m_messages.clear();
}

QString TestSettingsDialog::device(const QString &name)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (!f.exists()) {
        f.open(QIODevice::WriteOnly);
        f.close();
    }
    return path;
}

std::unique_ptr<TForm5> TestSettingsDialog::dialog()
{
    auto d = std::make_unique<TForm5>(m_settings, m_ini.get(), nullptr, &m_devices);
    d->showMessage = [this](const QString &text) { m_messages << text; };
    return d;
}

void TestSettingsDialog::portsSortedByNumber()
{
    // Registered in the order COM10, COM3, COM1.
    m_settings.Ports = {{10, device("a")}, {3, device("b")}, {1, device("c")}};
    // The devices are listed in the same order as the mapping, yet the combo box is sorted by COM
    // number.
    m_devices.list = {{device("a"), {}}, {device("b"), {}}, {device("c"), {}}};
    auto d = dialog();
    d->show();
    QCOMPARE(portNames(*d), QStringList({"COM1", "COM3", "COM10"}));
    QCOMPARE(d->ComboBox2->currentData().toString(), QStringLiteral("COM1")); // ComPort 1 by default
}

void TestSettingsDialog::configuredPortMissingSelectsNothing()
{
    // No device is mapped to ComPort 4. Nothing is selected, and closing leaves both the setting
    // and the written value at 4 rather than picking another port.
    m_settings.ComPort = 4;
    m_settings.Ports = {{1, device("one")}, {3, device("three")}};
    m_devices.list = {{device("one"), {}}, {device("three"), {}}};
    auto d = dialog();
    d->show();
    QCOMPARE(portNames(*d), QStringList({"COM1", "COM3"}));
    QCOMPARE(d->ComboBox2->currentIndex(), -1);
    d->close();
    QVERIFY(!d->isVisible());
    QCOMPARE(m_settings.ComPort, 4);
    QCOMPARE(m_ini->read().ComPort, 4);
}

void TestSettingsDialog::newAdapterKeepsItsNumberAfterRestart()
{
    m_settings.Ports = {{1, device("old")}};
    // The new device has no entry in Ports, so it gets the lowest free number, 2. Closing writes
    // that mapping to app.ini.
    m_devices.list = {{device("new"), QStringLiteral("USB-Serial")}, {device("old"), {}}};
    {
        auto d = dialog();
        d->show();
        QCOMPARE(portNames(*d), QStringList({"COM1", "COM2"}));
        d->close();
    }
    // Restart: everything from app.ini; the adapter comes alone, plugged in again.
    m_settings = m_ini->read();
    QCOMPARE(m_settings.Ports.value(2), device("new"));
    m_devices.list = {{device("new"), {}}};
    auto d = dialog();
    d->show();
    QCOMPARE(portNames(*d), QStringList({"COM1", "COM2"})); // COM1: the mapped file still exists
    // Once the file is removed, COM1 disappears when the dialog is shown again, so the list is
    // rebuilt each time the dialog is shown.
    QFile::remove(device("old"));
    d->close();
    d->show();
    QCOMPARE(portNames(*d), QStringList({"COM2"}));
}

void TestSettingsDialog::pickingAPortSetsComPort()
{
    m_settings.Ports = {{3, device("x")}, {12, device("y")}};
    m_devices.list = {{device("x"), {}}, {device("y"), {}}};
    auto d = dialog();
    d->show();
    // Neither mapped port is the default ComPort 1, so nothing is selected.
    QCOMPARE(d->ComboBox2->currentIndex(), -1);
    d->ComboBox2->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the user's signal is raised by hand. Index 1 is
    // COM12 in sorted order, so 12 is stored.
    emit d->ComboBox2->activated(1);
    QCOMPARE(m_settings.ComPort, 12);
}

void TestSettingsDialog::portListShowsWhatACoachRecognises()
{
    // The only device has no Ports mapping, so it becomes COM1 even though its path ends in a
    // digit.
    m_devices.list = {{device("ttyUSB0"), QStringLiteral("FT232R USB UART")}};
    auto d = dialog();
    d->show();
    QCOMPARE(d->ComboBox2->count(), 1);
    // The item text is the COM name, an en dash, the description, and the device path in
    // parentheses.
    QCOMPARE(d->ComboBox2->itemText(0),
             QStringLiteral("COM1 – FT232R USB UART (%1)").arg(device("ttyUSB0")));
    // The number still comes from the name, not from the digits of the path.
    emit d->ComboBox2->activated(0);
    QCOMPARE(m_settings.ComPort, 1);
}

void TestSettingsDialog::controlsShowTheSettings()
{
    // Every value differs from its default, so each comparison below shows that the control was
    // filled from the settings.
    m_settings.Sekunden = 7;
    m_settings.Entprellzeit = 25;
    m_settings.TonAn = false;
    m_settings.AbbruchT = 6;
    m_settings.Bemerkung = QStringLiteral("Halle 2");
    m_settings.CMJPlaus = 90;
    m_settings.SekundenSeit = 20;
    m_settings.CountDown = 4;
    m_settings.HoppingOptions = 1;
    m_settings.HoppingCount = 12;
    auto d = dialog();
    d->show();
    QCOMPARE(d->windowTitle(), QStringLiteral("Einstellungen"));
    QCOMPARE(d->Edit2->text(), QStringLiteral("7"));
    QCOMPARE(d->Edit3->text(), QStringLiteral("25"));
    QVERIFY(!d->CheckBox1->isChecked());
    QCOMPARE(d->Edit1->text(), QStringLiteral("6"));
    QVERIFY(!d->CheckBox2->isChecked());
    // Edit1 is enabled because the CheckBox2 check is off.
    QVERIFY(d->Edit1->isEnabled());
    QCOMPARE(d->Edit4->text(), QStringLiteral("Halle 2"));
    QCOMPARE(d->Edit7->text(), QStringLiteral("90"));
    QCOMPARE(d->Edit6->text(), QStringLiteral("20"));
    QCOMPARE(d->Countdown_Edit->text(), QStringLiteral("4"));
    QVERIFY(d->AbbruchHopping->isChecked());
    QCOMPARE(d->HoppingZaehler->text(), QStringLiteral("12"));
    QVERIFY(d->HoppingZaehler->alignment() & Qt::AlignHCenter);
    // The Entprellzeit group starts hidden; Ctrl+F12 toggles it.
    QVERIFY(!d->Entprellzeit->isVisible());

    // The signal tone applies on the click, before the dialog closes.
    d->CheckBox1->click();
    QVERIFY(m_settings.TonAn);
}

void TestSettingsDialog::einzelmessungDisablesTimeOutAtOnce()
{
    auto d = dialog();
    d->show();
    // The click applies EinzelMessung and disables Edit1 immediately, without waiting for the
    // dialog to close.
    d->CheckBox2->click();
    QVERIFY(!d->Edit1->isEnabled());
    QVERIFY(m_settings.EinzelMessung);
    d->Edit1->setText(QStringLiteral("9"));
    d->close();
    QCOMPARE(m_settings.AbbruchT, 9); // still taken from the disabled field

    // Opening again with the check set shows the field disabled.
    d->show();
    QVERIFY(d->CheckBox2->isChecked());
    QVERIFY(!d->Edit1->isEnabled());
}

void TestSettingsDialog::lettersAreRefused_data()
{
    QTest::addColumn<QString>("field");
    // Every numeric field takes part, including those in the Entprellzeit group, which the test
    // shows before typing.
    for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit6", "Edit7", "Countdown_Edit", "HoppingZaehler"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestSettingsDialog::lettersAreRefused()
{
    QFETCH(QString, field);
    auto d = dialog();
    d->show();
    d->Entprellzeit->show();
    auto *edit = d->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->clear();
    // Only digits are kept; letters, the comma, the minus sign and the space are dropped, so
    // "1a2,-x 3" leaves 123.
    QTest::keyClicks(edit, QStringLiteral("1a2,-x 3"));
    QCOMPARE(edit->text(), QStringLiteral("123"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("12"));
}

void TestSettingsDialog::noteAcceptsAnyText()
{
    auto d = dialog();
    d->show();
    QTest::keyClicks(d->Edit4, QStringLiteral("a1 b-2!"));
    QCOMPARE(d->Edit4->text(), QStringLiteral("a1 b-2!"));
}

void TestSettingsDialog::emptiedNumberFieldChangesNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first field emptied") << "Edit2" << "" << "Übungszeit (Wirbelo)";
    QTest::newRow("middle field emptied") << "Edit6" << "" << "Übungszeit (Seitwärts)";
    QTest::newRow("last field pasted letters") << "HoppingZaehler" << "zehn" << "Abbruch nach";
    // The field in the hidden group is still checked on closing.
    QTest::newRow("hidden debounce field") << "Edit3" << "" << "Entprellzeit";
    // Values the setting may not take count the same (a zero exercise time,
    // a hop count beyond the database column, a time-out beyond the timer).
    QTest::newRow("exercise time 0") << "Edit2" << "0" << "zwischen 1 und 86400";
    QTest::newRow("hop count too large") << "HoppingZaehler" << "40000" << "Abbruch nach";
    QTest::newRow("time-out beyond the timer") << "Edit1" << "9999999" << "Zeit bis Abbruch";
}

void TestSettingsDialog::emptiedNumberFieldChangesNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    auto d = dialog();
    d->show();
    // The dialog has to be exposed before the focus check below can see the faulty field focused.
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    // Snapshot taken so the test can show that a refused close applied nothing.
    const AppSettings before = m_settings;
    // Other fields changed too: none of it may be applied.
    for (QLineEdit *e : {d->Edit2, d->Edit3, d->Edit6, d->Edit7, d->HoppingZaehler})
        e->setText(QStringLiteral("11"));
    d->Edit4->setText(QStringLiteral("neu"));
    d->AbbruchHopping->setChecked(true);
    auto *edit = d->findChild<QLineEdit *>(field);
    edit->setText(text); // as by deleting or pasting

    // The close is refused. The dialog stays visible, shows exactly one message containing the
    // caption of the faulty field, and gives that field focus.
    d->close();
    QVERIFY(d->isVisible());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(caption), qPrintable(m_messages.first()));
    QVERIFY(edit->isVisible());
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(m_settings.Sekunden, before.Sekunden);
    QCOMPARE(m_settings.Entprellzeit, before.Entprellzeit);
    QCOMPARE(m_settings.SekundenSeit, before.SekundenSeit);
    QCOMPARE(m_settings.CMJPlaus, before.CMJPlaus);
    QCOMPARE(m_settings.HoppingCount, before.HoppingCount);
    QCOMPARE(m_settings.HoppingOptions, before.HoppingOptions);
    QCOMPARE(m_settings.Bemerkung, before.Bemerkung);
    // Nothing is written either: values are applied and stored together or not at all.
    QVERIFY(!QFile::exists(m_ini->filePath()));

    // Escape goes the same way.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(d->isVisible());

    // With the field valid, the same close succeeds and creates app.ini.
    edit->setText(QStringLiteral("5"));
    d->close();
    QVERIFY(!d->isVisible());
    QVERIFY(QFile::exists(m_ini->filePath()));
}

void TestSettingsDialog::closingAppliesAndWrites()
{
    auto d = dialog();
    d->show();
    d->Edit2->setText(QStringLiteral("8"));
    d->Edit3->setText(QStringLiteral("40"));
    d->Edit1->setText(QStringLiteral("7"));
    d->Edit4->setText(QStringLiteral("Vortest"));
    d->Edit7->setText(QStringLiteral("95"));
    d->Edit6->setText(QStringLiteral("25"));
    d->Countdown_Edit->setText(QStringLiteral("2"));
    d->AbbruchHopping->setChecked(true);
    d->HoppingZaehler->setText(QStringLiteral("15"));
    QTest::keyClick(d->Edit2, Qt::Key_Escape); // closing in any way applies
    QVERIFY(!d->isVisible());
    QVERIFY(m_messages.isEmpty());

    const AppSettings stored = m_ini->read();
    // The same values are expected in memory and in what AppIniStore reads back from disk.
    for (const AppSettings *s : {static_cast<const AppSettings *>(&m_settings), &stored}) {
        QCOMPARE(s->Sekunden, 8);
        QCOMPARE(s->Entprellzeit, 40);
        QCOMPARE(s->AbbruchT, 7);
        QCOMPARE(s->Bemerkung, QStringLiteral("Vortest"));
        QCOMPARE(s->CMJPlaus, 95);
        QCOMPARE(s->SekundenSeit, 25);
        QCOMPARE(s->CountDown, 2);
        // A set AbbruchHopping check is stored as HoppingOptions 1.
        QCOMPARE(s->HoppingOptions, 1);
        QCOMPARE(s->HoppingCount, 15);
    }
}

void TestSettingsDialog::iniWriteFailureKeepsDialogOpen()
{
    // The parent folder does not exist, so writing fails. The dialog stays open, and its message
    // names the file.
    m_ini = std::make_unique<AppIniStore>(m_dir->filePath(QStringLiteral("missing/app.ini")));
    auto d = dialog();
    d->show();
    d->Edit2->setText(QStringLiteral("9"));
    d->close();
    QVERIFY(d->isVisible());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(QStringLiteral("app.ini")));
}

void TestSettingsDialog::ctrlF12TogglesDebounceGroup()
{
    auto d = dialog();
    d->show();
    QVERIFY(!d->Entprellzeit->isVisible());
    // Ctrl+F12 works from any field and is not typed as text, so Edit2 still holds the value it
    // was shown with.
    QTest::keyClick(d->Edit2, Qt::Key_F12, Qt::ControlModifier);
    QVERIFY(d->Entprellzeit->isVisible());
    QCOMPARE(d->Edit2->text(), QStringLiteral("5"));
    // Pressing it again, from another field, hides the group.
    QTest::keyClick(d->Edit4, Qt::Key_F12, Qt::ControlModifier);
    QVERIFY(!d->Entprellzeit->isVisible());
}

void TestSettingsDialog::withoutTranslationFilesOnlyGerman()
{
    QSettings store(m_dir->filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
    UserSettingsStore userStore(store);
    // Pointed at a translations folder that does not exist.
    LanguageSwitcher languages(&userStore, m_dir->filePath(QStringLiteral("no-translations")));
    TForm5 d(m_settings, m_ini.get(), &languages, &m_devices);
    d.show();
    QCOMPARE(d.ComboBox1->count(), 1);
    QCOMPARE(d.ComboBox1->itemText(0), QStringLiteral("Deutsch(007)"));
    QCOMPARE(d.ComboBox1->currentIndex(), 0);
}

void TestSettingsDialog::languageChoiceStoredForNextStart()
{
    const QString translations = QStringLiteral(WIRBELO_TRANSLATIONS_DIR);
    // Needs the built English translation. If the build did not produce it, the test fails instead
    // of skipping.
    QVERIFY(QFile::exists(translations + QStringLiteral("/wirbelo_en.qm")));
    QSettings store(m_dir->filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
    UserSettingsStore userStore(store);
    LanguageSwitcher languages(&userStore, translations);
    auto d = std::make_unique<TForm5>(m_settings, m_ini.get(), &languages, &m_devices);
    d->showMessage = [this](const QString &text) { m_messages << text; };
    d->show();
    QCOMPARE(d->ComboBox1->count(), 2);
    QCOMPARE(d->ComboBox1->itemText(0), QStringLiteral("Deutsch(007)"));
    QCOMPARE(d->ComboBox1->itemText(1), QStringLiteral("English(009)"));
    QCOMPARE(d->ComboBox1->currentIndex(), 0);

    d->ComboBox1->setCurrentIndex(1);
    emit d->ComboBox1->activated(1);
    // Choosing a language only stores the choice and asks for a restart in a single message.
    QCOMPARE(m_messages, QStringList({"Bitte die Anwendung neu starten um die Änderungen zu übernehmen"}));
    QCOMPARE(userStore.readLanguage(), QStringLiteral("EN"));
    // The running dialog keeps its texts.
    QCOMPARE(d->windowTitle(), QStringLiteral("Einstellungen"));

    // Shown again, the stored choice is selected.
    d->close();
    // Showing the dialog again reads the stored choice back into the selection.
    d->show();
    QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("English(009)"));
    d->ComboBox1->setCurrentIndex(0);
    emit d->ComboBox1->activated(0);
    // Going back to German stores EXE rather than an empty value.
    QCOMPARE(userStore.readLanguage(), QStringLiteral("EXE"));
}

// Uses QTEST_MAIN because the dialog needs widgets, unlike the other test programs, which use
// QTEST_GUILESS_MAIN.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"
