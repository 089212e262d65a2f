/*
 * Forwards each MeasurementEditsLists step unchanged to the MeasurementListController given at
 * construction, so edit code can call the list steps without depending on the controller.
 */
#pragma once
// MeasurementEditsLists on the program's measurement-list controller.

#include "storage/MeasurementEditsLists.h"
#include "storage/MeasurementListController.h"

class MeasurementEditsControllerLists : public MeasurementEditsLists {
public:
    explicit MeasurementEditsControllerLists(MeasurementListController &controller) : m_controller(controller) {}

    void Query1AfterScroll() override { m_controller.Query1AfterScroll(); }
    void ClearQuery2() override { m_controller.ClearQuery2(); }
    void ReOpenQuery2() override { m_controller.ReOpenQuery2(); }
    void refillCurrentList() override { m_controller.refillCurrentList(); }

private:
    // A reference, so the controller must outlive this object.
    MeasurementListController &m_controller;
};
