/*
 * Lists the serial devices the system reports, one SerialDevice each, with the adapter's
 * description.
 */
#include "device/SystemSerialPorts.h"

#include <QSerialPortInfo>

QList<SerialDevice> SystemSerialPorts::devices() const
{
    QList<SerialDevice> list;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
#ifdef Q_OS_WIN
        // On Windows a port is opened by its name such as COM3; elsewhere by its device path.
        list << SerialDevice{info.portName(), info.description()};
#else
        list << SerialDevice{info.systemLocation(), info.description()};
#endif
    }
    return list;
}
