// The main window's side of the settings dialog: "&Optionen" -> "&Setup"
// and the serial ports found at start-up. The port error box offers the
// dialog through the session prompts (set up in FormCreate).
#include "app/TForm1.h"

#include "acquisition/MeasurementControl.h"
#include "app/SoundSignals.h"
#include "device/EnumComPorts.h"
#include "settings/AppIniStore.h"
#include "settings/ui/TForm5.h"

#include <QLabel>

void TForm1::SetUpExecute()
{
    if (!m_form5)
        m_form5 = new TForm5(m_settings, m_services.ini, m_services.languages, m_services.serialPorts, this);
    m_form5->exec();
    control().applyAbbruchT();
    m_sounds->setEnabled(m_settings.TonAn);
    LMDLabel1->setText(QStringLiteral("00:00"));
}

void TForm1::discoverSerialPorts()
{
    // A device seen for the first time gets the next free port number, so a
    // first start with one adapter plugged in measures on COM1 at once.
    QList<ComPortEntry> ports;
    if (m_services.serialPorts && EnumComPorts(ports, *m_services.serialPorts, m_settings.Ports) && m_services.ini)
        m_services.ini->write(m_settings);
}
