#pragma once
// Athlete groups as text: a group's token is "G<ID>&"; an athlete's group
// string is the concatenation of its tokens. Starting with "G" and ending with
// "&" keeps one token from matching inside another (G1& is not in G11&).

#include <QString>
#include <QStringList>

namespace GroupToken {

QString token(int groupId);
bool contains(const QString &groupString, int groupId);

} // namespace GroupToken
