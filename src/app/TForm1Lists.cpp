// TForm1: the measurement lists, their selection handlers and the athlete grid.
#include "app/TForm1.h"

#include "acquisition/Decoder.h"
#include "acquisition/MeasurementControl.h"
#include "acquisition/MeasurementControlLiveDecoder.h"
#include "acquisition/MeasurementControlPort.h"
#include "app/AveragesListView.h"
#include "app/FrequencyChart.h"
#include "app/ListViewSetup.h"
#include "app/MatIndicator.h"
#include "app/SoundSignals.h"
#include "device/TCOM.h"
#include "evaluation/JumpList.h"
#include "evaluation/WirbeloEvaluation.h"
#include "settings/AppIniStore.h"
#include "settings/UserSettingsStore.h"
#include "storage/DatabaseError.h"
#include "storage/DatabaseFile.h"
#include "storage/MeasurementListController.h"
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
    if (m_listController)
        m_listController->Query1AfterScroll();
}

int TForm1::currentMode() const
{
    return m_settings.Modus;
}

void TForm1::setAthleteCommandsEnabled(bool enabled)
{
    for (QAction *a : {m_actions.Messungloeschen, m_actions.AlleLoeschen, m_actions.PatLoeschen,
                       m_actions.aendern, m_actions.Suchen})
        a->setEnabled(enabled);
}

void TForm1::setStartEnabled(bool enabled)
{
    SpeedButton1->setEnabled(enabled);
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
    auto apply = [](QWidget *w, const std::optional<bool> &visible) {
        if (visible)
            w->setVisible(*visible);
    };
    apply(P1, p.P1);
    apply(Label21, p.Label21);
    apply(Label23, p.Label23);
    apply(Bemerkung, p.Bemerkung);
    if (p.BemerkungEnabled)
        Bemerkung->setEnabled(*p.BemerkungEnabled);
    apply(NTG, p.NTG);
    apply(Seitlich, p.Seitlich);
    apply(CMJ, p.CMJ);
    apply(ListView6, p.ListView6);
    apply(Label19, p.Label19);
}

QTreeWidget *TForm1::listWidget(MeasurementListId list) const
{
    switch (list) {
    case MeasurementListId::ListView4: return ListView4;
    case MeasurementListId::ListView2: return ListView2;
    case MeasurementListId::ListView5: return ListView5;
    case MeasurementListId::CMJListView: return CMJListView;
    }
    return nullptr;
}

void TForm1::clearList(MeasurementListId list)
{
    QTreeWidget *w = listWidget(list);
    const QSignalBlocker block(w);
    w->clear();
}

void TForm1::fillList(MeasurementListId list, const std::vector<ListRow> &rows, int selectedRow,
                      bool showDetails)
{
    QTreeWidget *w = listWidget(list);
    QList<QStringList> texts;
    texts.reserve(qsizetype(rows.size()));
    for (const ListRow &r : rows)
        texts.append(QStringList{r.caption} + r.subItems);
    {
        const QSignalBlocker block(w);
        ListViewSetup::fill(w, texts);
        if (selectedRow >= 0 && selectedRow < w->topLevelItemCount())
            w->setCurrentItem(w->topLevelItem(selectedRow));
    }
    if (list == MeasurementListId::ListView2) {
        if (showDetails)
            ShowMehrMessung();
        else
            ShowOneMessung();
    }
}

void TForm1::showEvaluation(const StoredMeasurement *row, const MeasurementState &state)
{
    // Views of the current measurement: frequency chart and samples (mode 1),
    // the jump list when the details panel shows.
    if (row && m_settings.Modus == 1) {
        QList<QPointF> raw;
        raw.reserve(qsizetype(state.FrequencyPoints.size()));
        for (const FrequencyPoint &p : state.FrequencyPoints)
            raw.append(QPointF(p.x, p.y));
        QList<QPointF> smooth;
        for (const FrequencyPoint &p : WirbeloEvaluation::smoothedCurve(state.FrequencyPoints))
            smooth.append(QPointF(p.x, p.y));
        Chart7->showCurve(raw, smooth, state.Countdown, state.MaxFrequenz);
        QList<QStringList> samples;
        for (const SampleRow &s : state.SampleRows)
            samples.append(WirbeloEvaluation::sampleRowTexts(s, QLocale()));
        ListViewSetup::fill(ListView1, samples);
    } else if (!row) {
        Chart7->clearPoints();
        ListView1->clear();
    }
    if (m_detailsShown && NTG_FELD->isVisible())
        showJumpList(state);
}

bool TForm1::locateMeasurement(const QString &idText)
{
    if (!m_dataAvailable || !m_services.data->Query2.Active())
        return false;
    bool ok = false;
    const long long id = idText.toLongLong(&ok);
    return ok && m_services.data->Query2.Locate(QStringLiteral("ID"), id);
}

void TForm1::ListView4SelectItem()
{
    const auto items = ListView4->selectedItems();
    if (!items.isEmpty() && storedRowsMayBeShown())
        locateMeasurement(items.first()->text(11));
}

void TForm1::ListView2SelectItem()
{
    const auto items = ListView2->selectedItems();
    if (items.isEmpty() || !m_dataAvailable || !m_services.data->Query2.Active() || !storedRowsMayBeShown())
        return;
    const bool series = items.first()->text(4) == QStringLiteral("...");
    if (!locateMeasurement(items.first()->text(10)))
        return;
    if (series)
        ShowMehrMessung();
    else
        ShowOneMessung();
}

void TForm1::ListView5SelectItem()
{
    const auto items = ListView5->selectedItems();
    if (!items.isEmpty() && storedRowsMayBeShown())
        locateMeasurement(items.first()->text(8));
}

void TForm1::CMJListViewSelectItem()
{
    const auto items = CMJListView->selectedItems();
    if (items.isEmpty() || !m_dataAvailable || !storedRowsMayBeShown())
        return;
    DataCursor &q2 = m_services.data->Query2;
    bool found = false;
    {
        // Locate without evaluating the rows on the way, then show the one found.
        const DetachedHook<CursorHook<>> scroll(q2.AfterScroll);
        bool ok = false;
        const long long id = items.first()->text(6).toLongLong(&ok);
        found = ok && q2.Active() && q2.Locate(QStringLiteral("ID"), id);
    }
    if (found)
        m_listController->Query2AfterScroll();
}

// ---------------------------------------------------------------- athletes

void TForm1::fillAthleteGrid()
{
    if (!m_dataAvailable)
        return;
    DataCursor &q1 = m_services.data->Query1;
    static const char *const fields[] = {"ID", "NAME", "VORNAME", "GEB", "GRUPPEN", "BEMERKUNG1"};
    m_fillingGrid = true;
    DBGrid1->setRowCount(q1.RecordCount());
    for (int row = 0; row < q1.RecordCount(); ++row) {
        for (int col = 0; col < 6; ++col) {
            const FieldValue v = q1.HasField(QString::fromLatin1(fields[col]))
                ? q1.valueAt(row, QString::fromLatin1(fields[col]))
                : FieldValue();
            QString text = v.AsString();
            if (col == 3 && !v.IsNull())
                text = QLocale().toString(v.AsDate(), QLocale::ShortFormat);
            auto *item = new QTableWidgetItem(text);
            DBGrid1->setItem(row, col, item);
        }
    }
    m_fillingGrid = false;
    // The birth date comes in the locale's short form, which can be wider than
    // the column's sample ("13 Dec 2026"): widen the column, never cut a date.
    const QAbstractItemView *grid = DBGrid1;
    DBGrid1->setColumnWidth(3, std::max(DBGrid1->columnWidth(3), grid->sizeHintForColumn(3)));
    selectGridRowOfCurrentAthlete();
}

void TForm1::selectGridRowOfCurrentAthlete()
{
    if (!m_dataAvailable)
        return;
    const int row = m_services.data->Query1.RecNo();
    m_fillingGrid = true;
    if (row >= 0 && row < DBGrid1->rowCount())
        DBGrid1->selectRow(row);
    m_fillingGrid = false;
}

void TForm1::DBGrid1RowChanged()
{
    if (m_fillingGrid || !m_dataAvailable)
        return;
    const auto rows = DBGrid1->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const QTableWidgetItem *idItem = DBGrid1->item(rows.first().row(), 0);
    if (!idItem)
        return;
    DataCursor &q1 = m_services.data->Query1;
    if (q1.RecNo() == rows.first().row())
        return;
    q1.Locate(QStringLiteral("ID"), idItem->text().toLongLong());
}
