#pragma once
// The timing log of the evaluation: plain text lines with real elapsed
// milliseconds, written by the Wirbelo list walk and by every evaluation,
// read by the raw data viewer. The list walk empties it when it starts.

#include <QElapsedTimer>
#include <QStringList>

class Zeitprotokoll {
public:
    // A log that never grows past this many lines: the list builders of the
    // jump modes append without ever emptying it, so the oldest lines go.
    static constexpr int MaxLines = 50000;

    void Clear();
    void Add(const QString &line);
    const QStringList &lines() const { return m_lines; }

    // The Wirbelo list walk: "Start" on an emptied log, then per row the
    // database time and "Datensatz:" line, at the end the sum since listStarted().
    void listStarted();
    void databaseTime(qint64 milliseconds);
    void datensatz(int rowCount, qint64 milliseconds, int lastRecordIndex);
    void listFinished();

    // One step of an evaluation: name (e.g. "MergeData:") + milliseconds.
    void evaluationStep(const QString &name, qint64 milliseconds);

private:
    QStringList m_lines;
    QElapsedTimer m_sum;
};
