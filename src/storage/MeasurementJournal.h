#pragma once
// The journal of the running measurement, so that a crash or a power loss
// costs at most the last second of it. It lives in "Recovery/" in the data
// directory as "running-<start time>.wrun", readable by the owner only:
//
//   line 1      {"format": ..., "REF_ID", "mode", "started", "COUNTDOWN"}
//   each write  {"records": <new raw records, base64>, "at", "NUMMER",
//                "RESERVE1", "BEM", "COUNTDOWN", "HOPPINGOPT", "store"}
//
// Writes only append (the cost does not grow with the run) and are synced
// to the disk. A line cut short by the crash is ignored. The row stored from
// a journal is the row a stop at its last write would have stored.
//
// While a program writes a journal it holds a lock on it, so a second
// program on the same data directory never offers a running measurement.

#include "storage/PendingMeasurement.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TDataModule1;

struct JournalContents {
    QDateTime started;
    QDateTime lastWritten;   // time of the last complete write
    bool store = false;      // a stop at the last write would have stored a row
    PendingMeasurement row;  // that row (DATUM = time of the last write)
};

class MeasurementJournal {
public:
    explicit MeasurementJournal(const QString &recoveryFolder);
    ~MeasurementJournal();
    MeasurementJournal(const MeasurementJournal &) = delete;
    MeasurementJournal &operator=(const MeasurementJournal &) = delete;

    // Starts the journal of a new measurement. Throws std::runtime_error
    // when the file cannot be created.
    void begin(long long athleteId, int mode, const QDateTime &started, int countdown);
    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return m_path; }

    // Appends the records that came since the last write and the row a stop
    // now would store (its DATENFELD is ignored; the journal keeps the
    // records itself). Throws std::runtime_error when the write fails.
    void write(const QByteArray &newRecords, const PendingMeasurement &rowNow, bool wouldStore);

    // The measurement ended in order: the file is removed.
    void remove();
    // The measurement ended but is kept nowhere else: the file stays and is
    // offered at the next start.
    void close();

    // Journals left by a program that ended abnormally (none that a running
    // program still writes), oldest first.
    static QStringList pending(const QString &recoveryFolder);
    // Throws std::runtime_error for a missing file or a damaged first line.
    static JournalContents read(const QString &path);
    // Stores the journal's row as a new units row, commits, removes the file;
    // returns the new ID. Throws DatabaseError or std::runtime_error.
    static long long store(const QString &path, TDataModule1 &data);

private:
    void appendLine(const QByteArray &line);

    QString m_folder;
    QString m_path;
    int m_fd = -1;
};
