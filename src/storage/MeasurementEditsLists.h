#pragma once
// The steps of the measurement side that changes of athletes and measurements
// call afterwards: the athlete-row handler and the re-queries of Query2.
// The list controller of the presentation library implements them.

class MeasurementEditsLists {
public:
    virtual ~MeasurementEditsLists() = default;

    virtual void Query1AfterScroll() = 0;
    virtual void ClearQuery2() = 0;
    virtual void ReOpenQuery2() = 0;
    // Refill the current mode's list from Query2 and select its first item
    // (modes 2 to 6; mode 1 refills nothing here).
    virtual void refillCurrentList() = 0;
};
