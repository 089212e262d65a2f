/*
 * Builds and runs the athlete dialog. The constructor creates, places and wires the widgets;
 * FormShow lays out the bottom buttons and refills the group list on every show; prepareNew or
 * prepareChange load the fields before the dialog runs. The group list is rebuilt from the
 * repository's rows, checking each group whose id GroupToken finds in m_gruppe, and record() reads
 * the fields back, turning the checked names into a group string. The group buttons commit to the
 * repository at once, then rebuild the list and run the groups-changed callback; rename and remove
 * also call Query1Sort.
 */
#include "storage/ui/TForm4.h"

#include "storage/AthleteListQuery.h"
#include "storage/ConcurrentChangeError.h"
#include "storage/DatabaseError.h"
#include "storage/GroupRepository.h"
#include "storage/GroupToken.h"
#include "storage/CharacterCount.h"
#include "storage/ui/CharacterLimit.h"
#include "storage/ui/OperatorPrompts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {
// The earliest date the picker offers; showing it means "no birth date".
const QDate kNoDate(1800, 1, 1);

// The dialog is the label's parent and owns it, so callers may ignore the returned pointer.
QLabel *label(const QString &text, QWidget *parent, const QString &name, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->move(x, y);
    l->adjustSize();
    return l;
}
} // namespace

TForm4::TForm4(GroupRepository &groups, AthleteListQuery &athletes, OperatorPrompts &prompts, QWidget *parent)
    : QDialog(parent), m_groups(groups), m_athletes(athletes), m_prompts(prompts)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(tr("Sportler"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CharacterLimit::apply(Edit1, AthleteRecord::NameLength);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    CharacterLimit::apply(Edit2, AthleteRecord::VornameLength);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({tr("männl."), tr("weibl.")});
    ComboBox1->setCurrentIndex(-1);
    DateTimePicker1 = new QDateEdit(QDate::currentDate(), this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    // With the minimum at kNoDate and a special value text of one space, the picker shows a blank
    // field exactly when its date is kNoDate; prepareChange and record() translate between that
    // and an invalid QDate.
    DateTimePicker1->setMinimumDate(kNoDate);
    DateTimePicker1->setSpecialValueText(QStringLiteral(" "));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    Button1 = new QPushButton(tr("Hinzufügen..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(tr("Ändern"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(tr("Entfernen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    BitBtn1 = new QPushButton(tr("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Only OK is a default button; the others lose auto-default below, so Enter in a field accepts
    // the dialog instead of pressing a group button.
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2 = new QPushButton(tr("Abbruch"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton *b : {Button1, Button2, Button3})
        b->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    Button2->setEnabled(false);
    Button3->setEnabled(false);

    // Placed by hand; FormShow sizes the dialog around them.
    const int row = Edit1->sizeHint().height();
    const int labelGap = QFontMetrics(font()).height() + 2;
    int y = 12;
    label(tr("Identifikation"), this, QStringLiteral("Label1"), 16, y);
    label(QStringLiteral("*"), this, QStringLiteral("Label7"), 238, y + labelGap);
    label(tr("Geschlecht:"), this, QStringLiteral("Label6"), 256, y);
    Edit1->setGeometry(16, y + labelGap, 220, row);
    ComboBox1->setGeometry(256, y + labelGap, 120, row);
    // Each row advances by label, field and an 8 pixel gap; with row 22 and labelGap 18 the second
    // row starts at 12 + 18 + 22 + 8 = 60.
    y += labelGap + row + 8;
    label(tr("Vorname:"), this, QStringLiteral("Label2"), 16, y);
    label(QStringLiteral("*"), this, QStringLiteral("Label8"), 238, y + labelGap);
    label(tr("Geb. am:"), this, QStringLiteral("Label3"), 256, y);
    Edit2->setGeometry(16, y + labelGap, 220, row);
    DateTimePicker1->setGeometry(256, y + labelGap, 120, row);
    y += labelGap + row + 8;
    label(tr("Bemerkungen:"), this, QStringLiteral("Label4"), 16, y);
    Memo1->setGeometry(16, y + labelGap, 360, 3 * row);
    y += labelGap + 3 * row + 8;
    label(tr("Gruppe:"), this, QStringLiteral("Label5"), 16, y);
    CheckListBox1->setGeometry(16, y + labelGap, 240, 6 * row);
    const int buttonWidth = 110;
    Button1->setGeometry(266, y + labelGap, buttonWidth, row + 4);
    Button3->setGeometry(266, y + labelGap + row + 10, buttonWidth, row + 4);
    Button2->setGeometry(266, y + labelGap + 2 * (row + 10), buttonWidth, row + 4);
    // The y of 0 is provisional; FormShow moves both buttons below the group list.
    BitBtn1->setGeometry(196, 0, 85, row + 6);
    BitBtn2->setGeometry(291, 0, 85, row + 6);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { updateOkButton(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { updateOkButton(); });
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { limitMemo(); });
    connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { updateGroupButtons(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Runs once, so OK starts disabled while both name fields are empty.
    updateOkButton();
}

QString TForm4::allGroupsText()
{
    return tr("alle");
}

void TForm4::showEvent(QShowEvent *event)
{
    // The base handler runs first; FormShow then refills the list on every show, so groups changed
    // while the dialog was hidden appear.
    QDialog::showEvent(event);
    FormShow();
}

void TForm4::FormShow()
{
    Edit1->setFocus();
    // geometry().bottom() is the last pixel row, hence the +1 before the 5 pixel gap; the window
    // gets 40 pixels right of Memo1 and 50 below OK.
    const int buttonTop = CheckListBox1->geometry().bottom() + 1 + 5;
    BitBtn1->move(BitBtn1->x(), buttonTop);
    BitBtn2->move(BitBtn2->x(), buttonTop);
    resize(Memo1->geometry().right() + 1 + 40, BitBtn1->geometry().bottom() + 1 + 50);
    // Reload before rebuilding; if the reload fails, the error is shown and the list is built from
    // the rows read before.
    reloadGroups();
    InsertDataIntoList();
    updateGroupButtons();
}

void TForm4::updateOkButton()
{
    BitBtn1->setEnabled(!Edit1->text().isEmpty() && !Edit2->text().isEmpty());
}

void TForm4::limitMemo()
{
    const QString text = Memo1->toPlainText();
    if (CharacterCount::of(text) <= AthleteRecord::Bemerkung1Length)
        return;
    // Refuse what goes beyond the column, as a line edit with a maximum would.
    const QSignalBlocker block(Memo1);
    // The blocker keeps setPlainText from emitting textChanged and re-entering limitMemo; the
    // cursor then goes to the end of the shortened text.
    Memo1->setPlainText(CharacterCount::left(text, AthleteRecord::Bemerkung1Length));
    Memo1->moveCursor(QTextCursor::End);
}

void TForm4::updateGroupButtons()
{
    const bool selected = CheckListBox1->currentItem() != nullptr;
    Button2->setEnabled(selected);
    Button3->setEnabled(selected);
}

void TForm4::prepareNew()
{
    setWindowTitle(tr("Sportler - Neu"));
    ComboBox1->setCurrentIndex(-1);
    Memo1->clear();
    Edit1->clear();
    Edit2->clear();
    m_gruppe.clear();
    InsertDataIntoList();
}

void TForm4::prepareChange(const AthleteRecord &record)
{
    setWindowTitle(tr("Sportler - Ändern"));
    Edit1->setText(record.name);
    Edit2->setText(record.vorname);
    // Any geschlecht outside the combo's indices shows as no selection; with two entries, 2 gives
    // -1.
    ComboBox1->setCurrentIndex(record.geschlecht >= 0 && record.geschlecht < ComboBox1->count() ? record.geschlecht
                                                                                                 : -1);
    Memo1->setPlainText(record.bemerkung1);
    DateTimePicker1->setDate(record.geb.isValid() ? record.geb : kNoDate);
    m_gruppe = record.gruppe;
    InsertDataIntoList();
}

AthleteRecord TForm4::record() const
{
    AthleteRecord r;
    r.name = Edit1->text();
    r.vorname = Edit2->text();
    const QDate date = DateTimePicker1->date();
    // The blank kNoDate value comes back as an invalid QDate.
    r.geb = date == kNoDate ? QDate() : date;
    r.geschlecht = ComboBox1->currentIndex();
    r.bemerkung1 = Memo1->toPlainText();
    QStringList checked;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            checked.append(CheckListBox1->item(i)->text());
    }
    // The group string comes from the check marks as they are now, not from m_gruppe, so checks
    // made in the dialog take effect here.
    r.gruppe = m_groups.groupStringFor(checked);
    return r;
}

void TForm4::InsertDataIntoList()
{
    CheckListBox1->clear();
    try {
        // If rows() throws, the items added so far stay and the error is shown; a row is still
        // selected afterwards.
        for (const GroupRepository::Row &group : m_groups.rows()) {
            auto *item = new QListWidgetItem(group.name, CheckListBox1);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            const bool member = !m_gruppe.isEmpty() && GroupToken::contains(m_gruppe, group.id);
            item->setCheckState(member ? Qt::Checked : Qt::Unchecked);
        }
    } catch (const std::exception &e) {
        reportError(e);
    }
    // The first row becomes current so rename and remove have a target; an empty list leaves no
    // current row.
    if (CheckListBox1->count() > 0)
        CheckListBox1->setCurrentRow(0);
}

void TForm4::InsertDataIntoCombo(QWidget *target)
{
    // qobject_cast gives null for anything that is not a QComboBox, making the call a no-op.
    auto *combo = qobject_cast<QComboBox *>(target);
    if (!combo)
        return;
    combo->clear();
    // "alle" is added before the repository is asked, so even after a failed reload it is at index
    // 0 and selected.
    combo->addItem(allGroupsText());
    try {
        m_groups.reload();
        combo->addItems(m_groups.names());
    } catch (const std::exception &e) {
        reportError(e);
    }
    combo->setCurrentIndex(0);
}

void TForm4::groupsChanged()
{
    if (m_onGroupsChanged)
        m_onGroupsChanged();
}

QString TForm4::selectedGroupName() const
{
    const QListWidgetItem *item = CheckListBox1->currentItem();
    return item ? item->text() : QString();
}

void TForm4::reportError(const std::exception &e)
{
    m_prompts.showError(this, DatabaseError::textOf(e));
}

void TForm4::Button1Click()
{
    try {
        const std::optional<QString> answer =
            m_prompts.askText(this, tr("Neue Gruppe"), tr("Bezeichnung"), QString(), m_groups.nameMaxLength());
        // Cancel and an empty name add nothing; the list is still rebuilt and the callback still
        // runs, also after an error.
        if (answer && !answer->isEmpty())
            m_groups.add(*answer);
    } catch (const std::exception &e) {
        reportError(e);
    }
    InsertDataIntoList();
    groupsChanged();
}

void TForm4::Button3Click()
{
    if (!CheckListBox1->currentItem())
        return;
    // oldName is the group to rename and boxText what the box shows; they start equal and differ
    // only after a rename at another station.
    QString oldName = selectedGroupName();
    QString boxText = oldName;
    try {
        for (;;) {
            const std::optional<QString> answer =
                m_prompts.askText(this, tr("Gruppe ändern"), tr("Bezeichnung"), boxText, m_groups.nameMaxLength());
            // Cancel, or OK with the name unchanged, ends without touching the repository.
            if (!answer || *answer == oldName)
                return;
            try {
                if (!m_groups.rename(oldName, *answer))
                    return;
            } catch (const ConcurrentChangeError &conflict) {
                // On any conflict the list and the group selectors are refreshed from the database
                // before the operator is told.
                reloadGroups();
                InsertDataIntoList();
                groupsChanged();
                // Only a rename elsewhere lets the loop retry; a deletion gets its own message,
                // other kinds show the conflict's message, then the method ends.
                if (conflict.kind() != ConcurrentChangeError::Kind::Changed) {
                    m_prompts.showError(this, conflict.kind() == ConcurrentChangeError::Kind::Deleted
                                                  ? tr("Die Gruppe \"%1\" wurde inzwischen an einem anderen "
                                                       "Arbeitsplatz gelöscht. Ihre Änderung wurde nicht gespeichert.")
                                                        .arg(oldName)
                                                  : conflict.message());
                    return;
                }
                // Renamed at another station meanwhile: say what it is called
                // now and offer the operator's own text again.
                oldName = conflict.stored(QStringLiteral("BEZEICHNUNG"));
                boxText = *answer;
                m_prompts.showError(this, tr("Die Gruppe wurde inzwischen an einem anderen Arbeitsplatz umbenannt "
                                             "und heißt jetzt \"%1\". Ihre Änderung wurde nicht gespeichert. Ihre "
                                             "Eingabe wird noch einmal angezeigt; mit OK benennen Sie die Gruppe um.")
                                              .arg(oldName));
                continue;
            }
            // Success: the list and the selectors show the new name, and Query1Sort is called on
            // the athlete query.
            InsertDataIntoList();
            groupsChanged();
            m_athletes.Query1Sort();
            return;
        }
    } catch (const std::exception &e) {
        reportError(e);
    }
}

void TForm4::reloadGroups()
{
    try {
        m_groups.reload();
    } catch (const std::exception &e) {
        reportError(e);
    }
}

void TForm4::Button2Click()
{
    if (CheckListBox1->currentItem()) {
        try {
            // Only a true result from remove refreshes the list and the selectors and calls
            // Query1Sort.
            if (m_groups.remove(selectedGroupName())) {
                InsertDataIntoList();
                groupsChanged();
                m_athletes.Query1Sort();
            }
        } catch (const std::exception &e) {
            reportError(e);
        }
    }
    // Runs even without a selection or after an error, so the buttons match the current item
    // afterwards.
    updateGroupButtons();
}
