/*
 * Parses the --simulate option and builds a simulated device from a built-in athlete or a script
 * file. fromArguments only records the choice. openDevice resolves that choice against the stored
 * mode, and athleteForMode maps modes to built-in athletes.
 */
#include "app/SimulationOption.h"

#include "device/sim/SimulatedDevice.h"

#include <QFile>

SimulationOption SimulationOption::fromArguments(const QStringList &arguments)
{
    SimulationOption option;
    // Later arguments override earlier ones. For example, "--simulate=4 --simulate" ends with an
    // empty athlete, which means the stored mode's athlete.
    for (const QString &a : arguments) {
        if (a == QStringLiteral("--simulate")) {
            option.enabled = true;
            option.athlete.clear();
        } else if (a.startsWith(QStringLiteral("--simulate="))) {
            option.enabled = true;
            // The text after "=" is kept as it stands, so "--simulate=ntg.txt" gives "ntg.txt". A
            // bare "--simulate=" gives an empty athlete, the same as plain --simulate.
            option.athlete = a.mid(int(qstrlen("--simulate=")));
        }
    }
    return option;
}

AthleteScript SimulationOption::athleteForMode(int mode, bool einzelMessung)
{
    // Modes 2 and 3 both use athlete 2 when einzelMessung is on and athlete 3 when it is off; for
    // example, mode 2 with it off gives athlete 3. Every other mode uses the built-in athlete with
    // its own number.
    const bool jumpTest = mode == 2 || mode == 3;
    if (jumpTest)
        return SimulatedDevice::builtInAthlete(einzelMessung ? 2 : 3);
    return SimulatedDevice::builtInAthlete(mode);
}

std::unique_ptr<SimulatedDevice> SimulationOption::openDevice(int storedMode, bool einzelMessung,
                                                              QString *error) const
{
    AthleteScript script;
    bool isNumber = false;
    const int mode = athlete.toInt(&isNumber);
    if (athlete.isEmpty()) {
        script = athleteForMode(storedMode, einzelMessung);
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
        // A parse error shows as a non-empty message, not in the returned script.
        if (!parseError.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(athlete, parseError);
            return nullptr;
        }
    }
    auto device = std::make_unique<SimulatedDevice>();
    device->setScript(script);
    // error is passed on to open. On failure the device is destroyed here when the unique_ptr goes
    // out of scope.
    if (!device->open(error))
        return nullptr;
    return device;
}
