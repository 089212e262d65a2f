/*
 * Records what the measurement-list controller tells the screen: it counts command enablings,
 * merges panel changes field by field, and counts evaluations with the row shown.
 */
#include "RecordingObserver.h"

#include "evaluation/StoredMeasurement.h"

void RecordingObserver::setAthleteCommandsEnabled(bool on)
{
    athleteCommands = on;
    ++commandsEnabledCalls;
}

// Each field given overwrites, each empty one keeps the earlier value.
void RecordingObserver::setPanels(const ModePanels &p)
{
    // Merged: an empty field leaves the control as it was.
    auto merge = [](std::optional<bool> &to, const std::optional<bool> &from) {
        if (from)
            to = from;
    };
    merge(panels.timePanel, p.timePanel);
    merge(panels.contactCounter, p.contactCounter);
    merge(panels.wirbeloPages, p.wirbeloPages);
    merge(panels.wirbeloPagesEnabled, p.wirbeloPagesEnabled);
    merge(panels.ntgPanel, p.ntgPanel);
    merge(panels.sidewaysPanel, p.sidewaysPanel);
    merge(panels.cmjPanel, p.cmjPanel);
    merge(panels.hoppingAverages, p.hoppingAverages);
    merge(panels.captionLine, p.captionLine);
}

void RecordingObserver::showEvaluation(const StoredMeasurement *row, const MeasurementState &)
{
    ++evaluations;
    // A null row is recorded as 0.
    evaluatedId = row ? row->ID : 0;
}
