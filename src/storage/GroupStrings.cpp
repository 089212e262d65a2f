/*
 * Removes one group membership from an athlete's group string by text search.
 */
#include "storage/GroupStrings.h"

#include "storage/GroupToken.h"

namespace GroupStrings {

QString withoutFirstToken(const QString &groupString, int groupId)
{
    const QString token = GroupToken::token(groupId);
    QString result = groupString;
    // The leftmost match is removed: "G2&G5&G2&" with ID 2 gives "G5&G2&".
    const qsizetype at = result.indexOf(token);
    if (at >= 0)
        result.remove(at, token.size());
    return result;
}

} // namespace GroupStrings
