#pragma once
// The host side for a quick look at the device: opens a port through TCOM,
// sends the start command and prints every received record once per 100 ms
// polling pass, like a console view of the measurement.

#include "device/FrameReader.h"
#include "device/PortMap.h"
#include "device/TCOM.h"

#include <QMap>
#include <QObject>
#include <QTimer>
#include <cstdio>

class DeviceConsole : public QObject {
    Q_OBJECT
public:
    DeviceConsole(const QString &device, FILE *out, QObject *parent = nullptr);

    // Opens the port and sends "S0"; false with *error on failure.
    bool start(QString *error);
    // Sends "Q0" and closes the port.
    void stop();

private:
    void poll();
    void print(const _Timer &r, bool tick);

    QMap<int, QString> FPorts;
    PortMap FMap;
    TCOM FPort;
    FrameReader FReader;
    QTimer FTimer;
    FILE *FOut;
};
