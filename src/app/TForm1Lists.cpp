// TForm1: the measurement lists, their selection handlers and the athlete grid.
#include "app/TForm1.h"

#include "acquisition/Decoder.h"
#include "acquisition/MeasurementControl.h"
#include "acquisition/MeasurementControlPort.h"
#include "app/AveragesListView.h"
#include "app/FrequencyChart.h"
#include "app/ListViewSetup.h"
#include "app/MatIndicator.h"
#include "app/MeasurementListView.h"
#include "app/SoundSignals.h"
#include "app/StartHint.h"
#include "presentation/MeasurementSession.h"
#include "presentation/ModeTable.h"
#include "device/TCOM.h"
#include "evaluation/JumpList.h"
#include "evaluation/WirbeloEvaluation.h"
#include "settings/AppIniStore.h"
#include "settings/UserSettingsStore.h"
#include "storage/DatabaseError.h"
#include "storage/DatabaseFile.h"
#include "presentation/ListStore.h"
#include "presentation/MeasurementListController.h"
#include "storage/MeasurementSaver.h"
#include "storage/RecoveryStore.h"
#include "storage/TDataModule1.h"
#include "storage/ui/AthleteCommands.h"
#include "storage/ui/TForm4.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- lists

void TForm1::Query1AfterScroll()
{
    // Skipped while no controller exists, so the call is harmless during startup.
    if (m_listController)
        m_listController->Query1AfterScroll();
}

Mode TForm1::currentMode() const
{
    // The mode comes from the stored mode number in the settings, so it follows whatever
    // SwitchModus last wrote there.
    return modeOf(m_settings.Modus);
}

void TForm1::setAthleteCommandsEnabled(bool enabled)
{
    // All five athlete actions share one flag; none can be enabled alone through this call.
    for (QAction *a : {m_actions.Messungloeschen, m_actions.AlleLoeschen, m_actions.PatLoeschen,
                       m_actions.aendern, m_actions.Suchen})
        a->setEnabled(enabled);
}

void TForm1::setStartEnabled(bool enabled)
{
    SpeedButton1->setEnabled(enabled);
    // Why nothing happens: the reason sits on the greyed button.
    SpeedButton1->setToolTip(enabled ? QString() : StartHint::startBlockedReason(startSituation()));
}

StartSituation TForm1::startSituation() const
{
    StartSituation s;
    s.database = m_dataAvailable;
    // Short-circuits on m_dataAvailable so Query1 is not touched when no database is open; an
    // inactive or empty query means no athletes.
    s.athletes = m_dataAvailable && m_services.data->Query1.Active() && m_services.data->Query1.RecordCount() > 0;
    // Any combo entry after the first counts as a group filter.
    s.groupFiltered = ComboBox1->currentIndex() > 0;
    // An unknown mode number leaves modeName at its default.
    if (const std::optional<Mode> mode = knownMode(m_settings.Modus))
        s.modeName = ModeTable::windowTitle(*mode);
    return s;
}

void TForm1::updateStartHint()
{
    // The hint belongs only to an empty result area: any of the four result panels being visible
    // suppresses it.
    const bool resultsShown = !Bemerkung->isHidden() || !NTG->isHidden() || !Seitlich->isHidden() || !CMJ->isHidden();
    // It is also hidden while a measurement runs, even if no result panel is shown yet.
    const bool show = !resultsShown && !m_session->isRunning();
    if (show)
        HintLabel->setText(StartHint::resultAreaText(startSituation()));
    HintLabel->setVisible(show);
    // A disabled button's reason is refreshed here as well, because the situation (database,
    // athletes, filter, mode) may have changed since setStartEnabled last ran.
    if (!SpeedButton1->isEnabled())
        SpeedButton1->setToolTip(StartHint::startBlockedReason(startSituation()));
}

void TForm1::setExportEnabled(bool enabled)
{
    m_actions.Exportieren->setEnabled(enabled);
}

void TForm1::setTimeDisplay(const QString &text)
{
    LMDLabel1->setText(text);
}

void TForm1::showRemainingExerciseTime()
{
    LMDLabel1->setText(ConvertTime(m_settings.Sekunden));
}

void TForm1::setCaption(const QString &text)
{
    Label19->setText(text);
}

void TForm1::clearContactCounter()
{
    Label23->clear();
}

void TForm1::setPanels(const ModePanels &p)
{
    // An empty optional leaves the widget as it is, so a mode may change only some panels and keep
    // the rest. Label21 and Label23 share one flag.
    auto apply = [](QWidget *w, const std::optional<bool> &visible) {
        if (visible)
            w->setVisible(*visible);
    };
    apply(P1, p.timePanel);
    apply(Label21, p.contactCounter);
    apply(Label23, p.contactCounter);
    apply(Bemerkung, p.wirbeloPages);
    if (p.wirbeloPagesEnabled)
        Bemerkung->setEnabled(*p.wirbeloPagesEnabled);
    apply(NTG, p.ntgPanel);
    apply(Seitlich, p.sidewaysPanel);
    apply(CMJ, p.cmjPanel);
    apply(ListView6, p.hoppingAverages);
    apply(Label19, p.captionLine);
    // Panel visibility decides whether the start hint shows, so it is recomputed after every panel
    // change.
    updateStartHint();
}

void TForm1::showJumpDetails(bool shown)
{
    if (shown)
        ShowMehrMessung();
    else
        ShowOneMessung();
}

QTreeView *TForm1::listView(ListKind list) const
{
    switch (list) {
    case ListKind::Wirbelo: return ListView4;
    case ListKind::Ntg: return ListView2;
    case ListKind::Sideways: return ListView5;
    case ListKind::Cmj: return CMJListView;
    case ListKind::Frequency:
    case ListKind::Jumps:
    // The small kinds are tree widgets and come from smallList.
    case ListKind::HoppingAverages: return smallList(list);
    }
    // Reached only for a value outside the listed enumerators.
    return nullptr;
}

QTreeWidget *TForm1::smallList(ListKind list) const
{
    switch (list) {
    case ListKind::Frequency: return ListView1;
    case ListKind::Jumps: return ListView3;
    case ListKind::HoppingAverages: return ListView6;
    default: return nullptr;
    }
}

void TForm1::drawList(ListKind kind)
{
    // The measurement lists are views over the store and follow it themselves.
    QTreeWidget *w = smallList(kind);
    // Measurement lists return null from smallList and are skipped here.
    if (!w)
        return;
    const ListTable &table = m_store->table(kind);
    QList<QStringList> texts;
    texts.reserve(qsizetype(table.rows.size()));
    for (const ListRow &r : table.rows)
        texts.append(QStringList{r.caption} + r.subItems);
    // Signals are blocked so that refilling and reselecting emit no item signals to connected
    // selection handlers.
    const QSignalBlocker block(w);
    ListViewSetup::fill(w, texts);
    // A selectedRow of -1, or one beyond the filled items, leaves the list without a current item.
    if (table.selectedRow >= 0 && table.selectedRow < w->topLevelItemCount()) {
        w->setCurrentItem(w->topLevelItem(table.selectedRow));
        w->scrollToItem(w->currentItem());
    }
    if (kind == ListKind::HoppingAverages)
        ListView6->setWarningText(m_store->hoppingWarning());
}

void TForm1::drawSelection(ListKind kind, int row)
{
    QTreeWidget *w = smallList(kind);
    if (!w)
        return;
    const QSignalBlocker block(w);
    // Any row outside the list, including -1, clears the selection instead.
    if (row >= 0 && row < w->topLevelItemCount())
        w->setCurrentItem(w->topLevelItem(row));
    else
        w->clearSelection();
}

void TForm1::selectListRow(ListKind kind, const MeasurementListView *list)
{
    if (m_listController)
        m_listController->selectRow(kind, list->selectedRow());
}

ChosenMeasurement TForm1::chosenMeasurement() const
{
    // The list that supplies the ID: the first focused one, else the CMJ list.
    const MeasurementListView *source = CMJListView;
    // Focus is checked in this order: NTG, sideways, Wirbelo. If ListView5 has focus, the ID is
    // taken from the Sideways table's selected row. With no focused list, the CMJ list supplies
    // it.
    for (const MeasurementListView *list : {ListView2, ListView5, ListView4}) {
        if (list->hasFocus()) {
            source = list;
            break;
        }
    }
    ChosenMeasurement chosen;
    // idAt is given the store's own selected row, not the view's current item.
    chosen.id = m_store->idAt(source->kind(), m_store->table(source->kind()).selectedRow);
    // This is decided by focus alone, independently of which list supplied the ID.
    chosen.restoresAthlete = ListView2->hasFocus() || ListView4->hasFocus();
    return chosen;
}

void TForm1::rememberShownWidths(ListKind kind)
{
    const QTreeView *w = listView(kind);
    QList<int> widths;
    for (int c = 0; c < w->header()->count(); ++c)
        widths << (w->isColumnHidden(c) ? 0 : w->columnWidth(c));
    m_store->setShownWidths(kind, widths);
}

void TForm1::showEvaluation(const StoredMeasurement *row, const MeasurementState &state)
{
    // The frequency chart of the current measurement (mode 1); the sample
    // and jump lists come from the list store.
    if (row && currentMode() == Mode::Wirbelo) {
        QList<QPointF> raw;
        raw.reserve(qsizetype(state.FrequencyPoints.size()));
        for (const FrequencyPoint &p : state.FrequencyPoints)
            raw.append(QPointF(p.x, p.y));
        QList<QPointF> smooth;
        for (const FrequencyPoint &p : WirbeloEvaluation::smoothedCurve(state.FrequencyPoints))
            smooth.append(QPointF(p.x, p.y));
        Chart7->showCurve(raw, smooth, state.Countdown, state.MaxFrequenz);
    } else if (!row) {
        Chart7->clearPoints();
    }
}

void TForm1::ListView4SelectItem()
{
    selectListRow(ListKind::Wirbelo, ListView4);
}

void TForm1::ListView2SelectItem()
{
    selectListRow(ListKind::Ntg, ListView2);
}

void TForm1::ListView5SelectItem()
{
    selectListRow(ListKind::Sideways, ListView5);
}

void TForm1::CMJListViewSelectItem()
{
    selectListRow(ListKind::Cmj, CMJListView);
}

// ---------------------------------------------------------------- athletes

void TForm1::fillAthleteGrid()
{
    // Without a database the grid keeps whatever it showed before.
    if (!m_dataAvailable)
        return;
    DataCursor &q1 = m_services.data->Query1;
    static const char *const fields[] = {"ID", "NAME", "VORNAME", "GEB", "GRUPPEN", "BEMERKUNG1"};
    // While this is set, DBGrid1RowChanged ignores the selection changes that filling causes.
    m_fillingGrid = true;
    DBGrid1->setRowCount(q1.RecordCount());
    for (int row = 0; row < q1.RecordCount(); ++row) {
        for (int col = 0; col < 6; ++col) {
            // A field missing from the query produces a default FieldValue instead of a read.
            const FieldValue v = q1.HasField(QString::fromLatin1(fields[col]))
                ? q1.valueAt(row, QString::fromLatin1(fields[col]))
                : FieldValue();
            QString text = v.AsString();
            // Column 3 is GEB; a non-null date is written in the locale's short format, and a null
            // one keeps AsString's text.
            if (col == 3 && !v.IsNull())
                text = QLocale().toString(v.AsDate(), QLocale::ShortFormat);
            auto *item = new QTableWidgetItem(text);
            // The tooltip shows the full text when the column is too narrow.
            item->setToolTip(text);
            DBGrid1->setItem(row, col, item);
        }
    }
    m_fillingGrid = false;
    // The birth date comes in the locale's short form, which can be wider than
    // the column's sample ("13 Dec 2026"): widen the column, never cut a date.
    const QAbstractItemView *grid = DBGrid1;
    // std::max only ever widens the column, never narrows it.
    DBGrid1->setColumnWidth(3, std::max(DBGrid1->columnWidth(3), grid->sizeHintForColumn(3)));
    fitGridColumns();
    selectGridRowOfCurrentAthlete();
}

void TForm1::selectGridRowOfCurrentAthlete()
{
    if (!m_dataAvailable)
        return;
    // RecNo is used as a grid row index. It is selected only when it falls inside the filled rows.
    const int row = m_services.data->Query1.RecNo();
    // The flag keeps this programmatic selection from being taken as a user's row change and
    // relocating Query1.
    m_fillingGrid = true;
    if (row >= 0 && row < DBGrid1->rowCount())
        DBGrid1->selectRow(row);
    m_fillingGrid = false;
}

void TForm1::DBGrid1RowChanged()
{
    if (m_fillingGrid || !m_dataAvailable)
        return;
    // Only the first selected row is used.
    const auto rows = DBGrid1->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const QTableWidgetItem *idItem = DBGrid1->item(rows.first().row(), 0);
    if (!idItem)
        return;
    DataCursor &q1 = m_services.data->Query1;
    // If the cursor is already on that row, Locate is skipped.
    if (q1.RecNo() == rows.first().row())
        return;
    // The athlete is found by the ID in column 0, not by row position. A text that does not parse
    // becomes 0.
    q1.Locate(QStringLiteral("ID"), idItem->text().toLongLong());
}
