#pragma once
// Editing an athlete's group string (the concatenated group tokens in GRUPPE).

#include <QString>

namespace GroupStrings {

// The group string without the first occurrence of the group's token
// (unchanged when the athlete is not in the group).
QString withoutFirstToken(const QString &groupString, int groupId);

} // namespace GroupStrings
