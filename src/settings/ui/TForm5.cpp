/*
 * Builds the settings dialog, fills it from the shared AppSettings each time it is shown and
 * writes the number fields back when it closes. Check boxes and the two lists change AppSettings
 * at once; the number fields are validated together in FormClose(), which done() calls so that
 * every way of closing goes through it. An event filter on every child limits the number fields to
 * digits and toggles the hidden Entprellzeit group with Ctrl+F12. The language list goes through
 * LanguageSwitcher, which only stores the choice for the next start.
 */
#include "settings/ui/TForm5.h"

#include "settings/AppIniStore.h"
#include "settings/AppSettings.h"
#include "settings/LanguageSwitcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// A number field with its unit label beside it, in a group of its own.
QGroupBox *numberGroup(const QString &caption, QLineEdit *edit, const QString &unit)
{
    // The group owns its row layout and unit label; the edit is reparented into the group when it
    // is added.
    auto *group = new QGroupBox(caption);
    auto *row = new QHBoxLayout(group);
    edit->setMaximumWidth(80);
    row->addWidget(edit);
    row->addWidget(new QLabel(unit));
    row->addStretch();
    return group;
}

QLineEdit *numberEdit(const char *name)
{
    // The object name lets the field be found by name with findChild.
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TForm5::TForm5(AppSettings &settings, AppIniStore *ini, LanguageSwitcher *languages,
               const SerialPortSource *serialPorts, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_ini(ini), m_languages(languages), m_serialPorts(serialPorts)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(tr("Einstellungen"));
    setModal(true);
    // Default for showMessage; message() checks it for null, so it can be replaced or cleared.
    showMessage = [this](const QString &text) { QMessageBox::warning(this, windowTitle(), text); };
    // Must come before m_digitFields and the filter loop: findChildren only sees widgets that
    // already exist, so a widget created later would get no key filtering.
    buildWidgets();

    // The seven edits limited to digits; Edit4 (Bemerkung) takes any text.
    m_digitFields = {Edit1, Edit2, Edit3, Edit6, Edit7, Countdown_Edit, HoppingZaehler};
    // The dialog sees every key before its controls do.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // toggled also fires when FormShow sets a box to a different state, which only writes the same
    // value back to m_settings.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    // activated fires only for a choice made by the user, so clear(), addItem() and
    // setCurrentIndex() in FormShow and FillComboBox never store a language or a port.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
}

void TForm5::buildWidgets()
{
    auto *layout = new QVBoxLayout(this);

    auto *allgemein = new QGroupBox(tr("Allgemein"));
    auto *form = new QFormLayout;
    Edit4 = new QLineEdit;
    Edit4->setObjectName(QStringLiteral("Edit4"));
    form->addRow(tr("Bemerkung:"), Edit4);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    form->addRow(tr("Sprache:"), ComboBox1);
    CheckBox1 = new QCheckBox(tr("Signalton"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    form->addRow(CheckBox1);
    ComboBox2 = new QComboBox;
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    form->addRow(tr("Comport:"), ComboBox2);
    Edit3 = numberEdit("Edit3");
    Entprellzeit = numberGroup(tr("Entprellzeit"), Edit3, tr("ms"));
    Entprellzeit->setObjectName(QStringLiteral("Entprellzeit"));
    // Shown again only by Ctrl+F12 or by an invalid Edit3 value at closing.
    Entprellzeit->hide();
    auto *allgemeinLayout = new QVBoxLayout(allgemein);
    allgemeinLayout->addLayout(form);
    allgemeinLayout->addWidget(Entprellzeit);
    layout->addWidget(allgemein);

    auto *wirbelo = new QGroupBox(tr("Wirbelo und Seitwärts Springen"));
    auto *wirbeloLayout = new QHBoxLayout(wirbelo);
    Edit2 = numberEdit("Edit2");
    Edit6 = numberEdit("Edit6");
    Countdown_Edit = numberEdit("Countdown_Edit");
    wirbeloLayout->addWidget(numberGroup(tr("Übungszeit (Wirbelo)"), Edit2, tr("sek")));
    wirbeloLayout->addWidget(numberGroup(tr("Übungszeit (Seitwärts)"), Edit6, tr("sek")));
    wirbeloLayout->addWidget(numberGroup(tr("Countdown (Wirbelo)"), Countdown_Edit, tr("sek")));
    layout->addWidget(wirbelo);

    auto *lower = new QHBoxLayout;
    auto *ntg = new QGroupBox(tr("NTG"));
    auto *ntgLayout = new QVBoxLayout(ntg);
    Edit1 = numberEdit("Edit1");
    ntgLayout->addWidget(numberGroup(tr("Zeit bis Abbruch"), Edit1, tr("sek")));
    CheckBox2 = new QCheckBox(tr("Einzelmessung"));
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    ntgLayout->addWidget(CheckBox2);
    lower->addWidget(ntg);

    auto *cmj = new QGroupBox(tr("CMJ"));
    auto *cmjLayout = new QVBoxLayout(cmj);
    Edit7 = numberEdit("Edit7");
    cmjLayout->addWidget(numberGroup(tr("Plausibiliätsgrenze in ms"), Edit7, tr("msek")));
    cmjLayout->addStretch();
    lower->addWidget(cmj);

    auto *hopping = new QGroupBox(tr("Hopping"));
    auto *hoppingLayout = new QHBoxLayout(hopping);
    AbbruchHopping = new QCheckBox(tr("Abbruch nach: "));
    AbbruchHopping->setObjectName(QStringLiteral("AbbruchHopping"));
    HoppingZaehler = numberEdit("HoppingZaehler");
    HoppingZaehler->setAlignment(Qt::AlignCenter);
    HoppingZaehler->setMaximumWidth(60);
    hoppingLayout->addWidget(AbbruchHopping);
    hoppingLayout->addWidget(HoppingZaehler);
    hoppingLayout->addWidget(new QLabel(tr("Messungen")));
    hoppingLayout->addStretch();
    lower->addWidget(hopping);
    layout->addLayout(lower);
    // With a fixed size the dialog follows its contents, so showing Entprellzeit makes it grow.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// ---------------------------------------------------------------- showing

void TForm5::showEvent(QShowEvent *event)
{
    // Filled before the base class shows the dialog, on every show, so it reflects AppSettings as
    // changed since the last time.
    FormShow();
    QDialog::showEvent(event);
}

void TForm5::FormShow()
{
    Edit2->setText(QString::number(m_settings.Sekunden));
    Edit3->setText(QString::number(m_settings.Entprellzeit));
    CheckBox1->setChecked(m_settings.TonAn);
    Edit1->setText(QString::number(m_settings.AbbruchT));
    CheckBox2->setChecked(m_settings.EinzelMessung);
    // The same rule as CheckBox2Click: the timeout field is disabled in single-measurement mode.
    Edit1->setEnabled(!CheckBox2->isChecked());
    Edit4->setText(m_settings.Bemerkung);
    Edit7->setText(QString::number(m_settings.CMJPlaus));
    Edit6->setText(QString::number(m_settings.SekundenSeit));
    Countdown_Edit->setText(QString::number(m_settings.CountDown));
    AbbruchHopping->setChecked(m_settings.hoppingOptionOn());
    HoppingZaehler->setText(QString::number(m_settings.HoppingCount));

    FillComboBox();

    // New devices get their numbers in the [Ports] map, written when the dialog closes.
    struct NoDevices final : SerialPortSource {
        QList<SerialDevice> devices() const override { return {}; }
    };
    // The empty source is a temporary that lives until the end of this full expression, so the
    // reference passed to EnumComPorts stays valid for the call.
    EnumComPorts(m_ports, m_serialPorts ? *m_serialPorts : static_cast<const SerialPortSource &>(NoDevices()),
                 m_settings.Ports);
    ComboBox2->clear();
    for (const ComPortEntry &port : m_ports)
        ComboBox2->addItem(port.displayText(), port.name);
    // ComPort 3 looks up "COM3"; if that port is not in the list, findData gives -1 and no item is
    // selected.
    ComboBox2->setCurrentIndex(ComboBox2->findData(QStringLiteral("COM%1").arg(m_settings.ComPort)));
}

void TForm5::FillComboBox()
{
    ComboBox1->clear();
    const QList<Language> languages =
        m_languages ? m_languages->available() : QList<Language>{LanguageSwitcher::builtIn()};
    for (const Language &l : languages)
        ComboBox1->addItem(l.itemText());
    // German at index 0 stays selected unless an item's number equals current() below.
    ComboBox1->setCurrentIndex(0);
    if (!m_languages)
        return;
    const int current = m_languages->current();
    for (int i = 0; i < ComboBox1->count(); ++i) {
        // Compares the number read back from the item text: "English(009)" gives 9.
        if (LanguageSwitcher::localeNumberInItem(ComboBox1->itemText(i)) == current)
            ComboBox1->setCurrentIndex(i);
    }
}

// ---------------------------------------------------------------- changes that apply at once

void TForm5::CheckBox1Click()
{
    m_settings.TonAn = CheckBox1->isChecked();
}

void TForm5::CheckBox2Click()
{
    m_settings.EinzelMessung = CheckBox2->isChecked();
    Edit1->setEnabled(!CheckBox2->isChecked());
}

void TForm5::ComboBox2Change()
{
    const QString name = ComboBox2->currentData().toString();
    // An item without a port name leaves ComPort unchanged.
    if (!name.isEmpty())
        m_settings.ComPort = numberOfDigits(name);
}

void TForm5::ComboBox1Change()
{
    if (!m_languages)
        return;
    const int number = LanguageSwitcher::localeNumberInItem(ComboBox1->currentText());
    // Picking the language already chosen stores nothing and shows no message.
    if (number == m_languages->current())
        return;
    QString error;
    // On failure the message from switchTo is shown and the list keeps the new selection.
    if (!m_languages->switchTo(number, &error)) {
        message(error);
        return;
    }
    // The change takes effect only after a restart, because install() runs once at startup.
    message(tr("Bitte die Anwendung neu starten um die Änderungen zu übernehmen"));
}

// ---------------------------------------------------------------- keys

bool TForm5::eventFilter(QObject *watched, QEvent *event)
{
    // Every non-key event gets the default handling.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Works whichever child has the focus, and the key is consumed.
    if (key->key() == Qt::Key_F12 && key->modifiers().testFlag(Qt::ControlModifier)) {
        Entprellzeit->setVisible(!Entprellzeit->isVisible());
        return true;
    }
    // Number fields keep digits and Backspace; any other character is dropped
    // with the standard beep. Keys without a character (arrows, Tab, Escape,
    // shortcuts) pass.
    if (m_digitFields.contains(qobject_cast<QLineEdit *>(watched))
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const QString text = key->text();
        // isPrint() is false for control characters such as Backspace and Tab, so they pass.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            const bool digit = text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
            // Text of more than one character is rejected even when it starts with a digit.
            if (!digit || text.size() > 1) {
                QApplication::beep();
                // Returning true swallows the key before the edit sees it.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- closing

QList<TForm5::NumberField> TForm5::numberFields() const
{
    // The order of this list is the order of validation: the first invalid field in it is the one
    // reported and focused.
    return {
        {Edit2, &m_settings.Sekunden, tr("Übungszeit (Wirbelo)"), SettingRanges::Sekunden},
        {Edit3, &m_settings.Entprellzeit, tr("Entprellzeit"), SettingRanges::Entprellzeit},
        {Edit1, &m_settings.AbbruchT, tr("Zeit bis Abbruch"), SettingRanges::AbbruchT},
        {Edit7, &m_settings.CMJPlaus, tr("Plausibiliätsgrenze in ms"), SettingRanges::CMJPlaus},
        {Edit6, &m_settings.SekundenSeit, tr("Übungszeit (Seitwärts)"), SettingRanges::SekundenSeit},
        {Countdown_Edit, &m_settings.CountDown, tr("Countdown (Wirbelo)"), SettingRanges::CountDown},
        {HoppingZaehler, &m_settings.HoppingCount, tr("Abbruch nach"), SettingRanges::HoppingCount},
    };
}

void TForm5::done(int result)
{
    // Escape and the window's close button reach done() through reject(), so a false FormClose()
    // keeps the dialog open in every case.
    if (FormClose())
        QDialog::done(result);
}

bool TForm5::FormClose()
{
    const QList<NumberField> fields = numberFields();
    QList<int> values;
    for (const NumberField &f : fields) {
        bool ok = false;
        // Empty text or a number beyond int fails ok; "3601" in Countdown_Edit passes here but
        // fails the range {0, 3600} and gives "„3601“ liegt nicht zwischen 0 und 3600".
        const int value = f.edit->text().toInt(&ok, 10);
        if (!ok || !f.range.contains(value)) {
            // Nothing is applied: a half-changed set of settings helps nobody.
            if (f.edit == Edit3)
                Entprellzeit->show();
            if (!ok)
                message(tr("„%1“ ist keine gültige ganze Zahl (Feld „%2“).").arg(f.edit->text(), f.name));
            else
                message(tr("„%1“ liegt nicht zwischen %2 und %3 (Feld „%4“).")
                            .arg(f.edit->text())
                            .arg(f.range.min)
                            .arg(f.range.max)
                            .arg(f.name));
            // Focus plus selection lets the user type the corrected value over the old one.
            f.edit->setFocus();
            f.edit->selectAll();
            return false;
        }
        values << value;
    }
    // Reached only when every field passed, so the settings change all together.
    for (int i = 0; i < fields.size(); ++i)
        *fields[i].setting = values[i];
    m_settings.Bemerkung = Edit4->text();
    // The check box replaces any stored value with 0 or 1.
    m_settings.HoppingOptions = AbbruchHopping->isChecked() ? 1 : 0;

    // Without an ini store the values stay applied in memory only.
    if (m_ini) {
        QString error;
        // A failed write keeps the dialog open, although the new values are already in m_settings.
        if (!m_ini->write(m_settings, &error)) {
            message(error);
            return false;
        }
    }
    // Empties portList() after closing; the next show rebuilds it.
    m_ports.clear();
    return true;
}

void TForm5::message(const QString &text)
{
    // With a null showMessage messages are dropped.
    if (showMessage)
        showMessage(text);
}
