#pragma once
// A fresh database in a temporary folder with the data module, the real
// measurement-list controller and an observer that records what the
// controller would show.

#include "acquisition/MeasurementState.h"
#include "settings/AppSettings.h"
#include "storage/DatabaseConnectionSettings.h"
#include "RecordingObserver.h"
#include "presentation/MeasurementListController.h"
#include "storage/TDataModule1.h"

#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>

// Gives this test process (and the processes it starts) an engine lock folder
// of its own, so a stuck engine of another program cannot block the tests.
// Call once in main() before any connection.
void useOwnEngineLockFolder();

class AthleteTestFixture {
public:
    AthleteTestFixture();
    bool valid() const { return m_valid; }
    QString error() const { return m_error; }

    const DatabaseConnectionSettings &connection() const { return m_connection; }

    // Seeding, before start(): rows written straight into the tables.
    int addGroup(const QString &name);
    long long addAthlete(const QString &name, const QString &vorname, const QString &gruppe = QString());
    long long addMeasurement(long long athleteId, int nummer, const QString &bem = QString());

    // Opens the queries as at start-up; with the controller, its row hooks are
    // installed first and the first athlete's measurements of the mode are loaded.
    void start(bool withController = true);

    // Reads from the tables, not from the cursors.
    QString athleteField(long long id, const QString &column) const;
    QVariant athleteValue(long long id, const QString &column) const;
    QString noteOf(long long unitId) const;
    int unitCount(long long athleteId) const;
    int rowCount(const QString &table) const;
    // Names of Query1's rows in their order.
    QStringList listedNames() const;
    QString currentName() const;

    AppSettings settings;
    MeasurementState state;
    RecordingObserver observer;
    std::unique_ptr<TDataModule1> data;
    std::unique_ptr<MeasurementListController> lists;

private:
    QVariant scalar(const QString &sql, const QVariantList &values) const;
    QTemporaryDir m_dir;
    DatabaseConnectionSettings m_connection;
    bool m_valid = false;
    QString m_error;
};
