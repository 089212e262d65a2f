/*
 * Builds the operator's port list from a serial-port source. On Windows each device appears under
 * its own location, one entry per number; elsewhere each device is numbered through PortMap and
 * added to the map when new, and mapped paths that exist but were not reported follow. Finally the
 * list is ordered by the digits of each name.
 */
#include "device/EnumComPorts.h"

#include "device/PortMap.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

QString ComPortEntry::displayText() const
{
    QString text = name;
    if (!description.isEmpty())
        text += QStringLiteral(" – ") + description;
    if (!device.isEmpty() && device != name)
        text += QStringLiteral(" (") + device + QLatin1Char(')');
    return text;
}

int numberOfDigits(const QString &text)
{
    long long n = 0;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            n = std::min<long long>(n * 10 + (c.unicode() - '0'), 1'000'000'000);
    }
    return int(n);
}

bool EnumComPorts(QList<ComPortEntry> &list, const SerialPortSource &source, QMap<int, QString> &ports,
                  const QString &byIdDir)
{
    list.clear();
    bool changed = false;
    QSet<int> listed;
    PortMap map(&ports);
    for (const SerialDevice &d : source.devices()) {
#ifdef Q_OS_WIN
        Q_UNUSED(map);
        Q_UNUSED(byIdDir);
        const int number = numberOfDigits(d.location);
        if (!listed.contains(number)) {
            listed.insert(number);
            list << ComPortEntry{d.location, d.location, d.description};
        }
#else
        const QString path = PortMap::preferredPath(d.location, byIdDir);
        int number = map.numberFor(path);
        if (number == 0) {
            number = map.add(path);
            // add returns 0 when all numbers 1..255 are taken; such a device stays off the list
            // and does not count as a change.
            changed = changed || number != 0;
        }
        if (number != 0 && !listed.contains(number)) {
            listed.insert(number);
            list << ComPortEntry{PortMap::windowsName(number), ports.value(number), d.description};
        }
#endif
    }
#ifndef Q_OS_WIN
    for (auto it = ports.cbegin(); it != ports.cend(); ++it) {
        if (!listed.contains(it.key()) && QFileInfo::exists(it.value().trimmed())) {
            listed.insert(it.key());
            list << ComPortEntry{PortMap::windowsName(it.key()), it.value().trimmed(), QString()};
        }
    }
#endif
    // Stable, so entries with equal numbers keep the order in which they were found.
    std::stable_sort(list.begin(), list.end(), [](const ComPortEntry &a, const ComPortEntry &b) {
        return numberOfDigits(a.name) < numberOfDigits(b.name);
    });
    return changed;
}
