/*
 * Carries out the main window's athlete, group, search, note and deletion commands. It hands each
 * one to the widget-free helpers built in the constructor, all sharing one data module, and asks
 * the operator through the prompts object. Each command runs inside guarded, so any std::exception
 * ends just that command with an error box. Changing an athlete and storing a note repeat when
 * another station changed the same data meanwhile: the stored state is shown, the operator's
 * entries are offered again, and confirming writes over it.
 */
#include "storage/ui/AthleteCommands.h"

#include "storage/ConcurrentChangeError.h"
#include "storage/DatabaseError.h"
#include "storage/GroupToken.h"
#include "storage/TDataModule1.h"
#include "storage/ui/OperatorPrompts.h"
#include "storage/ui/TForm4.h"

#include <QComboBox>
#include <QLocale>

// Members are built in their declaration order, which this list follows. m_athletes and the dialog
// get references to m_listQuery and m_groups, so those two must stay declared above them.
AthleteCommands::AthleteCommands(TDataModule1 &data, MeasurementEditsLists &lists,
                                 const AthleteCommandsWidgets &widgets, OperatorPrompts &prompts, QObject *parent)
    : QObject(parent),
      m_data(data),
      m_lists(lists),
      m_widgets(widgets),
      m_prompts(prompts),
      m_listQuery(data),
      m_groups(data),
      m_athletes(data, m_listQuery),
      m_search(data),
      m_edits(data, m_lists),
      m_dialog(new TForm4(m_groups, m_listQuery, prompts, widgets.parent))
{
    m_dialog->setOnGroupsChanged([this] { fillGroupSelector(); });
}

AthleteCommands::~AthleteCommands()
{
    // The dialog is a child of the window given as parent. If that window was destroyed first, the
    // QPointer is null here and deleting null does nothing, so the dialog is never freed twice.
    delete m_dialog.data();
}

void AthleteCommands::setOnAthleteListChanged(std::function<void()> fn)
{
    m_onAthleteListChanged = std::move(fn);
    // The list query gets the same callback, so its own re-queries notify the window just as the
    // commands do.
    m_listQuery.setOnRequeried(m_onAthleteListChanged);
}

void AthleteCommands::athleteListChanged()
{
    if (m_onAthleteListChanged)
        m_onAthleteListChanged();
}

template <typename Fn>
void AthleteCommands::guarded(Fn &&fn)
{
    try {
        fn();
    } catch (const std::exception &e) {
        m_prompts.showError(m_widgets.parent, DatabaseError::textOf(e));
    }
}

QString AthleteCommands::currentAthleteName() const
{
    return m_data.Query1.FieldByName(QStringLiteral("NAME")).AsString();
}

void AthleteCommands::NeuerExecute(bool change)
{
    guarded([&] {
        std::optional<long long> id;
        std::optional<AthleteRecord> shown;
        if (change) {
            id = m_athletes.currentId();
            if (!id)
                return;
            // shown keeps the athlete as it was read; change() receives it along with the new
            // entries.
            shown = m_athletes.current();
            m_dialog->prepareChange(*shown);
        } else {
            m_dialog->prepareNew();
        }
        for (;;) {
            if (m_dialog->exec() != QDialog::Accepted)
                return;
            const AthleteRecord record = m_dialog->record();
            if (!change) {
                m_athletes.insert(record);
                return;
            }
            try {
                // A false result from change() means the row could not be found, and it is
                // reported like a Deleted conflict.
                if (!m_athletes.change(*id, record, shown))
                    m_prompts.showError(m_widgets.parent, athleteGoneMessage(record));
                return;
            } catch (const ConcurrentChangeError &conflict) {
                if (conflict.kind() != ConcurrentChangeError::Kind::Changed) {
                    m_prompts.showError(m_widgets.parent,
                                        conflict.kind() == ConcurrentChangeError::Kind::Deleted
                                            ? athleteGoneMessage(record)
                                            : conflict.message());
                    return;
                }
                // Another station changed the athlete after the dialog was
                // filled: show what is stored now, then the operator's own
                // entries again, to save over it or to change.
                shown = AthleteRecord::fromValues(conflict.storedRow());
                m_prompts.showError(m_widgets.parent, athleteChangedMessage(*shown));
                m_dialog->prepareChange(record);
            }
        }
    });
}

QString AthleteCommands::athleteChangedMessage(const AthleteRecord &stored) const
{
    QStringList groups;
    // Lists each group whose id GroupToken::contains finds in the stored gruppe value, in the
    // order of m_groups.rows().
    for (const GroupRepository::Row &group : m_groups.rows()) {
        if (GroupToken::contains(stored.gruppe, group.id))
            groups.append(group.name);
    }
    // geschlecht 0 shows as male, 1 as female and any other value as an empty field; an invalid
    // birth date likewise stays empty.
    const QString sex = stored.geschlecht == 0 ? tr("männl.") : stored.geschlecht == 1 ? tr("weibl.") : QString();
    return tr("Der Sportler wurde inzwischen an einem anderen Arbeitsplatz geändert. Gespeichert ist jetzt:\n\n"
              "Identifikation: %1\nVorname: %2\nGeb. am: %3\nGeschlecht: %4\nGruppe: %5\nBemerkungen: %6\n\n"
              "Ihre Eingaben wurden nicht gespeichert. Sie werden noch einmal angezeigt; mit OK überschreiben "
              "Sie die gespeicherten Angaben.")
        .arg(stored.name, stored.vorname,
             stored.geb.isValid() ? QLocale().toString(stored.geb, QLocale::ShortFormat) : QString(), sex,
             groups.join(QStringLiteral(", ")), stored.bemerkung1);
}

QString AthleteCommands::athleteGoneMessage(const AthleteRecord &entered) const
{
    return tr("Der Sportler %1, %2 wurde inzwischen an einem anderen Arbeitsplatz gelöscht. "
              "Ihre Änderungen wurden nicht gespeichert.")
        .arg(entered.name, entered.vorname);
}

void AthleteCommands::PatLoeschenExecute()
{
    guarded([&] {
        const std::optional<long long> id = m_athletes.currentId();
        if (!id)
            return;
        if (!m_prompts.confirm(m_widgets.parent, tr("Sportler %1 wirklich löschen ?").arg(currentAthleteName())))
            return;
        // m_lists is passed into the removal. The window is told the list changed only if the
        // removal returns without throwing.
        m_athletes.remove(*id, m_lists);
        athleteListChanged();
    });
}

void AthleteCommands::ComboBox1Change()
{
    guarded([&] {
        QComboBox *selector = m_widgets.groupSelector;
        // Index 0 is the "alle" item, and a missing selector also means all athletes; any other
        // entry filters by the id of the group with that name.
        if (selector && selector->currentIndex() > 0)
            m_listQuery.selectGroup(m_groups.idOfName(selector->currentText()));
        else
            m_listQuery.selectAll();
        m_listQuery.Query1Sort();
    });
}

void AthleteCommands::fillGroupSelector()
{
    m_dialog->InsertDataIntoCombo(m_widgets.groupSelector);
    // The refilled selector shows "alle", so the list is reset to all athletes to match it.
    m_listQuery.selectAll();
}

void AthleteCommands::DBGrid1TitleClick(int column)
{
    guarded([&] { m_listQuery.DBGrid1TitleClick(column); });
}

void AthleteCommands::Suchen1Click(bool findNext)
{
    guarded([&] {
        bool found = false;
        if (findNext) {
            found = m_search.findNext();
        } else {
            const std::optional<QString> text =
                m_prompts.askText(m_widgets.parent, tr("Suche nach:"), QString(), QString(), 0);
            // A cancelled prompt searches for the empty text rather than ending the command.
            found = m_search.findFirst(text.value_or(QString()));
        }
        // Only a hit is reported to the window, which then re-selects the current athlete; a miss
        // shows the no-more-matches note.
        if (found)
            athleteListChanged();
        else
            m_prompts.inform(m_widgets.parent, AthleteSearch::noMoreMatchesMessage());
    });
}

void AthleteCommands::Kommunikationprfen1Click()
{
    guarded([&] {
        std::optional<MeasurementEdits::NoteEdit> edit = m_edits.currentNoteEdit();
        if (!edit) {
            m_edits.applyNote(m_prompts.askText(m_widgets.parent, tr("Notiz hinzufügen"), QString(), QString(),
                                                MeasurementEdits::NoteLength));
            return;
        }
        // The box first shows the note as stored. After a conflict it shows the operator's own
        // text instead, while edit->shownNote takes the newly stored note, so the next store is
        // checked against that.
        QString boxText = edit->shownNote;
        for (;;) {
            const std::optional<QString> text = m_prompts.askText(m_widgets.parent, tr("Notiz hinzufügen"), QString(),
                                                                  boxText, MeasurementEdits::NoteLength);
            const MeasurementEdits::NoteOutcome outcome = m_edits.storeNote(*edit, text);
            using Kind = MeasurementEdits::NoteOutcome::Kind;
            if (outcome.kind == Kind::Gone) {
                m_prompts.showError(m_widgets.parent,
                                    tr("Die Messung wurde inzwischen an einem anderen Arbeitsplatz gelöscht. "
                                       "Die Notiz \"%1\" wurde nicht gespeichert.")
                                        .arg(text.value_or(QString())));
                return;
            }
            if (outcome.kind != Kind::Conflict)
                return;
            // Another station changed the note meanwhile: say what is stored
            // now and offer the operator's own text again, to save or change.
            m_prompts.showError(m_widgets.parent,
                                tr("Die Notiz wurde inzwischen an einem anderen Arbeitsplatz geändert und lautet "
                                   "jetzt:\n\n\"%1\"\n\nIhre Notiz wurde nicht gespeichert. Sie wird noch einmal "
                                   "angezeigt; mit OK überschreiben Sie die gespeicherte Notiz.")
                                    .arg(outcome.storedNote));
            edit->shownNote = outcome.storedNote;
            boxText = text.value_or(QString());
        }
    });
}

void AthleteCommands::MessungloeschenExecute()
{
    guarded([&] {
        // Without a chooser, the default ChosenMeasurement with id 0 applies and the command does
        // nothing.
        const ChosenMeasurement chosen =
            m_widgets.chosenMeasurement ? m_widgets.chosenMeasurement() : ChosenMeasurement();
        if (chosen.id == 0)
            return; // nothing selected: nothing to delete, nothing to ask
        std::optional<long long> athlete;
        if (chosen.restoresAthlete)
            athlete = m_athletes.currentId();
        if (!m_prompts.confirm(m_widgets.parent, tr("Diesen Datensatz wirklich löschen ?")))
            return;
        m_edits.deleteMeasurement(chosen.id, athlete);
        // The window is told of the list only when an athlete was handed over to be located again.
        if (athlete)
            athleteListChanged();
    });
}

void AthleteCommands::AlleLoeschenExecute()
{
    guarded([&] {
        const std::optional<long long> id = m_athletes.currentId();
        if (!id)
            return;
        // The answer is passed on rather than ending the command on a refusal: deleteAll is called
        // either way and receives it.
        const bool confirmed =
            m_prompts.confirm(m_widgets.parent, tr("Alle Daten von %1 löschen ?").arg(currentAthleteName()));
        m_edits.deleteAll(*id, confirmed);
    });
}
