/*
 * Adapts the shared Decoder to the measurement control. makeAllClear and insertLive first set the
 * decoder's mode from the settings "Modus" and switch it to the live context, and every counter is
 * read straight from the decoder's MeasurementState.
 */
#pragma once
// The decoder in live use by the measurement control: it decodes with the
// mode in force ("Modus") and the live time limit.

#include "acquisition/Decoder.h"
#include "acquisition/MeasurementControlDecoder.h"

class MeasurementControlLiveDecoder final : public MeasurementControlDecoder {
public:
    // Only references are kept, so the decoder and the settings must outlive this object.
    MeasurementControlLiveDecoder(Decoder &decoder, const AppSettings &settings)
        : m_decoder(decoder), m_settings(settings) {}

    void makeAllClear() override;
    void insertLive(const _Timer &record) override;

    int countdown() const override { return m_decoder.countdown(); }
    void setCountdown(int seconds) override { m_decoder.setCountdown(seconds); }

    int kontaktAnzahl() const override { return state().KontaktAnzahl; }
    // This counts the support phases decoded so far, which the single-jump end rule compares
    // against.
    int supportPhaseCount() const override { return int(state().Stuetzphasen.size()); }

    int richtigeKontakte() const override { return state().Seitliches.Anzahl_Richtiger_Kontakte; }
    bool messungGestartet() const override { return state().Seitliches.Messung_Gestartet; }
    bool falscherStart() const override { return state().Seitliches.Falscher_Start; }
    // The sideways flag is written straight into the decoder's state through its non-const
    // accessor.
    void setFalscherStart(bool on) override { m_decoder.state().Seitliches.Falscher_Start = on; }

    bool cmjDone() const override { return state().Cmj.Done; }
    bool cmjStartViolated() const override { return state().Cmj.StartViolated; }

private:
    // This read-only access keeps the getters from changing the state.
    const MeasurementState &state() const { return m_decoder.state(); }

    Decoder &m_decoder;
    const AppSettings &m_settings;
};
