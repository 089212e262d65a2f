#pragma once
// Faults the simulated device can show; several may combine.

#include <QString>
#include <QStringList>

enum class SimFault {
    Stray,     // "stray": stray bytes (never a frame marker) between some frames
    LostTick,  // "lost-tick": the tick of the second second is not sent
    Bounce,    // "bounce": a short release and re-press within 10 ms after some presses
    Unplugged, // "unplugged": the device goes away a while after the start command
};

namespace SimFaults {

QString name(SimFault f);
// false for an unknown name
bool fromName(const QString &name, SimFault *fault);
QStringList names();

} // namespace SimFaults
