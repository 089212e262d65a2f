#pragma once
// The athlete's window of the mode-1 test: countdown, time and contact count
// in large type over picture 1. Space starts and stops the test, Escape
// closes the window; the end of the exercise shows the result for 15 s.

#include "fullscreen/WirbeloScreenMachine.h"
#include "fullscreen/ui/FullScreenWindowBase.h"

class VollbildDrawing;

class TVollbildschirm : public FullScreenWindowBase {
    Q_OBJECT
public:
    static constexpr QSize DesignSize{941, 603};

    TVollbildschirm(VollbildDrawing &drawing, const AppSettings &settings, QWidget *parent = nullptr);

    WirbeloScreenMachine &machine() { return m_machine; }

    // "Vollbild" -> "Aktivieren" in mode 1: idle screen, window shown.
    void activate();
    void UpdateVisuals(int Modus);
    void StartTimer(int Modus);
    void StopTimer(int Modus);
    // Keeps the design size in the centre of the screen.
    void Maximize();

public slots:
    // The measurement; nothing changes while the window is hidden.
    void started(int mode);
    void ticked(int elapsedSeconds, int countdownSeconds);
    void contactCountChanged(int count);
    void stopped();
    void exerciseEnded();

protected:
    bool handleKey(int key) override;
    void hideEvent(QHideEvent *event) override;

private:
    void PaintBox1Paint(QPaintDevice &device);
    void followLiveState();

    VollbildDrawing &m_drawing;
    WirbeloScreenMachine m_machine;
    // Redraws the running countdown and exercise time between the ticks.
    QTimer m_liveRefresh;
};
