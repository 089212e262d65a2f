#pragma once
// The whole program in a test: a temporary data directory with app.ini, a
// real embedded database created by the first start, the simulated device on
// a pseudo-terminal as port 1, and the main window.

#include "acquisition/MeasurementState.h"
#include "app/TForm1.h"
#include "device/PortMap.h"
#include "device/sim/AthleteScript.h"
#include "device/sim/SimulatedDevice.h"
#include "settings/AppIniStore.h"
#include "storage/TDataModule1.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

struct StoredUnit {
    int nummer = 0;
    int reserve1 = 0;
    QByteArray datenfeld;
    QVariant hoppingOpt;
};

class AppTestBench {
public:
    // Short runs: countdown 1 s, exercise 2 s, sideways 3 s, quiet time 1 s.
    // dataDir: an existing data directory to start on (default: a new
    // temporary one).
    explicit AppTestBench(int mode, const std::function<void(AppSettings &)> &tweak = {},
                          const QString &dataDir = {});
    ~AppTestBench();

    bool valid() const { return !m_path.isEmpty() && window && window->dataAvailable(); }
    QString dataDirectory() const { return m_path; }

    // What main() hands to the window, for this bench's folder, database,
    // state and ports (a second window on the same data uses it too).
    TForm1Services services();

    // Adds an athlete and makes it current; returns its ID.
    long long addAthlete(const QString &name, const QString &vorname);
    void setScript(const AthleteScript &script) { device.setScript(script); }

    // Enter on the window, as the operator starts a measurement.
    void pressEnter();
    // Waits until the measurement has ended by itself.
    bool waitUntilIdle(int ms = 30000);
    // Answers the next message box that opens with the given button.
    void answerNextMessageBox(int button, QString *textSeen = nullptr);

    QList<StoredUnit> units() const;
    // The reduced event records the device sends for its script, in order.
    static QByteArray expectedRecords(const AthleteScript &script);

    QTemporaryDir m_dir;
    QString m_path;
    AppSettings settings;
    std::unique_ptr<AppIniStore> ini;
    QMap<int, QString> ports;
    std::unique_ptr<PortMap> portMap;
    SimulatedDevice device;
    MeasurementState state;
    std::unique_ptr<TDataModule1> data;
    std::unique_ptr<TForm1> window;
};
