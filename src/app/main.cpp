// Program entry: the data directory and the simulated device from the
// command line, then the main window and the message loop.
#include "acquisition/MeasurementState.h"
#include "app/AppFonts.h"
#include "app/ShutdownSignals.h"
#include "app/SimulationOption.h"
#include "app/TForm1.h"
#include "app/WirbeloApplication.h"
#include "device/PortMap.h"
#include "device/sim/SimulatedDevice.h"
#include "settings/AppIniStore.h"
#include "settings/DataDirectory.h"
#include "settings/UserSettingsStore.h"
#include "storage/TDataModule1.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>

int main(int argc, char **argv)
{
    WirbeloApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kelvora"));
    QApplication::setApplicationName(QStringLiteral("Wirbelo"));
    AppFonts::registerTahoma();

    const QStringList arguments = QApplication::arguments();
    QString error;
    const std::optional<DataDirectory> dataDirectory = DataDirectory::fromArguments(arguments, &error);
    if (!dataDirectory) {
        QMessageBox::critical(nullptr, QStringLiteral("Wirbelo"), error);
        return 2;
    }

    AppSettings settings;
    AppIniStore ini(dataDirectory->appIniPath());
    std::unique_ptr<QSettings> nativeStore = UserSettingsStore::openNative();
    UserSettingsStore userStore(*nativeStore);

    // The port numbers the program opens. With the simulated device the
    // configured number leads to it; that mapping lives in memory only.
    QMap<int, QString> simulatedPorts;
    const PortMap *ports = nullptr;
    std::unique_ptr<PortMap> simulatedMap;
    std::unique_ptr<PortMap> configuredMap = std::make_unique<PortMap>(&settings.Ports);
    std::unique_ptr<SimulatedDevice> device;
    const SimulationOption simulation = SimulationOption::fromArguments(arguments);
    if (simulation.enabled) {
        const AppSettings stored = ini.read();
        device = simulation.openDevice(stored.Modus, &error);
        if (!device) {
            QMessageBox::critical(nullptr, QStringLiteral("Wirbelo"), error);
            return 2;
        }
        simulatedPorts = stored.Ports;
        simulatedMap = std::make_unique<PortMap>(&simulatedPorts);
        // A pseudo-terminal is opened by its path; where there is none the
        // device's line inside the program stands under the number.
        if (device->line())
            simulatedMap->attachLine(stored.ComPort, device->line());
        else
            simulatedPorts[stored.ComPort] = device->slavePath();
        ports = simulatedMap.get();
    } else {
        ports = configuredMap.get();
    }

    MeasurementState state;
    TDataModule1 data;

    TForm1Services services;
    services.settings = &settings;
    services.ini = &ini;
    services.userStore = &userStore;
    services.dataDirectory = *dataDirectory;
    services.data = &data;
    services.state = &state;
    services.ports = ports;
    services.programFolder = QApplication::applicationDirPath();

    TForm1 window(services);
    // Without a chosen athlete the simulated device plays the athlete of
    // whatever mode the operator selects.
    if (device && simulation.athlete.isEmpty())
        window.modeChanged = [&device](int mode) { device->setScript(SimulatedDevice::builtInAthlete(mode)); };
    window.showMaximized();
    // After the first show: the database engine is loaded by then.
    ShutdownSignals shutdown;
    shutdown.install();
    QObject::connect(&shutdown, &ShutdownSignals::requested, &window, &QWidget::close);
    return QApplication::exec();
}
