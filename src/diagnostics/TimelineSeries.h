#pragma once
// The points of the timeline chart: each event record draws a vertical step
// at its time from the previous level to the level of its new channel bit
// (upper level when the bit is set), one square wave per channel and list.

#include "device/TimerRecord.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <array>
#include <vector>

struct TimelineSeries {
    // Series1, Series2: the stored records of channel 1 and 2;
    // Series3, Series4: the accepted records of channel 1 and 2.
    std::array<QList<QPointF>, 4> points;

    static TimelineSeries build(const std::vector<_Timer> &replayRecords,
                                const std::vector<_Timer> &acceptedRecords);

    // The colour every point of series i (0..3) carries.
    static QColor pointColour(int series);
};
