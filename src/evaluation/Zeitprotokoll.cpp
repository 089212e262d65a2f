/*
 * Keeps the timing log as a bounded list of text lines. listStarted empties it, adds "Start" and
 * starts m_sum; listFinished reports the time elapsed since then. The other writers only append.
 */
#include "evaluation/Zeitprotokoll.h"

#include <algorithm>
#include <cstdio>

void Zeitprotokoll::Clear()
{
    m_lines.clear();
}

void Zeitprotokoll::Add(const QString &line)
{
    // At MaxLines the oldest line goes first, so the log stays at 50000 lines.
    if (m_lines.size() >= MaxLines)
        m_lines.removeFirst();
    m_lines.append(line);
}

void Zeitprotokoll::listStarted()
{
    Clear();
    Add(QStringLiteral("Start"));
    m_sum.start();
}

void Zeitprotokoll::databaseTime(qint64 milliseconds)
{
    Add(QStringLiteral("DataBaseTime:") + QString::number(milliseconds));
}

void Zeitprotokoll::datensatz(int rowCount, qint64 milliseconds, int lastRecordIndex)
{
    // Built in a buffer: a list walk writes one per row.
    char line[96];
    const int n = std::snprintf(line, sizeof line, "Datensatz:%d-->%lld-->%d", rowCount,
                                static_cast<long long>(milliseconds), lastRecordIndex);
    // snprintf answers the untruncated length, or a negative value on error; the clamp keeps the
    // length within the buffer, without its terminator.
    Add(QString::fromLatin1(line, std::clamp(n, 0, int(sizeof line) - 1)));
    Add(QStringLiteral("********************************"));
}

void Zeitprotokoll::listFinished()
{
    Add(QStringLiteral("Auswertung Ende"));
    // m_sum is invalid until listStarted() has run; the sum is then 0.
    Add(QStringLiteral("Summe:") + QString::number(m_sum.isValid() ? m_sum.elapsed() : 0));
}

void Zeitprotokoll::evaluationStep(const QString &name, qint64 milliseconds)
{
    Add(name + QString::number(milliseconds));
}
