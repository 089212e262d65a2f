#pragma once
// The athlete, group, search, note and deletion commands of the main window.
// The main window creates one, hands it its widgets and connects its menu
// actions, keys and the group selector to the methods here; the work is done
// by the widget-free classes this object owns.

#include "storage/AthleteListQuery.h"
#include "storage/AthleteRepository.h"
#include "storage/AthleteSearch.h"
#include "storage/GroupRepository.h"
#include "storage/MeasurementEdits.h"
#include "storage/MeasurementEditsLists.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class OperatorPrompts;
class QComboBox;
class QWidget;
class TDataModule1;
class TForm4;

// The measurement a deletion is meant for, as the main window's lists show
// it: the stored measurement behind the selected row of the list the
// operator works in (the first focused one of the NTG, sideways and Wirbelo
// lists, else the CMJ list), 0 when that list has no selected row; and
// whether the current athlete is located again afterwards (the NTG or the
// Wirbelo list has the focus).
struct ChosenMeasurement {
    long long id = 0;
    bool restoresAthlete = false;
};

// What the commands need of the main window.
struct AthleteCommandsWidgets {
    QWidget *parent = nullptr;          // parent of the dialogs
    QComboBox *groupSelector = nullptr; // ComboBox1, first item "alle"
    // The measurement a deletion is meant for; none without it.
    std::function<ChosenMeasurement()> chosenMeasurement;
};

class AthleteCommands : public QObject {
    Q_OBJECT
public:
    // lists: the measurement side (the main window's list controller).
    AthleteCommands(TDataModule1 &data, MeasurementEditsLists &lists, const AthleteCommandsWidgets &widgets,
                    OperatorPrompts &prompts, QObject *parent = nullptr);
    ~AthleteCommands() override;

    // Runs whenever the athlete list was re-queried or another athlete became
    // current by a command (the main window refills or re-selects its grid).
    void setOnAthleteListChanged(std::function<void()> fn);

    // New athlete (change = false) or change the current athlete.
    void NeuerExecute(bool change);
    void aendernExecute() { NeuerExecute(true); }
    void PatLoeschenExecute();
    // The group selector changed.
    void ComboBox1Change();
    // A title of the athlete grid was clicked (column counted from 0).
    void DBGrid1TitleClick(int column);
    // Find first (findNext = false) or find next.
    void Suchen1Click(bool findNext);
    // "Notiz hinzufügen" for the current measurement.
    void Kommunikationprfen1Click();
    void MessungloeschenExecute();
    void AlleLoeschenExecute();
    // Refills the group selector ("alle" and the group names; "alle" selected).
    void fillGroupSelector();

    TForm4 &dialog() { return *m_dialog; }
    AthleteListQuery &listQuery() { return m_listQuery; }
    GroupRepository &groups() { return m_groups; }
    AthleteRepository &athletes() { return m_athletes; }
    AthleteSearch &search() { return m_search; }
    MeasurementEdits &edits() { return m_edits; }

private:
    template <typename Fn>
    void guarded(Fn &&fn);
    void athleteListChanged();
    QString currentAthleteName() const;
    // The messages when a change meets another station's change.
    QString athleteChangedMessage(const AthleteRecord &stored) const;
    QString athleteGoneMessage(const AthleteRecord &entered) const;

    TDataModule1 &m_data;
    MeasurementEditsLists &m_lists;
    AthleteCommandsWidgets m_widgets;
    OperatorPrompts &m_prompts;
    AthleteListQuery m_listQuery;
    GroupRepository m_groups;
    AthleteRepository m_athletes;
    AthleteSearch m_search;
    MeasurementEdits m_edits;
    // A child of the dialogs' parent window: that window may delete it first.
    QPointer<TForm4> m_dialog;
    std::function<void()> m_onAthleteListChanged;
};
