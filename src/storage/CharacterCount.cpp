#include "storage/CharacterCount.h"

namespace CharacterCount {

namespace {
// Whether the units at i and i + 1 form one character.
bool pairAt(const QString &text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
}
} // namespace

qsizetype of(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i += pairAt(text, i) ? 2 : 1)
        ++count;
    return count;
}

QString left(const QString &text, qsizetype n)
{
    qsizetype i = 0;
    for (qsizetype count = 0; i < text.size() && count < n; ++count)
        i += pairAt(text, i) ? 2 : 1;
    return text.left(i);
}

} // namespace CharacterCount
