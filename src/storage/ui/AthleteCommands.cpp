#include "storage/ui/AthleteCommands.h"

#include "storage/DatabaseError.h"
#include "storage/TDataModule1.h"
#include "storage/ui/OperatorPrompts.h"
#include "storage/ui/TForm4.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {
// Column of the hidden measurement ID (sub-item i is column i + 1).
int idColumn(const QTreeWidget *list, const AthleteCommandsWidgets &w)
{
    if (list == w.ListView4)
        return 11;
    if (list == w.ListView2)
        return 10;
    if (list == w.ListView5)
        return 8;
    return 6; // CMJListView
}

bool focused(const QTreeWidget *list)
{
    return list && list->hasFocus();
}
} // namespace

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
    delete m_dialog.data();
}

void AthleteCommands::setOnAthleteListChanged(std::function<void()> fn)
{
    m_onAthleteListChanged = std::move(fn);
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
        if (change) {
            id = m_athletes.currentId();
            if (!id)
                return;
            m_dialog->prepareChange(m_athletes.current());
        } else {
            m_dialog->prepareNew();
        }
        if (m_dialog->exec() != QDialog::Accepted)
            return;
        const AthleteRecord record = m_dialog->record();
        if (change)
            m_athletes.change(*id, record);
        else
            m_athletes.insert(record);
    });
}

void AthleteCommands::PatLoeschenExecute()
{
    guarded([&] {
        const std::optional<long long> id = m_athletes.currentId();
        if (!id)
            return;
        if (!m_prompts.confirm(m_widgets.parent, tr("Sportler %1 wirklich löschen ?").arg(currentAthleteName())))
            return;
        m_athletes.remove(*id, m_lists);
        athleteListChanged();
    });
}

void AthleteCommands::ComboBox1Change()
{
    guarded([&] {
        QComboBox *selector = m_widgets.groupSelector;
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
            found = m_search.findFirst(text.value_or(QString()));
        }
        if (found)
            athleteListChanged();
        else
            m_prompts.inform(m_widgets.parent, AthleteSearch::noMoreMatchesMessage());
    });
}

void AthleteCommands::Kommunikationprfen1Click()
{
    guarded([&] {
        const QString start = m_edits.currentNote();
        const std::optional<QString> text = m_prompts.askText(m_widgets.parent, tr("Notiz hinzufügen"), QString(),
                                                              start, MeasurementEdits::NoteLength);
        m_edits.applyNote(text);
    });
}

void AthleteCommands::MessungloeschenExecute()
{
    guarded([&] {
        const AthleteCommandsWidgets &w = m_widgets;
        std::optional<long long> athlete;
        if (focused(w.ListView2) || focused(w.ListView4))
            athlete = m_athletes.currentId();
        // The list that supplies the ID: the first focused one, else the CMJ list.
        const QTreeWidget *source = w.CMJListView;
        for (const QTreeWidget *list : {w.ListView2, w.ListView5, w.ListView4}) {
            if (focused(list)) {
                source = list;
                break;
            }
        }
        const QList<QTreeWidgetItem *> selected = source ? source->selectedItems() : QList<QTreeWidgetItem *>();
        if (selected.isEmpty())
            return; // nothing selected: nothing to delete, nothing to ask
        bool ok = false;
        const long long id = selected.first()->text(idColumn(source, w)).toLongLong(&ok);
        if (!ok)
            return;
        if (!m_prompts.confirm(w.parent, tr("Diesen Datensatz wirklich löschen ?")))
            return;
        m_edits.deleteMeasurement(id, athlete);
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
        const bool confirmed =
            m_prompts.confirm(m_widgets.parent, tr("Alle Daten von %1 löschen ?").arg(currentAthleteName()));
        m_edits.deleteAll(*id, confirmed);
    });
}
