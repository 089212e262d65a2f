#pragma once
// Generated measurements for the evaluation tests.

#include "RecordScript.h"

#include "evaluation/StoredMeasurement.h"

// Stepping at a steady rhythm: contacts every 0.125 s from `first`,
// alternating channel 1 and 2 (or channel 1 only), each 0.0625 s long.
// All these times are exact in binary, so every window frequency is exact.
inline RecordScript steadyStepping(double first, int contacts, bool bothFeet = true)
{
    RecordScript s;
    for (int i = 0; i < contacts; ++i) {
        const int ch = bothFeet ? 1 + i % 2 : 1;
        const double t = first + 0.125 * i * (bothFeet ? 1 : 2);
        s.press(ch, t).release(ch, t + 0.0625);
    }
    return s;
}

// Jumps on both feet from standing: take-off at `start`, then `jumps`
// support phases of `support` s separated by flights of `flight` s.
inline RecordScript jumpSeries(int supports, double support, double flight, double start = 1.0)
{
    RecordScript s(true, true);
    s.tot(1).release(1, start).release(2, start);
    double t = start + flight;
    for (int i = 0; i < supports; ++i) {
        s.tot(uint16_t(10 + i)).press(1, t).press(2, t);
        s.release(1, t + support).release(2, t + support);
        t += support + flight;
    }
    return s;
}

inline StoredMeasurement stored(const RecordScript &s, int nummer, long long id, int reserve1 = 80,
                                std::optional<int> countdown = std::nullopt)
{
    StoredMeasurement m;
    m.ID = id;
    m.REF_ID = 1;
    m.Nummer = nummer;
    m.Datum = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    m.Bem = QStringLiteral("Notiz %1").arg(id);
    m.Datenfeld = s.blob();
    m.Reserve1 = reserve1;
    m.Countdown = countdown;
    return m;
}
