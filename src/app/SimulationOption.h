#pragma once
// "--simulate[=ATHLETE]": the device port becomes a simulated device in the
// program itself. ATHLETE is a mode number 1 to 6 (its built-in athlete) or
// the path of a script file; without it the athlete of the selected mode runs
// (main() switches the script when the operator switches the mode).

#include "device/sim/AthleteScript.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class SimulatedDevice;
class QObject;

struct SimulationOption {
    bool enabled = false;
    QString athlete; // empty: the stored mode's athlete

    static SimulationOption fromArguments(const QStringList &arguments);

    // Opens the simulated device with the chosen athlete; nullptr and a
    // message when the script cannot be read or the device cannot open.
    std::unique_ptr<SimulatedDevice> openDevice(int storedMode, bool einzelMessung, QString *error) const;

    // The athlete that follows the selected mode. With "Einzelmessung" off a
    // jump measurement ends by quiet time only, so the NTG athlete jumps a
    // series and both NTG tests can be tried without restarting.
    static AthleteScript athleteForMode(int mode, bool einzelMessung);
};
