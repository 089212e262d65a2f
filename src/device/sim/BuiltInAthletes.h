#pragma once
// One scripted athlete per test mode (1 to 6). With the default settings
// (countdown 3 s, exercise 5 s, sideways 15 s, debounce 30 ms, CMJ limit
// 80 ms, jump time-out 4 s) each measurement runs to its own natural end and
// stores a sensible result.

#include "device/sim/AthleteScript.h"

namespace BuiltInAthletes {

// An empty script for a mode outside 1..6.
AthleteScript forMode(int mode);

} // namespace BuiltInAthletes
