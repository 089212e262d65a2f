/*
 * Adds athletes and measurements to the fixture's database, and parses CSV text back into records.
 * Measurements take the application's saving path: MeasurementSaver packs the raw timer records
 * into the stored bytes and inserts one row. readCsv is a small character-by-character state
 * machine and does not touch the database.
 */
#include "ExportFixture.h"

#include "acquisition/MeasurementState.h"
#include "storage/MeasurementSaver.h"

#include <QFileInfo>

long long ExportFixture::athlete(const QString &name, const QString &vorname, const QDate &geb, const QString &gruppe)
{
    const long long id = addAthlete(name, vorname, gruppe);
    // The date of birth is set by a separate update after the insert. An invalid date leaves the
    // athlete without one.
    if (geb.isValid()) {
        data->TestQuery.SQL.setLines({QStringLiteral("update sportler set GEB = '%1' where ID = %2")
                                          .arg(geb.toString(Qt::ISODate))
                                          .arg(id)});
        data->TestQuery.ExecSQL();
    }
    return id;
}

long long ExportFixture::measurement(long long athleteId, int nummer, const std::vector<_Timer> &records, int minute,
                                     const QString &bem)
{
    MeasurementState s;
    s.RawRecords = records;
    PendingMeasurement m;
    m.refId = athleteId;
    m.nummer = nummer;
    // Every measurement falls on the same day, so the minute alone orders them. It must lie in 0
    // to 59 for the QTime to be valid.
    m.datum = QDateTime(QDate(2024, 4, 1), QTime(9, minute));
    m.reserve1 = 80;
    m.bem = bem;
    m.datenfeld = MeasurementSaver::recordBytes(s);
    return MeasurementSaver::insertRow(*data, m);
}

QString ExportFixture::dataDirectory() const
{
    return QFileInfo(connection().location).absolutePath();
}

QList<QStringList> readCsv(const QString &text)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            fields.append(field);
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            fields.append(field);
            records.append(fields);
            fields.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}
