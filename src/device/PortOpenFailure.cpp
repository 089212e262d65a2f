/*
 * Turns a failed port open into text for the operator: the port name, the device behind it, the
 * cause in words and, outside Windows, a hint when the device file's group is not one of the
 * process's groups. reason maps the common error codes to fixed sentences and leaves the others to
 * the system's message; groupHint names the command that adds the user to that group.
 */
#include "device/PortOpenFailure.h"

#include "device/PortMap.h"

#include <QCoreApplication>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace {

#ifndef Q_OS_WIN
bool processInGroup(gid_t gid)
{
    // The effective and real group are checked first; the supplementary groups come from
    // getgroups, asked once for the count and once for the list.
    if (getegid() == gid || getgid() == gid)
        return true;
    const int count = getgroups(0, nullptr);
    // A failing or empty query counts as not in the group.
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int n = getgroups(count, groups.data());
    for (int i = 0; i < n; ++i) {
        if (groups[static_cast<size_t>(i)] == gid)
            return true;
    }
    return false;
}
#endif

} // namespace

PortOpenFailure::PortOpenFailure(int comNo, QString device, uint32_t error)
    : m_comNo(comNo), m_device(std::move(device)), m_error(error)
{
}

QString PortOpenFailure::reason(uint32_t error)
{
#ifdef Q_OS_WIN
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return tr("Das Gerät ist nicht vorhanden (nicht angeschlossen?).");
    case ERROR_ACCESS_DENIED: return tr("Keine Berechtigung, das Gerät zu öffnen.");
    case ERROR_SHARING_VIOLATION: return tr("Das Gerät ist belegt (von einem anderen Programm geöffnet?).");
    default: break;
    }
#else
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return tr("Das Gerät ist nicht vorhanden (nicht angeschlossen?).");
    case EACCES:
    case EPERM: return tr("Keine Berechtigung, das Gerät zu öffnen.");
    case EBUSY: return tr("Das Gerät ist belegt (von einem anderen Programm geöffnet?).");
    default: break;
    }
#endif
    return qt_error_string(int(error));
}

QString PortOpenFailure::groupHint(const QString &device, uint32_t error)
{
#ifdef Q_OS_WIN
    Q_UNUSED(device);
    Q_UNUSED(error);
    return QString();
#else
    // Only a permission error on a mapped device can be a group problem; every other case gives no
    // hint.
    if ((error != EACCES && error != EPERM) || device.isEmpty())
        return QString();
    struct stat info {};
    // No hint when the device file cannot be examined or the process already has its group.
    if (stat(QFile::encodeName(device).constData(), &info) != 0 || processInGroup(info.st_gid))
        return QString();
    const group *g = getgrgid(info.st_gid);
    if (!g)
        return QString();
    const QString groupName = QString::fromLocal8Bit(g->gr_name);
    const passwd *user = getpwuid(geteuid());
    // Without a user entry the command shows $USER instead of a name.
    const QString userName = user ? QString::fromLocal8Bit(user->pw_name) : QStringLiteral("$USER");
    return tr("Ihr Benutzerkonto gehört nicht zur Gruppe „%1“, die serielle Geräte öffnen darf. "
              "Abhilfe: „sudo usermod -aG %1 %2“ ausführen, danach ab- und wieder anmelden.")
        .arg(groupName, userName);
#endif
}

QString PortOpenFailure::details() const
{
    QStringList lines;
    lines << tr("Anschluss: %1").arg(PortMap::windowsName(m_comNo));
    lines << tr("Gerät: %1").arg(m_device.isEmpty() ? tr("nicht zugeordnet") : m_device);
    // An unmapped port has no system error worth reporting, so a fixed cause takes the place of
    // reason().
    if (m_device.isEmpty())
        lines << tr("Ursache: Diesem Anschluss ist kein Gerät zugeordnet.");
    else
        lines << tr("Ursache: %1").arg(reason(m_error));
    const QString hint = groupHint(m_device, m_error);
    if (!hint.isEmpty())
        lines << QString() << hint;
    return lines.join(QLatin1Char('\n'));
}
