#pragma once
// The one rule that ends a single jump: with "EinzelMessung" on, a jump
// measurement (not hopping) stops as soon as it holds exactly two support
// phases, the take-off and the landing.

#include "acquisition/Mode.h"
#include "settings/AppSettings.h"

#include <cstddef>

inline bool singleJumpStops(Mode mode, const AppSettings &settings, std::size_t supportPhases)
{
    return settings.EinzelMessung && mode != Mode::Hopping && supportPhases == 2;
}
