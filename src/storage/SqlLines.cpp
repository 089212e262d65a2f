/*
 * Holds a cursor's statement lines; every change, even clearing an empty list, calls the change
 * callback.
 */
#include "storage/SqlLines.h"

void SqlLines::Clear()
{
    m_lines.clear();
    changed();
}

void SqlLines::Add(const QString &line)
{
    m_lines.append(line);
    changed();
}

void SqlLines::setLines(const QStringList &lines)
{
    m_lines = lines;
    changed();
}

void SqlLines::changed()
{
    // With no callback set, a change only updates the lines.
    if (m_onChange)
        m_onChange();
}
