#include "storage/LocalTimeZone.h"

#include <QFileInfo>
#include <QtGlobal>
#include <ctime>

void LocalTimeZone::readOnce()
{
#if defined(__GLIBC__)
    // ":/etc/localtime" is the spelling Qt's zone lookup takes for "the
    // system's zone", so QTimeZone::systemTimeZone() stays what it was.
    static const char SystemZoneFile[] = "/etc/localtime";
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QLatin1String(SystemZoneFile)))
        return;
    qputenv("TZ", QByteArray(":") + SystemZoneFile);
    tzset();
#endif
}
