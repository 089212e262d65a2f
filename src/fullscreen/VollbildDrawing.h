#pragma once
// The four screens of the full-screen windows, drawn on any paint device
// (a window's paint box, an options preview, an image in a test). Every frame
// is composed in the shared off-screen frame and then copied onto the target
// in one step, so a target never shows a half-drawn frame.

#include "fullscreen/WirbeloScreenTexts.h"

#include <QImage>
#include <QString>

class FullScreenResources;
class QPaintDevice;

class VollbildDrawing {
public:
    static constexpr int VFontDesignHeight = 640;
    static constexpr int NTGFontDesignHeight = 273;

    explicit VollbildDrawing(FullScreenResources &resources);

    // Mode-1 screen in state Modus (see WirbeloScreenTexts): picture 1 over
    // black, three rows right-aligned at three quarters of the width, VFont
    // scaled by height / 640.
    void DrawVollbildToPaintBox(QPaintDevice &target, int Modus, const WirbeloScreenValues &values);

    // Jump screens; the Modus argument has no effect in them.
    // Start screen: picture 2 over black, no text.
    void DrawVollbildToPaintBox_NTG_sTARTsCREEN(QPaintDevice &target, int Modus, int UpdateStatus);
    // Countdown: picture 3, the number UpdateStatus (nothing for 0), offset TextOffsetNTG_Countdown.
    void DrawVollBildToPaintBox_NTG_CountDown(QPaintDevice &target, int Modus, int UpdateStatus);
    // Result: picture 4, UpdateStatus centimetres ("25cm"), offset TextOffsetNTG_Ergebnis.
    void DrawVollBildToPaintBox_NTGErgebnis_Screen(QPaintDevice &target, int Modus, int UpdateStatus);

    // "25cm": whole centimetres, however large.
    static QString resultText(int centimetres);

private:
    QImage &prepareFrame(int width, int height, const QImage &picture);
    void drawJumpText(QPaintDevice &target, const QImage &picture, const QString &text, int offset);
    void copyFrame(QPaintDevice &target);

    // The picture stretched to the frame, kept while picture and size stay the
    // same: the live mode-1 screen is redrawn many times a second.
    const QImage &stretched(const QImage &picture, QSize size);

    FullScreenResources &m_resources;
    qint64 m_stretchedKey = 0;
    QImage m_stretched;
};
