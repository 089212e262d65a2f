#pragma once
// Measurements whose row could not be stored are kept as files in the data
// directory ("Recovery/unsaved-<time>.wrec", JSON), so they are not lost. At
// the next start the program lists them and lets the operator store or
// discard each one.

#include "storage/PendingMeasurement.h"

#include <QString>
#include <QStringList>

class TDataModule1;

class RecoveryStore {
public:
    explicit RecoveryStore(const QString &dataDirectory);

    QString folder() const;

    // Writes the measurement to a new file and returns its path. Throws
    // std::runtime_error when the file cannot be written.
    QString keep(const PendingMeasurement &measurement) const;

    // Pending files, oldest first.
    QStringList pending() const;
    // Reads one file; throws std::runtime_error for a missing or damaged file.
    static PendingMeasurement read(const QString &path);

    // Stores the measurement of one file as a new units row (new ID), commits,
    // and then removes the file. Returns the new row's ID. Throws DatabaseError
    // (database) or std::runtime_error (unreadable file); the file then stays.
    long long store(const QString &path, TDataModule1 &data) const;
    // Removes one file without storing it.
    bool discard(const QString &path) const;

    static QByteArray toJson(const PendingMeasurement &m);
    static PendingMeasurement fromJson(const QByteArray &json); // throws std::runtime_error

private:
    QString m_dataDirectory;
};
