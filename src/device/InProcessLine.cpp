/*
 * Each side writes into one queue and takes the other one whole; the host side is gated by the
 * open flag, and after hangUp the writes of both sides fail.
 */
#include "device/InProcessLine.h"

InProcessLine::InProcessLine(QObject *parent) : QObject(parent) {}

bool InProcessLine::openHost()
{
    if (FHostOpen || FHungUp)
        return false;
    FHostOpen = true;
    return true;
}

void InProcessLine::closeHost()
{
    FHostOpen = false;
}

bool InProcessLine::hostWrite(const char *data, qsizetype len)
{
    if (!FHostOpen || FHungUp)
        return false;
    FToDevice.append(data, len);
    emit hostWrote();
    return true;
}

QByteArray InProcessLine::hostTakeAll()
{
    QByteArray out;
    // Swapping hands over the bytes and empties the queue in one step.
    out.swap(FToHost);
    return out;
}

qint64 InProcessLine::deviceWrite(const QByteArray &bytes)
{
    if (FHungUp)
        return -1;
    // A full queue gives no room and nothing is appended; with 4000 bytes queued, 200 offered
    // bytes give 96 taken.
    const qsizetype room = ReceiveQueueSize - FToHost.size();
    const qsizetype n = qMin(room, bytes.size());
    if (n > 0)
        FToHost.append(bytes.constData(), n);
    return qMax<qsizetype>(n, 0);
}

QByteArray InProcessLine::deviceTakeAll()
{
    QByteArray out;
    out.swap(FToDevice);
    return out;
}

void InProcessLine::hangUp()
{
    FHungUp = true;
    FToHost.clear();
    FToDevice.clear();
}
