#include "acquisition/MeasurementControlLiveDecoder.h"

void MeasurementControlLiveDecoder::makeAllClear()
{
    m_decoder.setCurrentMode(modeOf(m_settings.Modus));
    m_decoder.setLive();
    m_decoder.MakeAllClear();
}

void MeasurementControlLiveDecoder::insertLive(const _Timer &record)
{
    // The mode may change while a measurement runs (menu); decode with the one in force.
    m_decoder.setCurrentMode(modeOf(m_settings.Modus));
    m_decoder.setLive();
    m_decoder.InsertNewData(record);
}
