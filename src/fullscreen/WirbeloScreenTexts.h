#pragma once
// The three text rows of the mode-1 screen for each screen state:
//   0 idle, 1 countdown running, 2 exercise running, 3 finished, 999 options preview.
// Any other state gives three empty rows.

#include <QString>
#include <array>

struct WirbeloScreenValues {
    int CountDown = 3;      // setting "CountDown", s
    int Sekunden = 5;       // setting "Sekunden", s
    int contactCount = 0;   // live or last contact count
    int runCountdown = 3;   // countdown of the running measurement (C), s
    long long sinceStartMs = 0; // t - T0: milliseconds since the measurement started
};

namespace WirbeloScreenTexts {

enum State { Idle = 0, Countdown = 1, Running = 2, Finished = 3, Preview = 999 };

std::array<QString, 3> rows(int state, const WirbeloScreenValues &values);

// Seconds and hundredths of a remaining time in milliseconds, neither below 0.
// The time is rounded to whole hundredths first, so 2999 ms reads 3:00, not 2:100.
struct SecondsHundredths {
    int seconds = 0;
    int hundredths = 0;
};
SecondsHundredths remaining(long long remainingMs);

} // namespace WirbeloScreenTexts
