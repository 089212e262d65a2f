#pragma once
// The serial devices the system reports (QSerialPortInfo).

#include "device/SerialPortSource.h"

class SystemSerialPorts final : public SerialPortSource {
public:
    QList<SerialDevice> devices() const override;
};
