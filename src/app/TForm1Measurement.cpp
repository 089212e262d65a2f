// TForm1: what the window shows of the measurement session.
#include "app/TForm1.h"

#include "acquisition/MeasurementControl.h"
#include "acquisition/TimeText.h"
#include "app/FrequencyChart.h"
#include "app/AveragesListView.h"
#include "app/LiveContactChart.h"
#include "app/MatIndicator.h"
#include "app/MeasurementListView.h"
#include "presentation/ListStore.h"
#include "presentation/MeasurementSession.h"
#include "presentation/ModeTable.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

// ---------------------------------------------------------------- measurement

void TForm1::SpeedButton1Click()
{
    m_session->toggle();
}

MeasurementControl &TForm1::control()
{
    return m_session->control();
}

void TForm1::connectSession()
{
    MeasurementSession *s = m_session.get();
    connect(s, &MeasurementSession::started, this, [this](Mode mode) { sessionStarted(mode); });
    connect(s, &MeasurementSession::stopped, this, [this] { sessionStopped(); });
    connect(s, &MeasurementSession::timeDisplayChanged, this, [this](const QString &text, bool red) {
        LMDLabel1->setText(text);
        LMDLabel1->setStyleSheet(red ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
    });
    connect(s, &MeasurementSession::contactCountChanged, this,
            [this](int count) { Label23->setText(TimeText::twoDigits(count)); });
    connect(s, &MeasurementSession::matChanged, this,
            [this](int mat, bool pressed) { (mat == 1 ? Matte1 : Matte2)->setPressed(pressed); });
    // Points are collected per event and drawn once per polling pass.
    connect(s, &MeasurementSession::contactPointAdded, this,
            [this](int channel, double value, bool red) { (channel == 1 ? Chart1 : Chart2)->addPoint(value, red); });
    connect(s, &MeasurementSession::livePassEnded, this, [this] {
        Chart1->flush();
        Chart2->flush();
    });
    connect(s, &MeasurementSession::chartsCleared, this, [this] {
        Chart1->clearPoints();
        Chart2->clearPoints();
        Chart7->clearPoints();
    });
}

void TForm1::showRunning(bool running)
{
    SpeedButton1->setText(running ? MeasurementControl::stopCaption() : MeasurementControl::startCaption());
    // Coloured only while it can be pressed; a disabled button looks disabled.
    SpeedButton1->setStyleSheet(running ? QStringLiteral("QPushButton:enabled { color: red; }")
                                        : QStringLiteral("QPushButton:enabled { color: green; }"));
    // A mode switch reloads the list, which evaluates stored rows into the
    // state the run records into; and the stop must be the started mode's.
    for (const ModeRow *row = ModeTable::begin(); row != ModeTable::end(); ++row) {
        if (row->hasMenuCommand)
            m_actions.modeAction(modeNumber(row->mode))->setEnabled(!running);
    }
    DBGrid1->setEnabled(!running);
}

void TForm1::sessionStarted(Mode mode)
{
    showRunning(true);
    const ModeRow &row = ModeTable::row(mode);
    switch (row.panel) {
    case ResultPanel::WirbeloPages:
        Bemerkung->setCurrentWidget(TabSheet1);
        Bemerkung->show();
        Bemerkung->setEnabled(false);
        break;
    case ResultPanel::Ntg:
        NTG->show();
        ListView6->setVisible(row.showsHoppingAverages);
        break;
    case ResultPanel::Sideways: Seitlich->show(); break;
    case ResultPanel::Cmj: CMJ->show(); break;
    }
    if (row.showsTimePanel) {
        Label21->show();
        Label23->show();
    }
    if (row.showsJumpDetails)
        ShowMehrMessung();
    updateStartHint();
}

void TForm1::sessionStopped()
{
    showRunning(false);
    if (ModeTable::row(m_session->mode()).showsTimePanel) {
        Label21->show();
        Label23->show();
    }
    Bemerkung->setEnabled(true);
    updateStartHint();
}

bool TForm1::storedRowsMayBeShown() const
{
    // Showing a stored measurement evaluates it into the one per-measurement
    // state; while a run records into that state, its records would be lost.
    return !m_session->isRunning();
}

void TForm1::ShowMehrMessung()
{
    if (!NTG_FELD->isVisible() || !m_detailsShown) {
        m_detailsShown = true;
        NTG_FELD->show();
        NTGResize();
    }
    if (ListView2->rowCount() > 0)
        ListView2->setFocus();
}

void TForm1::ShowOneMessung()
{
    m_detailsShown = false;
    NTG_FELD->hide();
}
