#pragma once
// The settings dialog "Einstellungen". It edits the program-wide settings
// directly and has no OK or Cancel: closing it in any way applies the number
// fields and writes app.ini. Check boxes and the two drop-down lists take
// effect at once. The port list shows the serial devices present (with a
// stable "COM<n>" each); the language list switches the language for the
// next start.
//
// A number field that is empty, not a whole number or outside the values its
// setting may take stops the close before anything is applied: the message
// names the field, the field gets the focus and the dialog stays open, so the
// settings never end up half changed.

#include "device/EnumComPorts.h"
#include "settings/SettingRanges.h"

#include <QDialog>
#include <QList>
#include <functional>

struct AppSettings;
class AppIniStore;
class LanguageSwitcher;
class SerialPortSource;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    // ini and languages may be null (nothing written, only German offered);
    // without serialPorts only the mapped devices that exist are offered.
    TForm5(AppSettings &settings, AppIniStore *ini, LanguageSwitcher *languages,
           const SerialPortSource *serialPorts, QWidget *parent = nullptr);

    // Answers the question boxes of the dialog (replaced in tests).
    std::function<void(const QString &)> showMessage;

    QLineEdit *Edit4 = nullptr;          // Bemerkung
    QComboBox *ComboBox1 = nullptr;      // language
    QCheckBox *CheckBox1 = nullptr;      // Signalton
    QComboBox *ComboBox2 = nullptr;      // Comport
    QGroupBox *Entprellzeit = nullptr;   // hidden until Ctrl+F12
    QLineEdit *Edit3 = nullptr;          // Entprellzeit
    QLineEdit *Edit2 = nullptr;          // Übungszeit (Wirbelo)
    QLineEdit *Edit6 = nullptr;          // Übungszeit (Seitwärts)
    QLineEdit *Countdown_Edit = nullptr; // Countdown (Wirbelo)
    QLineEdit *Edit1 = nullptr;          // Zeit bis Abbruch
    QCheckBox *CheckBox2 = nullptr;      // Einzelmessung
    QLineEdit *Edit7 = nullptr;          // CMJ plausibility limit
    QCheckBox *AbbruchHopping = nullptr; // Abbruch nach:
    QLineEdit *HoppingZaehler = nullptr; // hop count

    // The port list as last built (what ComboBox2 shows, in order).
    const QList<ComPortEntry> &portList() const { return m_ports; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct NumberField {
        QLineEdit *edit;
        int *setting;
        QString name;
        SettingRange range;
    };

    void buildWidgets();
    void FormShow();
    bool FormClose();
    void FillComboBox();
    void ComboBox1Change();
    void ComboBox2Change();
    void CheckBox1Click();
    void CheckBox2Click();
    QList<NumberField> numberFields() const;
    void message(const QString &text);

    AppSettings &m_settings;
    AppIniStore *m_ini;
    LanguageSwitcher *m_languages;
    const SerialPortSource *m_serialPorts;
    QList<ComPortEntry> m_ports;
    QList<QLineEdit *> m_digitFields;
};
