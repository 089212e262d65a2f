/*
 * Runs the CSV export from the main window. chooseFile asks for a target, CsvExport writes it, and
 * errors go to the reporter hook or a message box. showWindowStateAfterExport then moves the
 * athlete cursor and selects the NTG row of the last series written.
 */
#include "reports/ui/ExportCommands.h"

#include "presentation/ListStore.h"
#include "presentation/MeasurementListController.h"
#include "reports/CsvExport.h"
#include "settings/AppSettings.h"
#include "storage/DatabaseError.h"
#include "storage/TDataModule1.h"

#include <QFileDialog>
#include <QMessageBox>

ExportCommands::ExportCommands(TDataModule1 &data, const AppSettings &settings, QWidget *window,
                               MeasurementListController &lists)
    : QObject(window), m_data(data), m_settings(settings), m_window(window), m_lists(lists)
{
}

std::unique_ptr<QFileDialog> ExportCommands::saveDialog(QWidget *parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(tr("CSV (*.csv)"));
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    // Setting this option to false makes the dialog ask before an existing file is overwritten.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    return dialog;
}

QString ExportCommands::chooseFile() const
{
    // A chooser that has been set replaces the dialog entirely.
    if (m_chooseFile)
        return m_chooseFile();
    const std::unique_ptr<QFileDialog> dialog = saveDialog(m_window);
    // Cancelling or an empty selection yields "", which ExportIt treats as no export.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

void ExportCommands::ExportIt(int What)
{
    const QString fileName = chooseFile();
    if (fileName.isEmpty())
        return;
    const int mode = m_settings.Modus;
    CsvExport exporter(m_data, m_settings);
    const CsvExport::Result result = exporter.ExportIt(What, mode, fileName);
    // When nothing was written the command ends quietly, leaving the window state as it was.
    if (result == CsvExport::Result::NothingToWrite)
        return;
    if (result == CsvExport::Result::Failed) {
        if (m_reportError)
            m_reportError(exporter.error());
        else
            QMessageBox::critical(m_window, m_window ? m_window->windowTitle() : QString(), exporter.error());
    }
    // This also runs after a failed export; a database error here is reported the same way as an
    // export failure.
    try {
        showWindowStateAfterExport(What, exporter.lastSeriesId());
    } catch (const DatabaseError &e) {
        if (m_reportError)
            m_reportError(e.message());
        else
            QMessageBox::critical(m_window, m_window ? m_window->windowTitle() : QString(), e.message());
    }
}

void ExportCommands::showWindowStateAfterExport(int What, long long lastSeriesId)
{
    DataCursor &q1 = m_data.Query1;
    // Only a group export with an open, non-empty athlete query moves the cursor, and it moves to
    // the last record.
    if (What == CsvExport::AthleteList && q1.Active() && q1.RecordCount() > 0) {
        // The last athlete becomes current; its row handler shows its measurements.
        q1.Last();
        if (m_afterAthleteMoved)
            m_afterAthleteMoved();
    }
    // A series ID of 0 means no series was written, so no row is selected.
    if (lastSeriesId == 0)
        return;
    // Selecting the row evaluates the measurement and shows its jump list,
    // as the operator's selection does.
    const ListStore &store = m_lists.store();
    const int rows = int(store.table(ListKind::Ntg).rows.size());
    // The NTG list is searched by stored ID; the first match is selected and ends the search, and
    // no match selects nothing.
    for (int row = 0; row < rows; ++row) {
        if (store.idAt(ListKind::Ntg, row) == lastSeriesId) {
            m_lists.selectRow(ListKind::Ntg, row);
            return;
        }
    }
}
