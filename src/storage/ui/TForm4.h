#pragma once
// The athlete dialog: one athlete's fields and the management of the groups.
//
// The dialog exists for the whole run and is reused. It edits a copy of the
// athlete's group string; the check marks of the group list always come from
// that copy. Group changes (add, rename, remove) are committed at once and
// stay in force when the dialog is then cancelled.

#include "storage/AthleteRecord.h"

#include <QDialog>
#include <functional>

class AthleteListQuery;
class GroupRepository;
class OperatorPrompts;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TForm4 : public QDialog {
    Q_OBJECT
public:
    TForm4(GroupRepository &groups, AthleteListQuery &athletes, OperatorPrompts &prompts,
           QWidget *parent = nullptr);

    // Runs after every group change: the main window refills its group selector.
    void setOnGroupsChanged(std::function<void()> fn) { m_onGroupsChanged = std::move(fn); }

    // "Sportler - Neu": empty fields, no sex, no groups; the date stays.
    void prepareNew();
    // "Sportler - Ändern" with the athlete's fields.
    void prepareChange(const AthleteRecord &record);

    // The fields as they are now; the group string from the checked groups.
    AthleteRecord record() const;
    QString editedGroupString() const { return m_gruppe; }

    // Rebuilds the group list from the groups and the edited group string.
    void InsertDataIntoList();
    // Refills a drop-down list with "alle" and the group names and selects
    // "alle"; does nothing for any other kind of widget.
    void InsertDataIntoCombo(QWidget *target);

    void Button1Click(); // add a group
    void Button2Click(); // remove the selected group
    void Button3Click(); // rename the selected group

    // The text of "alle" in the group selectors.
    static QString allGroupsText();

    QComboBox *ComboBox1 = nullptr;      // sex
    QLineEdit *Edit1 = nullptr;          // NAME
    QLineEdit *Edit2 = nullptr;          // VORNAME
    QDateEdit *DateTimePicker1 = nullptr; // GEB
    QPlainTextEdit *Memo1 = nullptr;     // BEMERKUNG1
    QListWidget *CheckListBox1 = nullptr; // groups
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *BitBtn1 = nullptr;      // OK
    QPushButton *BitBtn2 = nullptr;      // Abbruch

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void updateOkButton();
    void limitMemo();
    void updateGroupButtons();
    void groupsChanged();
    // Reads the groups again; an error is shown, the old list stays.
    void reloadGroups();
    void reportError(const std::exception &e);
    QString selectedGroupName() const;

    GroupRepository &m_groups;
    AthleteListQuery &m_athletes;
    OperatorPrompts &m_prompts;
    std::function<void()> m_onGroupsChanged;
    QString m_gruppe; // the edited group string
};
