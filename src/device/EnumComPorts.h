#pragma once
// The serial ports of the machine as the settings dialog offers them: one
// "COM<n>" per device present, sorted by n. On Windows the name is the
// system's own; elsewhere n comes from the [Ports] map, and a device seen for
// the first time gets the lowest free number there (under its
// /dev/serial/by-id link when it has one, so a re-plugged adapter keeps its
// number). Mapped devices the source does not report but that exist (a
// pseudo-terminal, a device entered by hand) are offered too.

#include "device/SerialPortSource.h"

#include <QList>
#include <QMap>
#include <QString>

struct ComPortEntry {
    QString name;        // "COM3"
    QString device;      // the device path behind it (the name itself on Windows)
    QString description; // the adapter's own description, may be empty

    // What the operator recognises: "COM3 – FT232R USB UART (/dev/ttyUSB0)".
    QString displayText() const;
};

// Fills list (replacing its contents); true when the map gained entries
// (the caller writes it back).
bool EnumComPorts(QList<ComPortEntry> &list, const SerialPortSource &source, QMap<int, QString> &ports,
                  const QString &byIdDir = QStringLiteral("/dev/serial/by-id"));

// The number formed by all decimal digits of a text ("COM10" -> 10); 0 without digits.
int numberOfDigits(const QString &text);
