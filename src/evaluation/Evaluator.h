#pragma once
// Evaluation of one stored measurement: the stored records are replayed
// through the decoder exactly as if they came from the device, then the
// contacts are merged and the mode-1 computations run.

#include "acquisition/Decoder.h"
#include "acquisition/MeasurementState.h"
#include "evaluation/StoredMeasurement.h"
#include "evaluation/Zeitprotokoll.h"
#include "settings/AppSettings.h"

#include <QByteArray>

class Evaluator {
public:
    // With a log, every evaluation appends the time of its three closing steps.
    explicit Evaluator(const AppSettings &settings, Zeitprotokoll *log = nullptr)
        : m_settings(settings), m_log(log) {}

    // Evaluates row into state with the main window's current mode. The
    // state is reset first (ChannelFree1/2 and FlugzeitCMJ included, so the
    // result does not depend on what was evaluated before); the countdown in
    // effect and the hop target are taken from the row.
    void ShowAuswertung(const StoredMeasurement &row, Mode currentMode, MeasurementState &state,
                        DecoderView *view = nullptr) const;

    // Blob bytes -> records (size div 9; a trailing partial record is
    // ignored), each with Port and 3 as the decoder keeps it.
    static void loadRecords(const QByteArray &blob, std::vector<_Timer> &records);

private:
    const AppSettings &m_settings;
    Zeitprotokoll *m_log;
};
