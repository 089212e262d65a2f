#pragma once
// All per-measurement state. Live recording and the evaluation of a stored
// measurement fill the very same state, so whichever ran last owns it.

#include "acquisition/PhaseRecords.h"
#include "device/TimerRecord.h"

#include <vector>

// The CMJ flight search (mode 5).
struct CmjState {
    double TakeOffTime = 0;   // s, record that started the current flight
    long long TakeOffTicks = 0; // the same as timer ticks, for the exact limit test
    double LandingTime = 0;   // s, record that ended it
    double FlugzeitCMJ = 0;   // s, last flight computed; not cleared by MakeAllClear
    bool InTheAir = false;
    bool Done = false;        // a flight of at least the plausibility limit was found
    bool StartViolated = false; // the first accepted record showed both mats free
};

// One point of the window frequency series (x = Start of the closing contact, y = Hz).
struct FrequencyPoint {
    double x = 0;
    double y = 0;
};

// One row of the mode-1 sample list, as numbers; the texts are made on demand.
struct SampleRow {
    int Nr = 0;
    bool HasValues = false; // the final row of a measurement without points has only its number
    double Position = 0;    // s after the exercise start
    double Frequenz = 0;    // Hz
};

struct MeasurementState {
    // Record lists.
    std::vector<_Timer> RawRecords;
    std::vector<_Timer> AcceptedRecords;
    std::vector<_Timer> ChannelRecords1;
    std::vector<_Timer> ChannelRecords2;
    std::vector<_Timer> ReplayRecords;

    // Phase lists.
    std::vector<Runter_> KontakteLinks;
    std::vector<Runter_> KontakteRechts;
    std::vector<Hoch_> HubLinks;
    std::vector<Hoch_> HubRechts;
    std::vector<Hoch_> Stuetzphasen;
    std::vector<Hoch_> StepPeriods;
    std::vector<Runter_Ex> KontakteAlle;

    // Channel scalars.
    double PressTime1 = 0;
    double PressTime2 = 0;
    double ReleaseTime1 = 0;
    double ReleaseTime2 = 0;
    bool ChannelFree1 = false;
    bool ChannelFree2 = false;
    int KontaktAnzahl = 0;
    int TimeLimit = 0; // tenths of a second

    Seitliches_ Seitliches;
    CmjState Cmj;

    // Mode-1 results.
    double MaxFrequenz = 0;
    double MaxFrequenzZeit = 0;
    double MittelFrequenz = 0;
    double KonLi = 0;
    double KonRe = 0;
    double HubLi = 0;
    double HubRe = 0;
    std::vector<FrequencyPoint> FrequencyPoints; // the raw window frequencies
    std::vector<SampleRow> SampleRows;

    // Values in effect for the measurement; both survive MakeAllClear.
    int Countdown = 3;       // the countdown in effect, s
    int HoppingTarget = 0;   // target hop count of the evaluated measurement, 0 = none
    long long MeasurementId = 0; // id of the stored measurement being evaluated

    // Empties every list and zeroes the counters, flags and results, keeping
    // the capacity of the lists. Also sets ChannelFree1/2 to false, so a
    // measurement never depends on the one handled before it. FlugzeitCMJ,
    // Countdown, HoppingTarget and MeasurementId are kept.
    void clear();
};
