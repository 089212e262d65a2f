/*
 * Builds a group's token text and tests a group string for it by substring search.
 */
#include "storage/GroupToken.h"

namespace GroupToken {

QString token(int groupId)
{
    return QStringLiteral("G%1&").arg(groupId);
}

bool contains(const QString &groupString, int groupId)
{
    return !groupString.isEmpty() && groupString.contains(token(groupId));
}

} // namespace GroupToken
