#include "evaluation/Zeitprotokoll.h"

void Zeitprotokoll::Clear()
{
    m_lines.clear();
}

void Zeitprotokoll::Add(const QString &line)
{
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
    Add(QStringLiteral("Datensatz:%1-->%2-->%3").arg(rowCount).arg(milliseconds).arg(lastRecordIndex));
    Add(QStringLiteral("********************************"));
}

void Zeitprotokoll::listFinished()
{
    Add(QStringLiteral("Auswertung Ende"));
    Add(QStringLiteral("Summe:") + QString::number(m_sum.isValid() ? m_sum.elapsed() : 0));
}

void Zeitprotokoll::evaluationStep(const QString &name, qint64 milliseconds)
{
    Add(name + QString::number(milliseconds));
}
