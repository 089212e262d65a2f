#include "evaluation/Evaluator.h"

#include "evaluation/WirbeloEvaluation.h"

void Evaluator::loadRecords(const QByteArray &blob, std::vector<_Timer> &records)
{
    const qsizetype count = blob.size() / TimerRecord::RecordSize;
    records.clear();
    records.reserve(size_t(count));
    const auto *p = reinterpret_cast<const unsigned char *>(blob.constData());
    for (qsizetype i = 0; i < count; ++i) {
        _Timer r = TimerRecord::fromBytes(p + i * TimerRecord::RecordSize);
        // Only the two channel bits of Port count (Port and 3): stray bits
        // in a damaged blob must not change the mode rules that compare
        // the whole Port.
        r.Port &= 3;
        records.push_back(r);
    }
}

void Evaluator::ShowAuswertung(const StoredMeasurement &row, Mode currentMode, MeasurementState &state,
                               DecoderView *view) const
{
    Decoder decoder(state, m_settings, view);
    decoder.setCurrentMode(currentMode);
    decoder.MakeAllClear();
    // A stored measurement shows its own flight, never one left by another row.
    state.Cmj.FlugzeitCMJ = 0;
    state.Countdown = row.countdownOrDefault();
    state.HoppingTarget = row.hoppingTargetOrDefault();
    state.MeasurementId = row.ID;

    loadRecords(row.Datenfeld, state.ReplayRecords);
    if (state.ReplayRecords.empty())
        return;

    // Reserve once, so the replay itself never allocates.
    const size_t n = state.ReplayRecords.size();
    state.RawRecords.reserve(n);
    state.AcceptedRecords.reserve(n);
    state.ChannelRecords1.reserve(n);
    state.ChannelRecords2.reserve(n);
    state.KontakteLinks.reserve(n / 2 + 1);
    state.KontakteRechts.reserve(n / 2 + 1);
    state.HubLinks.reserve(n / 2 + 1);
    state.HubRechts.reserve(n / 2 + 1);
    state.Stuetzphasen.reserve(n + 1);
    state.StepPeriods.reserve(n + 1);
    if (currentMode == Mode::Sideways) {
        state.Seitliches.Matte1_Data.reserve(n / 2 + 1);
        state.Seitliches.Matte2_Data.reserve(n / 2 + 1);
    }

    decoder.setReplay(row.Reserve1);
    for (const _Timer &r : state.ReplayRecords)
        decoder.InsertNewData(r);

    QElapsedTimer clock;
    if (m_log)
        clock.start();
    auto logStep = [&](const char *name) {
        if (m_log)
            m_log->evaluationStep(QString::fromLatin1(name), clock.restart());
    };
    WirbeloEvaluation::MergeKontakte(state);
    logStep("MergeData:");
    if (currentMode == Mode::Wirbelo)
        WirbeloEvaluation::InsertKontaktIntoFreq(state);
    logStep("InsertKontakt:");
    WirbeloEvaluation::HubKontaktBerechnung(state);
    logStep("HubKontaktBerechnung:");
}
