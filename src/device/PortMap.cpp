/*
 * Keeps port numbers and device paths in a settings map owned by the caller, plus in-memory lines
 * by number. Lookups compare devices by the file they resolve to, so a by-id link and its target
 * match. Adding picks the lowest unused number, and discovery names each device by its by-id link
 * when one points at it.
 */
#include "device/PortMap.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace {

constexpr int MaxPortNumber = 255; // the port number is stored in a byte

// Two names of the same device resolve to the same file.
QString resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // A path that does not exist has no canonical form, so the lexically cleaned path is compared
    // instead.
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

PortMap::PortMap(QMap<int, QString> *ports) : FPorts(ports) {}

QString PortMap::windowsName(int comNo)
{
    return comNo >= 1 ? QStringLiteral("COM%1").arg(comNo) : QString();
}

void PortMap::attachLine(int comNo, InProcessLine *line)
{
    FLines.insert(comNo, line);
}

QString PortMap::deviceFor(int comNo) const
{
#ifdef Q_OS_WIN
    return windowsName(comNo);
#else
    // Numbers below 1 and a missing map give no device; spaces around a configured path are
    // ignored.
    if (comNo < 1 || !FPorts)
        return QString();
    return FPorts->value(comNo).trimmed();
#endif
}

int PortMap::numberFor(const QString &device) const
{
    if (!FPorts || device.isEmpty())
        return 0;
    const QString wanted = resolved(device);
    for (auto it = FPorts->cbegin(); it != FPorts->cend(); ++it) {
        // Empty entries are skipped; when two entries resolve to the same file, the lowest number
        // wins, since the map iterates in key order.
        if (!it.value().trimmed().isEmpty() && resolved(it.value().trimmed()) == wanted)
            return it.key();
    }
    return 0;
}

int PortMap::add(const QString &device)
{
    if (!FPorts || device.isEmpty())
        return 0;
    if (const int existing = numberFor(device))
        return existing;
    // With 1, 2 and 4 taken, the device gets 3.
    for (int n = 1; n <= MaxPortNumber; ++n) {
        if (!FPorts->contains(n)) {
            FPorts->insert(n, device);
            return n;
        }
    }
    return 0;
}

bool PortMap::addDevices(const QStringList &devices)
{
    bool changed = false;
    for (const QString &d : devices) {
        const int before = numberFor(d);
        if (before == 0 && add(d) != 0)
            changed = true;
    }
    return changed;
}

bool PortMap::discover()
{
#ifdef Q_OS_WIN
    return false; // COM<n> needs no map
#else
    QStringList devices;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports)
        devices << preferredPath(info.systemLocation());
    return addDevices(devices);
#endif
}

QString PortMap::preferredPath(const QString &systemLocation, const QString &byIdDir)
{
    const QString target = resolved(systemLocation);
    const QDir dir(byIdDir);
    const QFileInfoList links = dir.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot,
                                                  QDir::Name);
    for (const QFileInfo &link : links) {
        if (link.isSymLink() && resolved(link.absoluteFilePath()) == target)
            return link.absoluteFilePath();
    }
    return systemLocation;
}
