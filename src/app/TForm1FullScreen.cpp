// TForm1: the athlete-facing full-screen windows and their options, wired to
// the measurement session and the menu. This file is the one place that
// connects them; the windows take the measurement's start, ticks, contact
// count, single-jump result and stop through their slots.
#include "app/TForm1.h"

#include "acquisition/Mode.h"
#include "app/SoundSignals.h"
#include "fullscreen/FullScreenResources.h"
#include "fullscreen/FullScreenSettings.h"
#include "fullscreen/VollbildDrawing.h"
#include "fullscreen/ui/TVBO.h"
#include "fullscreen/ui/TVollbildNTG.h"
#include "fullscreen/ui/TVollbildschirm.h"
#include "presentation/MeasurementSession.h"
#include "settings/AppIniStore.h"
#include "settings/UserSettingsStore.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

// The drawing resources and the three windows, owned by the main window.
class FullScreenParts : public QObject {
public:
    explicit FullScreenParts(QObject *parent) : QObject(parent), drawing(resources) {}

    FullScreenResources resources;
    VollbildDrawing drawing;
    TVollbildschirm *vollbildschirm = nullptr;
    TVollbildNTG *vollbildNTG = nullptr;
    TVBO *vbo = nullptr;
};

void TForm1::CreateVollBildData()
{
    m_fullScreen = new FullScreenParts(this);
    FullScreenParts &fs = *m_fullScreen;
    fs.vbo = new TVBO(fs.resources, fs.drawing, m_settings, m_services.userStore, this);
    fs.vollbildschirm = new TVollbildschirm(fs.drawing, m_settings, this);
    fs.vollbildNTG = new TVollbildNTG(fs.drawing, m_settings, this);

    // Space on a window, or the end of the jump countdown, presses the start button.
    for (FullScreenWindowBase *window : {static_cast<FullScreenWindowBase *>(fs.vollbildschirm),
                                         static_cast<FullScreenWindowBase *>(fs.vollbildNTG)}) {
        connect(window, &FullScreenWindowBase::startStopRequested, this, [this] {
            if (SpeedButton1->isEnabled())
                SpeedButton1Click();
        });
    }
    // The jump window's signal sounds whatever the sound setting.
    fs.vollbildNTG->playSignal = [this] {
        const bool on = m_sounds->enabled();
        m_sounds->setEnabled(true);
        m_sounds->playHBeep();
        m_sounds->setEnabled(on);
    };
    // The windows follow the measurement session.
    MeasurementSession *session = m_session.get();
    connect(session, &MeasurementSession::started, this, [this](Mode mode) {
        m_fullScreen->vollbildschirm->started(modeNumber(mode));
        m_fullScreen->vollbildNTG->started(modeNumber(mode));
    });
    connect(session, &MeasurementSession::ticked, fs.vollbildschirm, &TVollbildschirm::ticked);
    connect(session, &MeasurementSession::contactCountChanged, fs.vollbildschirm,
            &TVollbildschirm::contactCountChanged);
    connect(session, &MeasurementSession::singleJumpCompleted, fs.vollbildNTG,
            &TVollbildNTG::singleJumpCompleted);
    connect(session, &MeasurementSession::stopped, this, [this] {
        m_fullScreen->vollbildschirm->stopped();
        m_fullScreen->vollbildNTG->stopped();
    });

    connect(m_actions.VollBildAn, &QAction::triggered, this, [this] {
        if (m_settings.Modus == modeNumber(Mode::Wirbelo))
            m_fullScreen->vollbildschirm->activate();
        else
            m_fullScreen->vollbildNTG->activate();
    });
    connect(m_actions.VollbildOptionen, &QAction::triggered, this, [this] {
        m_fullScreen->vbo->setCurrentMode(m_settings.Modus);
        if (m_fullScreen->vbo->exec() == QDialog::Accepted && m_services.ini) {
            QString message;
            if (!m_services.ini->write(m_settings, &message))
                QMessageBox::critical(this, windowTitle(), message);
        }
    });
}

void TForm1::LoadVollBildData()
{
    if (m_services.userStore)
        FullScreenSettings::ReadRegistry(*m_services.userStore, m_fullScreen->resources);
    m_fullScreen->resources.LoadVollBildData();
}

void TForm1::closeFullScreenWindows()
{
    // Before the settings are written: the jump window gives "EinzelMessung" back.
    m_fullScreen->vollbildschirm->close();
    m_fullScreen->vollbildNTG->close();
}

FullScreenResources &TForm1::fullScreenResources() { return m_fullScreen->resources; }
TVollbildschirm *TForm1::Vollbildschirm() { return m_fullScreen->vollbildschirm; }
TVollbildNTG *TForm1::VollbildNTG() { return m_fullScreen->vollbildNTG; }
TVBO *TForm1::VBO() { return m_fullScreen->vbo; }
