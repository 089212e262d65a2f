#include "acquisition/Mode.h"

#include <iterator>

namespace {

constexpr ModeRules Rules[] = {
    {Mode::Wirbelo, RunKind::Wirbelo, EndRule::ExerciseTime, false, false, true},
    {Mode::NtgSingle, RunKind::Jumps, EndRule::QuietTime, false, true, false},
    {Mode::NtgSeries, RunKind::Jumps, EndRule::QuietTime, false, true, false},
    {Mode::Sideways, RunKind::Sideways, EndRule::SidewaysTime, true, false, true},
    {Mode::Cmj, RunKind::Cmj, EndRule::Flight, false, false, false},
    {Mode::Hopping, RunKind::Jumps, EndRule::QuietTimeOrTarget, false, true, false},
};

} // namespace

std::optional<Mode> knownMode(int number)
{
    if (number < 1 || number > int(std::size(Rules)))
        return std::nullopt;
    return Mode(number);
}

const ModeRules &modeRules(Mode mode)
{
    // A number outside 1..6 starts and stops like a jump measurement (the
    // default branch of every switch it passed), but no automatic rule applies.
    static constexpr ModeRules Other{Mode(0), RunKind::Jumps, EndRule::OperatorOnly, false, false, false};
    const std::optional<Mode> known = knownMode(modeNumber(mode));
    return known ? Rules[modeNumber(*known) - 1] : Other;
}

const ModeRules *allModeRules(int *count)
{
    *count = int(std::size(Rules));
    return Rules;
}
