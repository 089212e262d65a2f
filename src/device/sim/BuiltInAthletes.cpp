#include "device/sim/BuiltInAthletes.h"

#include <cmath>

namespace {

constexpr int Left = 1;
constexpr int Right = 2;

// Times on whole milliseconds, as a person writing a script would.
double ms(double t) { return std::round(t * 1000.0) / 1000.0; }

void contact(AthleteScript &s, int channel, double press, double release)
{
    s.add(ms(press), channel, true);
    s.add(ms(release), channel, false);
}

// Mode 1: fast alternating steps, about nine contacts a second in total,
// from just after the start to well past countdown and exercise.
AthleteScript rapidSteps()
{
    AthleteScript s;
    double t = 0.3;
    int foot = Left;
    for (int k = 0; t < 9.5; ++k) {
        // A little variation so the frequency curve is not flat.
        const double contactTime = 0.080 + 0.008 * std::sin(k * 0.45);
        const double gap = 0.030 + 0.006 * std::cos(k * 0.3);
        contact(s, foot, t, t + contactTime);
        t += contactTime + gap;
        foot = foot == Left ? Right : Left;
    }
    s.sort();
    return s;
}

// Modes 2 and 3: the athlete lands on both mats, jumps `jumps` times
// (support about 220 ms, flight about 480 ms), lands, stands and steps off.
// That gives jumps + 1 support phases.
AthleteScript jumps(int jumps)
{
    AthleteScript s;
    double land = 1.0;
    for (int j = 0; j <= jumps; ++j) {
        const double support = 0.220 + 0.010 * (j % 3);
        const double flight = 0.480 - 0.015 * (j % 2);
        const bool last = j == jumps;
        const double leave = last ? land + 1.2 : land + support;
        s.add(ms(land), Left, true);
        s.add(ms(land + 0.010), Right, true);
        s.add(ms(leave - 0.020), Left, false);
        s.add(ms(leave), Right, false);
        land = leave + flight;
    }
    s.sort();
    return s;
}

// Mode 4: starts on mat 1 alone, then jumps from mat to mat with a clear
// flight between every landing, for the exercise time and three more seconds.
AthleteScript sideways()
{
    AthleteScript s;
    const double contactTime = 0.250;
    const double flight = 0.200;
    s.add(0.3, Left, true);
    double t = 0.8; // leaves mat 1
    s.add(t, Left, false);
    int mat = Right;
    while (t < 0.3 + 15.0 + 3.0) {
        const double landing = t + flight;
        contact(s, mat, landing, landing + contactTime);
        t = landing + contactTime;
        mat = mat == Left ? Right : Left;
    }
    s.sort();
    return s;
}

// Mode 5: steps onto the mat, stands for about a second, one jump with a
// 400 ms flight, lands and stays.
AthleteScript counterMovementJump()
{
    AthleteScript s;
    s.add(0.300, Left, true);
    s.add(0.320, Right, true);
    s.add(1.400, Left, false);
    s.add(1.410, Right, false); // take-off: both mats free
    s.add(1.810, Left, true);   // landing after 400 ms
    s.add(1.825, Right, true);
    return s;
}

// Mode 6: twenty ground contacts on mat 1 (nineteen hops), then steps off.
AthleteScript hopping()
{
    AthleteScript s;
    double t = 0.5;
    for (int k = 0; k < 20; ++k) {
        const double support = 0.180 + 0.004 * (k % 4);
        const bool last = k == 19;
        contact(s, Left, t, t + (last ? 1.0 : support));
        t += support + 0.340;
    }
    return s;
}

} // namespace

AthleteScript BuiltInAthletes::forMode(int mode)
{
    switch (mode) {
    case 1: return rapidSteps();
    case 2: return jumps(1);
    case 3: return jumps(5);
    case 4: return sideways();
    case 5: return counterMovementJump();
    case 6: return hopping();
    default: return AthleteScript();
    }
}
