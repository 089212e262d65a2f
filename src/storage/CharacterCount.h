#pragma once
// Text lengths as the database columns count them: in characters (code
// points), not in UTF-16 units. A character outside the basic plane (an
// emoji, many CJK characters) is one character but two QChars.

#include <QString>

namespace CharacterCount {

// The number of characters of the text.
qsizetype of(const QString &text);
// The first n characters of the text; never splits a surrogate pair.
QString left(const QString &text, qsizetype n);

} // namespace CharacterCount
