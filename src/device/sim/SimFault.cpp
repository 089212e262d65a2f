/*
 * Maps each SimFault to its name and back through one table, so name(), fromName() and names()
 * agree, and names() keeps the table's order.
 */
#include "device/sim/SimFault.h"

namespace {

struct Entry {
    SimFault fault;
    const char *name;
};

constexpr Entry Table[] = {
    {SimFault::Stray, "stray"},
    {SimFault::LostTick, "lost-tick"},
    {SimFault::Bounce, "bounce"},
    {SimFault::Unplugged, "unplugged"},
};

} // namespace

QString SimFaults::name(SimFault f)
{
    for (const Entry &e : Table)
        if (e.fault == f)
            return QString::fromLatin1(e.name);
    return QString();
}

bool SimFaults::fromName(const QString &name, SimFault *fault)
{
    for (const Entry &e : Table) {
        // Exact, case-sensitive match; *fault stays untouched when no name matches.
        if (name == QLatin1String(e.name)) {
            if (fault)
                *fault = e.fault;
            return true;
        }
    }
    return false;
}

QStringList SimFaults::names()
{
    QStringList out;
    for (const Entry &e : Table)
        out << QString::fromLatin1(e.name);
    return out;
}
