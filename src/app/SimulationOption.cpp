#include "app/SimulationOption.h"

#include "device/sim/SimulatedDevice.h"

#include <QFile>

SimulationOption SimulationOption::fromArguments(const QStringList &arguments)
{
    SimulationOption option;
    for (const QString &a : arguments) {
        if (a == QStringLiteral("--simulate")) {
            option.enabled = true;
            option.athlete.clear();
        } else if (a.startsWith(QStringLiteral("--simulate="))) {
            option.enabled = true;
            option.athlete = a.mid(int(qstrlen("--simulate=")));
        }
    }
    return option;
}

std::unique_ptr<SimulatedDevice> SimulationOption::openDevice(int storedMode, QString *error) const
{
    AthleteScript script;
    bool isNumber = false;
    const int mode = athlete.toInt(&isNumber);
    if (athlete.isEmpty()) {
        script = SimulatedDevice::builtInAthlete(storedMode);
    } else if (isNumber && mode >= 1 && mode <= 6) {
        script = SimulatedDevice::builtInAthlete(mode);
    } else {
        QFile file(athlete);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            *error = QStringLiteral("%1: %2").arg(athlete, file.errorString());
            return nullptr;
        }
        QString parseError;
        script = SimulatedDevice::parseScript(QString::fromUtf8(file.readAll()), &parseError);
        if (!parseError.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(athlete, parseError);
            return nullptr;
        }
    }
    auto device = std::make_unique<SimulatedDevice>();
    device->setScript(script);
    if (!device->open(error))
        return nullptr;
    return device;
}
