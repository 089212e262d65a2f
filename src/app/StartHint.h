#pragma once
// What a new operator is told while there is nothing to show: the hint in
// the empty result area and the reason the start button cannot start.

#include <QString>

struct StartSituation {
    bool database = false;     // the database is open
    bool athletes = false;     // the athlete list has rows
    bool groupFiltered = false;// the group selector shows a group, not "alle"
    QString modeName;          // the selected test as in the window caption
};

namespace StartHint {

// The hint where the results will be (rich text); empty when there is a
// measurement to show.
QString resultAreaText(const StartSituation &s);
// The tooltip of the start button while it cannot start.
QString startBlockedReason(const StartSituation &s);

} // namespace StartHint
