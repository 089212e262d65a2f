#pragma once
// The two host commands of the measuring device. Each byte goes out in its
// own single-byte Send; the device sends no acknowledgement.

class TCOM;

namespace DeviceCommands {

constexpr char StartFirst = 'S';
constexpr char StopFirst = 'Q';
constexpr char Second = '0';

// "S", "0": the device starts its timer and begins sending frames.
bool sendStart(TCOM &port);
// "Q", "0": the device stops sending.
bool sendStop(TCOM &port);

} // namespace DeviceCommands
