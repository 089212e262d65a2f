#pragma once
// A serial line inside the program: two byte queues between a host port
// (TCOM) and a simulated device, for systems without pseudo-terminals.
// It behaves like a driver's line as far as the host can tell: one host at a
// time, a receive queue of limited size that the device cannot overfill,
// bytes arrive only when the device writes them, and a device that goes away
// (hangUp) leaves the host a dead line until it closes.
//
// Both sides run on one thread; the device learns of host writes through the
// hostWrote signal (connect it queued, as a real device answers later).

#include <QByteArray>
#include <QObject>

class InProcessLine : public QObject {
    Q_OBJECT
public:
    // The driver's receive queue size (what TCOM asks for when it opens).
    static constexpr qsizetype ReceiveQueueSize = 4096;

    explicit InProcessLine(QObject *parent = nullptr);

    // Host side.
    // false when another host holds the line or the device has gone away.
    bool openHost();
    void closeHost();
    bool isHostOpen() const { return FHostOpen; }
    bool isHungUp() const { return FHungUp; }
    // Bytes towards the device; false on a dead line.
    bool hostWrite(const char *data, qsizetype len);
    // Takes everything the device has sent so far.
    QByteArray hostTakeAll();
    qsizetype hostQueued() const { return FToHost.size(); }
    // Bytes written by the host that the device has not read yet.
    qsizetype hostPendingOut() const { return FToDevice.size(); }
    void clearToHost() { FToHost.clear(); }
    void clearToDevice() { FToDevice.clear(); }

    // Device side.
    // Queues bytes for the host without waiting; returns how many fitted
    // (the rest waits with the device), -1 after hangUp.
    qint64 deviceWrite(const QByteArray &bytes);
    // Everything the host has written so far.
    QByteArray deviceTakeAll();
    // The device goes away (unplugged): both queues are lost.
    void hangUp();

signals:
    void hostWrote();

private:
    QByteArray FToHost;
    QByteArray FToDevice;
    bool FHostOpen = false;
    bool FHungUp = false;
};
