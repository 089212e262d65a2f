// TForm1: the "Verlauf" page beside the measurement lists. The athlete's
// trend is drawn from the current mode's list as data (its points come from
// the same evaluation as the rows); the group view reads the athletes of the
// athlete list as it stands.
#include "app/TForm1.h"

#include "app/TrendPanel.h"
#include "presentation/GroupTrend.h"
#include "presentation/ListStore.h"
#include "presentation/MeasurementListController.h"
#include "presentation/MeasurementSession.h"
#include "presentation/ModeTable.h"
#include "presentation/Trend.h"
#include "reports/TrendCsv.h"
#include "reports/ui/ExportCommands.h"
#include "storage/DatabaseError.h"
#include "storage/TDataModule1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

// The result area becomes tab 0 and the trend panel tab 1; the session-start handler in
// connectTrend relies on index 0 being the lists. Both ResultPages and TrendPage must exist before
// connectTrend runs.
QWidget *TForm1::withTrendPage(QWidget *resultArea)
{
    ResultPages = new QTabWidget(this);
    ResultPages->setObjectName(QStringLiteral("ResultPages"));
    ResultPages->addTab(resultArea, tr("Messungen"));
    TrendPage = new TrendPanel(ResultPages);
    ResultPages->addTab(TrendPage, tr("Verlauf"));
    return ResultPages;
}

void TForm1::connectTrend()
{
    // Only the shown page is kept current; the lists change far more often.
    connect(m_store.get(), &ListStore::tableChanged, this, [this](ListKind kind) {
        // A change is redrawn only if the trend page is shown and the changed table is the current
        // mode's list, so changes to other lists, or any change while the lists are shown, cost
        // nothing.
        if (ResultPages->currentWidget() == TrendPage && kind == ModeTable::row(currentMode()).list)
            refreshTrend();
    });
    // Changes skipped while the page was hidden are caught up here by a full redraw on switching
    // to it.
    connect(ResultPages, &QTabWidget::currentChanged, this, [this] {
        if (ResultPages->currentWidget() == TrendPage)
            refreshTrend();
    });
    connect(TrendPage, &TrendPanel::groupViewToggled, this, [this] { refreshTrend(); });
    // The row comes from the clicked sample and is selected in the current mode's list; without a
    // list controller the click does nothing.
    connect(TrendPage, &TrendPanel::rowClicked, this, [this](int row) {
        if (m_listController)
            m_listController->selectRow(ModeTable::row(currentMode()).list, row);
    });
    connect(TrendPage, &TrendPanel::exportRequested, this, [this] { exportTrend(); });
    // A measurement is followed on its list.
    connect(m_session.get(), &MeasurementSession::started, this, [this] { ResultPages->setCurrentIndex(0); });
}

// Athlete view reads the trend already held in the current mode's list table. Group view queries
// the database; with no data, or after a DatabaseError (reported in a box), the group trend is
// built from an empty athlete list.
TrendData TForm1::currentTrend() const
{
    const Mode mode = currentMode();
    if (!TrendPage->groupBox()->isChecked())
        return Trend::athlete(mode, m_store->table(ModeTable::row(mode).list).trend, QLocale());
    std::vector<AthletePoints> athletes;
    if (m_dataAvailable && m_services.data) {
        try {
            athletes = GroupTrend::points(*m_services.data, m_settings, mode);
        } catch (const DatabaseError &e) {
            // The method is const, but the message box needs a non-const parent widget.
            QMessageBox::critical(const_cast<TForm1 *>(this), windowTitle(), e.message());
        }
    }
    return Trend::group(mode, athletes, QLocale());
}

void TForm1::refreshTrend()
{
    TrendPage->showTrend(currentTrend());
}

void TForm1::exportTrend()
{
    QString fileName;
    // A set chooseTrendFile replaces the dialog; an empty name from either path, like a cancelled
    // dialog, ends the export.
    if (chooseTrendFile) {
        fileName = chooseTrendFile();
    } else {
        const std::unique_ptr<QFileDialog> dialog = ExportCommands::saveDialog(this);
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            fileName = dialog->selectedFiles().constFirst();
    }
    if (fileName.isEmpty())
        return;
    // Group view heads the file with the selection box's text; athlete view with name, first name
    // and short-format birth date (empty if null). With no current athlete row the heading stays
    // empty.
    QStringList heading;
    if (TrendPage->groupBox()->isChecked()) {
        heading << ComboBox1->currentText();
    } else if (m_dataAvailable && m_services.data && m_services.data->Query1.Active()
               && m_services.data->Query1.RecNo() >= 0) {
        const DataCursor &q1 = m_services.data->Query1;
        const FieldValue geb = q1.FieldByName(QStringLiteral("GEB"));
        heading << q1.FieldByName(QStringLiteral("NAME")).AsString()
                << q1.FieldByName(QStringLiteral("VORNAME")).AsString()
                << (geb.IsNull() ? QString() : QLocale().toString(geb.AsDate(), QLocale::ShortFormat));
    }
    QString error;
    // The trend is computed again here, so in group view the database is queried a second time; a
    // failed write shows the error text.
    if (!TrendCsv::lines(heading, currentTrend()).writeTo(fileName, &error))
        QMessageBox::critical(this, windowTitle(), error);
}
