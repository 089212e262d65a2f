#pragma once
// Stored measurements of every mode for the report tests, made from device
// record scripts, and a report input from them.

#include "Measurements.h"

#include "reports/ReportInputBuilder.h"
#include "settings/AppSettings.h"

#include <QLocale>

namespace ReportFixtures {

inline const QLocale German(QLocale::German, QLocale::Germany);

// A sideways measurement: over to mat 2 and back, two correct contacts.
inline RecordScript sideways()
{
    RecordScript s;
    s.press(1, 0.5).release(1, 1.0).press(2, 1.4).release(2, 1.6).press(1, 2.0).release(1, 2.3);
    return s;
}

// A counter-movement jump of 0.4 s flight.
inline RecordScript cmj()
{
    RecordScript s(true, true);
    s.release(1, 0.9).release(2, 1.0).press(1, 1.4);
    return s;
}

// n measurements of a mode, newest first (IDs n down to 1). Series jumps
// (modes 3, 6) have `jumps` support phases.
inline std::vector<StoredMeasurement> rows(int mode, int n, int jumps = 6)
{
    std::vector<StoredMeasurement> out;
    for (int i = n; i >= 1; --i) {
        RecordScript s;
        switch (mode) {
        case 1:
            s = steadyStepping(0.5, 60 + i);
            break;
        case 2:
            s = jumpSeries(2, 0.2 + 0.01 * i, 0.5);
            break;
        case 3:
        case 6:
            s = jumpSeries(jumps, 0.2, 0.4 + 0.01 * i);
            break;
        case 4:
            s = sideways();
            break;
        case 5:
            s = cmj();
            break;
        }
        StoredMeasurement m = stored(s, mode, i, 100);
        m.Datum = m.Datum.addSecs(-60 * (n - i));
        out.push_back(m);
    }
    return out;
}

inline ReportRequest request(int mode, std::vector<StoredMeasurement> stored)
{
    ReportRequest r;
    r.athlete.name = QStringLiteral("Müller");
    r.athlete.vorname = QStringLiteral("Anna");
    r.mode = mode;
    r.rows = std::move(stored);
    r.today = QDate(2024, 6, 7);
    return r;
}

inline ReportInput input(int mode, int n, int jumps = 6)
{
    static const AppSettings settings;
    return ReportInputBuilder(settings, German).build(request(mode, rows(mode, n, jumps)));
}

} // namespace ReportFixtures
