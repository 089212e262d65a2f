#pragma once
// Phase records built by the decoder. Times are seconds since the start
// command; Tag is the device counter of the record that opened a support phase.

#include <cstdint>
#include <vector>

// A contact phase of one channel (mat pressed).
struct Runter_ {
    double Start = 0;
    double Stop = 0;
    double Time = 0;
    int32_t Tag = 0;
};

// A lift phase of one channel, or a support phase of both channels together.
struct Hoch_ {
    double Start = 0;
    double Stop = 0;
    double Time = 0;
    int32_t Tag = 0;
};

// A contact phase of either channel; Chan is 1.0 (channel 1) or 2.0 (channel 2).
struct Runter_Ex {
    double Start = 0;
    double Stop = 0;
    double Time = 0;
    double Chan = 0;
    int32_t Tag = 0;
};

// A correct contact of sideways jumping: landing and leaving time.
struct SprungData {
    double Start = 0;
    double Stop = 0;
};

// The state of sideways jumping (mode 4).
struct Seitliches_ {
    bool Messung_Gestartet = false;
    bool Falscher_Start = false;
    uint8_t Last_Matte = 0;
    bool Matte1_Pressed = false;
    bool Matte2_Pressed = false;
    int Anzahl_Richtiger_Kontakte = 0;
    std::vector<SprungData> Matte1_Data;
    std::vector<SprungData> Matte2_Data;
};

// Tag given to a contact phase that ends before any support phase exists.
// Support phase tags are device counters (0..65535), so -1 never matches one.
constexpr int32_t NoSupportPhaseTag = -1;
