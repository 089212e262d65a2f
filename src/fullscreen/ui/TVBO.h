#pragma once
// The full-screen options ("Optionen"): background pictures and fonts of both
// windows and the position of the jump texts, each with a live preview.
// Every close writes the values to the per-user store.

#include "fullscreen/FullScreenResources.h"
#include "settings/AppSettings.h"

#include <QDialog>
#include <functional>
#include <optional>

class PaintBox;
class QPushButton;
class QSlider;
class QTabWidget;
class UserSettingsStore;
class VollbildDrawing;

class TVBO : public QDialog {
    Q_OBJECT
public:
    // The preview numbers of the jump screens.
    static constexpr int PreviewCountdown = 3;
    static constexpr int PreviewResult = 25;

    // `store` may be null (nothing is written then).
    TVBO(FullScreenResources &resources, VollbildDrawing &drawing, const AppSettings &settings,
         UserSettingsStore *store, QWidget *parent = nullptr);

    // The mode decides which tab is visible: 1 "Wirbelo", 2 "Hochsprung", others none.
    void setCurrentMode(int mode) { m_mode = mode; }

    // Replaceable choosers (tests answer them without a dialog).
    std::function<QString(QWidget *parent)> chooseFile;
    std::function<std::optional<ScreenFont>(QWidget *parent, const ScreenFont &preset)> chooseFont;

    // The background buttons, in picture order, and the other controls.
    void HintergrundbildClick(FullScreenResources::Picture picture);
    void SchriftartWirbeloClick();
    void SchriftartNTGClick();

    QTabWidget *PageControl1 = nullptr;
    PaintBox *PaintBox1 = nullptr;        // mode-1 preview, 640 x 360
    PaintBox *PaintBoxStart = nullptr;    // 273 x 153
    PaintBox *PaintBoxCountdown = nullptr;// 283 x 153
    PaintBox *PaintBoxErgebnis = nullptr; // 269 x 153
    QSlider *TrackBar1 = nullptr;         // TextOffsetNTG_Countdown
    QSlider *TrackBar2 = nullptr;         // TextOffsetNTG_Ergebnis
    QPushButton *ButtonOK = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildWirbeloTab();
    QWidget *buildJumpTab();
    PaintBox *previewOf(FullScreenResources::Picture picture) const;
    void writeRegistry();

    FullScreenResources &m_resources;
    VollbildDrawing &m_drawing;
    const AppSettings &m_settings;
    UserSettingsStore *m_store;
    int m_mode = 1;
};
