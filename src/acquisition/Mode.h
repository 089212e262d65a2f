#pragma once
// The six test modes, numbered as they are stored with each measurement
// (units.NUMMER, app.ini "Modus"), and what the measurement side does
// differently in each: one table row per mode instead of a switch per rule.
// The presentation side adds its columns in presentation/ModeTable.h.

#include <optional>

enum class Mode {
    Wirbelo = 1,    // rapid alternating foot contacts after a countdown
    NtgSingle = 2,  // NTG jump measurement, single jump
    NtgSeries = 3,  // NTG jump measurement, series (three or more support phases)
    Sideways = 4,   // sideways jumping between the two mats
    Cmj = 5,        // counter-movement jump
    Hopping = 6,    // series of hops, optionally ended after a set number
};

inline int modeNumber(Mode mode) { return static_cast<int>(mode); }
// Any stored number maps to a Mode; only 1..6 name a test (a damaged row or an
// old file may hold another number, which then matches no mode's rule).
inline Mode modeOf(int number) { return static_cast<Mode>(number); }
// 1..6 only.
std::optional<Mode> knownMode(int number);

// How a measurement of the mode starts and stops.
enum class RunKind {
    Wirbelo,  // countdown, exercise time, stored unless stopped in the countdown
    Jumps,    // jump list live, quiet-time end, always stored
    Sideways, // correct contacts counted, exercise time, false start not stored
    Cmj,      // ends with the first plausible flight, violated start not stored
};

// What ends a running measurement without the operator.
enum class EndRule {
    ExerciseTime,      // countdown + "Sekunden" ticks
    QuietTime,         // "AbbruchT" after the last event; a single jump stops at once with "EinzelMessung"
    QuietTimeOrTarget, // quiet time, or the hop target ("HoppingCount")
    SidewaysTime,      // "SekundenSeit" ticks after the start, or a false start
    Flight,            // a plausible flight found, or a violated start
    OperatorOnly,      // a number that names no mode: only the operator ends it
};

struct ModeRules {
    Mode mode;
    RunKind run;
    EndRule end;
    bool countsCorrectContacts; // the contact counter shows correct sideways contacts
    bool buildsJumpList;        // the live jump list is rebuilt after every event
    bool showsClock;            // the time display follows the ticks while running
};

const ModeRules &modeRules(Mode mode);
// Every mode 1..6 in order.
const ModeRules *allModeRules(int *count);
