#pragma once
// The athlete's window of the jump test: start screen, a countdown 3-2-1 that
// starts the measurement, and the jump height. Covers the first monitor.
// While it is open the jump test measures one jump at a time.

#include "fullscreen/JumpScreenMachine.h"
#include "fullscreen/ui/FullScreenWindowBase.h"

#include <functional>

class VollbildDrawing;

class TVollbildNTG : public FullScreenWindowBase {
    Q_OBJECT
public:
    static constexpr QSize DesignSize{910, 499};

    TVollbildNTG(VollbildDrawing &drawing, AppSettings &settings, QWidget *parent = nullptr);

    JumpScreenMachine &machine() { return m_machine; }
    // Plays "HBeep.wav" (whatever the sound setting).
    std::function<void()> playSignal;

    // "Vollbild" -> "Aktivieren" in the jump mode.
    void activate();
    void UpdateVisuals(int Modus, double Info);
    // Top-left corner of the first monitor, maximised.
    void Maximize();

public slots:
    void started(int mode);
    void stopped();
    void singleJumpCompleted(double flightTimeSeconds, double jumpHeightMetres);

protected:
    bool handleKey(int key) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PaintBox1Paint(QPaintDevice &device);

    VollbildDrawing &m_drawing;
    JumpScreenMachine m_machine;
};
