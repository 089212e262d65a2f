#pragma once
// Where the serial devices present on the machine come from. The program asks
// the system (SystemSerialPorts); tests hand in a list of their own.

#include <QList>
#include <QString>

struct SerialDevice {
    QString location;    // device path ("/dev/ttyUSB0") or, on Windows, "COM3"
    QString description; // what the adapter calls itself, may be empty
};

class SerialPortSource {
public:
    virtual ~SerialPortSource() = default;
    virtual QList<SerialDevice> devices() const = 0;
};
