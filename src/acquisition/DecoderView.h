#pragma once
// What the decoder tells the screen while it decodes. The measurement
// session implements it (and passes it on as signals); replay and tests use
// NullDecoderView.

class DecoderView {
public:
    virtual ~DecoderView() = default;

    // Mat indicator of mat 1 or 2 (sideways panel): pressed or not.
    virtual void matIndicator(int matte, bool pressed) = 0;
    // The contact label: the view shows the number as Format("%2.2d").
    virtual void contactLabel(int count) = 0;
    // Play the short signal "HBeep.wav" (only called live with sound on).
    virtual void playSignal() = 0;
    // A point of the contact chart of channel 1 or 2: a lift time (red)
    // or a contact time (blue), in seconds.
    virtual void contactChartPoint(int channel, double value, bool red) = 0;
    // Every chart series is emptied (part of MakeAllClear).
    virtual void clearCharts() = 0;
};

class NullDecoderView final : public DecoderView {
public:
    void matIndicator(int, bool) override {}
    void contactLabel(int) override {}
    void playSignal() override {}
    void contactChartPoint(int, double, bool) override {}
    void clearCharts() override {}
};
