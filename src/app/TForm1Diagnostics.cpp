// The raw data viewer (Ctrl+F12) and the "Info" message.

#include "app/TForm1.h"

#include "diagnostics/VersionText.h"
#include "diagnostics/ui/TForm3.h"
#include "app/MessageBoxPrompts.h"
#include "presentation/MeasurementListController.h"

#include <QAction>

// Gives the controller and the raw data viewer the window's single Zeitprotokoll, so both work on
// the same log.
void TForm1::connectDiagnostics()
{
    if (m_listController)
        m_listController->setZeitprotokoll(&m_zeitprotokoll);
    // The viewer is parented to this window, so Qt deletes it with the window; the lambda's raw
    // pointer stays valid as long as the window lives.
    auto *form3 = new TForm3(*m_services.state, m_zeitprotokoll, m_services.dataDirectory.path(), this);
    toggleRawDataViewer = [form3] { form3->toggle(); };
    connect(m_actions.Info, &QAction::triggered, this, [this] { m_sessionPrompts->inform(VersionText::message()); });
}
