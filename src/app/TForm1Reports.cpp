// The main window's print commands: the report input is made from the data
// module's current athlete and measurement rows, the current mode, the shown
// page of mode 1 and the list's on-screen column widths as the list store keeps them.

#include "app/TForm1.h"

#include "reports/ReportInputBuilder.h"
#include "reports/ui/ReportCommands.h"
#include "settings/UserSettingsStore.h"
#include "presentation/MeasurementListController.h"
#include "storage/TDataModule1.h"

#include "presentation/ListStore.h"

#include <QTabWidget>

void TForm1::connectReports()
{
    m_reports = new ReportCommands(this, [this] { return currentReportInput(); });
    m_reports->connectActions(m_actions.DirektDrucken, m_actions.VorschauDrucken);
    addAction(m_reports->Druckoptionen());
}

ReportInput TForm1::currentReportInput() const
{
    ReportRequest r;
    r.mode = m_settings.Modus;
    r.today = QDate::currentDate();
    r.english = m_services.userStore && ReportInputBuilder::englishLanguage(m_services.userStore->readLanguage());
    r.view = Bemerkung->currentWidget() == TabSheet1   ? ReportView::List
             : Bemerkung->currentWidget() == TabSheet3 ? ReportView::Frequency
                                                       : ReportView::None;
    if (r.mode == modeNumber(Mode::Wirbelo))
        r.shownWidths = m_store->table(ListKind::Wirbelo).shownWidths;
    TDataModule1 *data = m_services.data;
    if (m_dataAvailable && data && data->Query1.Active() && data->Query1.RecNo() >= 0) {
        r.athlete = AthleteRecord::fromCurrentRow(data->Query1);
        if (data->Query2.Active()) {
            r.rows = MeasurementListController::allRows(data->Query2);
            if (data->Query2.RecNo() >= 0)
                r.currentMeasurementId = data->Query2.FieldByName(QStringLiteral("ID")).value().toLongLong();
        }
    }
    return ReportInputBuilder(m_settings, QLocale()).build(r);
}
