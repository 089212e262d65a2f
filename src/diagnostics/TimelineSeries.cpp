#include "diagnostics/TimelineSeries.h"

#include "diagnostics/RawDataLists.h"

namespace {

struct Levels {
    double low;
    double high;
};

// One step per record of the given kind: to the high level when its bit is
// set (channel free), to the low level when it is clear.
void addSteps(const std::vector<_Timer> &records, uint8_t kind, uint8_t bit, Levels levels, QList<QPointF> &out)
{
    for (const _Timer &r : records) {
        if (r.Int_ != kind)
            continue;
        const double t = RawDataLists::time(r);
        if (r.Port & bit) {
            out << QPointF(t, levels.low) << QPointF(t, levels.high);
        } else {
            out << QPointF(t, levels.high) << QPointF(t, levels.low);
        }
    }
}

} // namespace

TimelineSeries TimelineSeries::build(const std::vector<_Timer> &replayRecords,
                                     const std::vector<_Timer> &acceptedRecords)
{
    TimelineSeries s;
    addSteps(replayRecords, 1, 0x01, {3.2, 4.2}, s.points[0]);
    addSteps(replayRecords, 2, 0x02, {2.0, 3.0}, s.points[1]);
    addSteps(acceptedRecords, 1, 0x01, {4.0, 5.0}, s.points[2]);
    addSteps(acceptedRecords, 2, 0x02, {1.2, 2.2}, s.points[3]);
    return s;
}

QColor TimelineSeries::pointColour(int series)
{
    switch (series) {
    case 0:
    case 1:
        return QColor(120, 120, 120);
    case 2:
        return QColor(Qt::black);
    default:
        return QColor(128, 128, 0);
    }
}
