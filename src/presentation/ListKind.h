#pragma once
// The report-style lists of the main window, by what they hold.

enum class ListKind {
    Wirbelo,         // mode-1 measurements
    Frequency,       // mode-1 frequency samples of the current measurement
    Ntg,             // jump measurements (modes 2, 3, 6)
    Jumps,           // jumps of the current jump measurement
    HoppingAverages, // averages row of the current hopping measurement
    Sideways,        // mode-4 measurements
    Cmj,             // mode-5 measurements
};
