/*
 * Each command goes out as its own first byte followed by the shared second byte.
 */
#include "device/DeviceCommands.h"

#include "device/TCOM.h"

#include <cstdint>

namespace {

bool sendPair(TCOM &port, char first)
{
    // Both sends run even when the first fails; the result is true only when both succeeded.
    const bool a = port.Send(uint8_t(first));
    const bool b = port.Send(uint8_t(DeviceCommands::Second));
    return a && b;
}

} // namespace

bool DeviceCommands::sendStart(TCOM &port) { return sendPair(port, StartFirst); }
bool DeviceCommands::sendStop(TCOM &port) { return sendPair(port, StopFirst); }
