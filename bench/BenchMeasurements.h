#pragma once
// Stored measurements for the benchmarks that read an athlete's list: mode-1
// blobs and the rows that hold them.

#include "RecordScript.h"
#include "acquisition/MeasurementState.h"
#include "storage/MeasurementSaver.h"
#include "storage/TDataModule1.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace BenchMeasurements {

// A Wirbelo measurement of 3 s countdown and 5 s exercise, about 7 contacts a second.
inline QByteArray wirbeloBlob(int variant)
{
    MeasurementState s;
    bool left = true;
    uint16_t tot = 1;
    const double step = 1.0 / (6.5 + (variant % 7) * 0.1);
    for (double t = 0.4; t < 8.0; t += step) {
        const uint8_t channel = left ? 1 : 2;
        s.RawRecords.push_back(RecordScript::make(RecordScript::ticksOf(t), channel,
                                                  uint8_t((left ? 0 : 1) | (left ? 2 : 0)), tot++));
        s.RawRecords.push_back(RecordScript::make(RecordScript::ticksOf(t + 0.07), channel, 3, tot++));
        left = !left;
    }
    return MeasurementSaver::recordBytes(s);
}

// Athletes 1, 2, ... named "Bench" with the given first names, each with
// perAthlete mode-1 measurements ten minutes apart. A failed insert ends the
// program: the benchmark would otherwise time empty lists.
inline void store(TDataModule1 &data, const QStringList &firstNames, int perAthlete)
{
    QSqlQuery q(data.database());
    const auto check = [&q](bool ok) {
        if (!ok)
            qFatal("benchmark: cannot fill the database: %s", qPrintable(q.lastError().text()));
    };
    for (int a = 0; a < firstNames.size(); ++a) {
        check(q.prepare(QStringLiteral("insert into sportler (ID, NAME, VORNAME) values (?, 'Bench', ?)")));
        q.addBindValue(a + 1);
        q.addBindValue(firstNames[a]);
        check(q.exec());
    }
    check(q.prepare(data.UpdateSQL2.insertSql.join(QLatin1Char('\n'))));
    const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
    for (int i = 1; i <= int(firstNames.size()) * perAthlete; ++i) {
        q.bindValue(QStringLiteral(":ID"), i);
        q.bindValue(QStringLiteral(":REF_ID"), 1 + (i - 1) / perAthlete);
        q.bindValue(QStringLiteral(":NUMMER"), 1);
        q.bindValue(QStringLiteral(":DATUM"), start.addSecs(i * 600));
        q.bindValue(QStringLiteral(":BEM"), QStringLiteral("Messung %1").arg(i));
        q.bindValue(QStringLiteral(":DATENFELD"), wirbeloBlob(i));
        q.bindValue(QStringLiteral(":RESERVE1"), 80);
        q.bindValue(QStringLiteral(":COUNTDOWN"), 3);
        q.bindValue(QStringLiteral(":HOPPINGOPT"), QVariant());
        check(q.exec());
    }
    data.CommitRetaining();
}

} // namespace BenchMeasurements
