#pragma once
// Port numbers to device names. On Windows a number n is the port "COM<n>".
// Elsewhere the [Ports] section of the settings maps numbers to device paths
// (a /dev/serial/by-id link, /dev/ttyUSB0, a pseudo-terminal); a number
// without an entry names no port. Serial devices found on the system that
// have no entry yet get the lowest free number.

#include <QMap>
#include <QString>
#include <QStringList>

class InProcessLine;

class PortMap {
public:
    // ports is the settings' [Ports] map; it must outlive this object.
    explicit PortMap(QMap<int, QString> *ports);

    // The device to open for a port number; empty when there is none.
    QString deviceFor(int comNo) const;
    static QString windowsName(int comNo);

    // A line inside the program (the simulated device) under a port number;
    // it takes precedence over any device of that number and must outlive
    // the ports opened on it.
    void attachLine(int comNo, InProcessLine *line);
    InProcessLine *lineFor(int comNo) const { return FLines.value(comNo); }

    // The number mapped to a device (compared by the file they resolve to); 0 if none.
    int numberFor(const QString &device) const;

    // Adds a device under the lowest free number unless it is mapped already.
    // Returns its number (0 when every number 1..255 is taken).
    int add(const QString &device);

    // Adds the given devices; true when the map changed (the caller saves it).
    bool addDevices(const QStringList &devices);

    // Adds the serial devices present on the system; true when the map changed.
    bool discover();

    // A stable name for a device: its link in byIdDir when there is one.
    static QString preferredPath(const QString &systemLocation,
                                 const QString &byIdDir = QStringLiteral("/dev/serial/by-id"));

private:
    QMap<int, QString> *FPorts;
    QMap<int, InProcessLine *> FLines;
};
