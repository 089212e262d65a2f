#pragma once
// Test fixture: a pseudo-terminal whose master the test holds (playing the
// device) and a TCOM that opens its slave through the port map as number 1.

#include "device/PortMap.h"
#include "device/TCOM.h"
#include "device/sim/PseudoTerminal.h"

#include <QMap>
#include <QTest>

struct PtyPort {
    static constexpr int Number = 1;
    PseudoTerminal pty;
    QMap<int, QString> ports;
    PortMap map{&ports};
    TCOM port{&map};

    // Opens the pair and the port; false (with a test failure) when not possible.
    bool open()
    {
        QString error;
        if (!pty.open(&error)) {
            qWarning("pseudo-terminal: %s", qPrintable(error));
            return false;
        }
        ports.insert(Number, pty.slavePath());
        return port.Open(Number, RTS_DISABLED, DTR_DISABLED);
    }

    // Device side writes; waits until the port has all of it queued
    // (a pseudo-terminal passes bytes on with a small delay).
    bool deviceSends(const QByteArray &bytes)
    {
        const uint32_t before = port.InBufUsed();
        if (pty.write(bytes) != bytes.size())
            return false;
        return QTest::qWaitFor([&] { return port.InBufUsed() == before + uint32_t(bytes.size()); }, 5000);
    }
};
