#include "acquisition/MeasurementState.h"

void MeasurementState::clear()
{
    RawRecords.clear();
    AcceptedRecords.clear();
    ChannelRecords1.clear();
    ChannelRecords2.clear();
    ReplayRecords.clear();
    KontakteLinks.clear();
    KontakteRechts.clear();
    HubLinks.clear();
    HubRechts.clear();
    Stuetzphasen.clear();
    StepPeriods.clear();
    KontakteAlle.clear();

    PressTime1 = PressTime2 = 0;
    ReleaseTime1 = ReleaseTime2 = 0;
    // Both channels start "not free" with every measurement and every
    // replay, so no result depends on the measurement handled before.
    ChannelFree1 = ChannelFree2 = false;
    KontaktAnzahl = 0;

    Seitliches.Messung_Gestartet = false;
    Seitliches.Falscher_Start = false;
    Seitliches.Last_Matte = 0;
    Seitliches.Matte1_Pressed = false;
    Seitliches.Matte2_Pressed = false;
    Seitliches.Anzahl_Richtiger_Kontakte = 0;
    Seitliches.Matte1_Data.clear();
    Seitliches.Matte2_Data.clear();

    // The flight time stays: it is only ever overwritten by a new flight.
    Cmj.InTheAir = Cmj.Done = Cmj.StartViolated = false;
    Cmj.TakeOffTime = Cmj.LandingTime = 0;
    Cmj.TakeOffTicks = 0;

    MaxFrequenz = MaxFrequenzZeit = MittelFrequenz = 0;
    KonLi = KonRe = HubLi = HubRe = 0;
    FrequencyPoints.clear();
    SampleRows.clear();
}
