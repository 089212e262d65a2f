// TForm1: the measurement control's and the decoder's view of the window.
#include "app/TForm1.h"

#include "acquisition/Decoder.h"
#include "acquisition/MeasurementControl.h"
#include "acquisition/MeasurementControlLiveDecoder.h"
#include "acquisition/MeasurementControlPort.h"
#include "app/AveragesListView.h"
#include "app/FrequencyChart.h"
#include "app/ListViewSetup.h"
#include "app/MatIndicator.h"
#include "app/SoundSignals.h"
#include "device/TCOM.h"
#include "evaluation/JumpList.h"
#include "evaluation/WirbeloEvaluation.h"
#include "settings/AppIniStore.h"
#include "settings/UserSettingsStore.h"
#include "storage/DatabaseError.h"
#include "storage/DatabaseFile.h"
#include "storage/MeasurementListController.h"
#include "storage/MeasurementSaver.h"
#include "storage/RecoveryStore.h"
#include "storage/TDataModule1.h"
#include "storage/ui/AthleteCommands.h"
#include "storage/ui/TForm4.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------- measurement

void TForm1::SpeedButton1Click()
{
    m_control->SpeedButton1Click();
}

bool TForm1::askRetryPort(const QString &text)
{
    return QMessageBox::warning(this, windowTitle(), text, QMessageBox::Ok | QMessageBox::Cancel,
                                QMessageBox::Ok)
        == QMessageBox::Ok;
}

void TForm1::showMessage(const QString &text)
{
    QMessageBox::information(this, windowTitle(), text);
}

void TForm1::setStartButtonRunning(bool running)
{
    SpeedButton1->setText(running ? MeasurementControl::stopCaption() : MeasurementControl::startCaption());
    SpeedButton1->setStyleSheet(running ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
    // A mode switch reloads the list, which evaluates stored rows into the
    // state the run records into; and the stop must be the started mode's.
    for (int mode : {1, 2, 4, 5, 6})
        m_actions.modeAction(mode)->setEnabled(!running);
    fullScreenRunningChanged(running);
}

bool TForm1::storedRowsMayBeShown() const
{
    // Showing a stored measurement evaluates it into the one per-measurement
    // state; while a run records into that state, its records would be lost.
    return !m_control->isRunning();
}

void TForm1::setTimeText(const QString &text)
{
    LMDLabel1->setText(text);
}

void TForm1::setTimeRed(bool red)
{
    LMDLabel1->setStyleSheet(red ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
}

void TForm1::setContactCount(const QString &text)
{
    Label23->setText(text);
}

void TForm1::showContactLabels()
{
    Label21->show();
    Label23->show();
}

void TForm1::setAthleteGridEnabled(bool enabled)
{
    DBGrid1->setEnabled(enabled);
}

void TForm1::showPanel(Panel panel)
{
    switch (panel) {
    case Panel::Wirbelo:
        Bemerkung->setCurrentWidget(TabSheet1);
        Bemerkung->show();
        Bemerkung->setEnabled(false);
        break;
    case Panel::NTG: NTG->show(); break;
    case Panel::Seitlich: Seitlich->show(); break;
    case Panel::CMJ: CMJ->show(); break;
    }
}

void TForm1::setWirbeloPagesEnabled(bool enabled)
{
    Bemerkung->setEnabled(enabled);
}

void TForm1::selectFirstWirbeloRow()
{
    if (ListView4->topLevelItemCount() > 0)
        ListView4->setCurrentItem(ListView4->topLevelItem(0));
}

void TForm1::ClearQuery2()
{
    if (m_listController)
        m_listController->ClearQuery2();
}

void TForm1::ShowMehrMessung()
{
    if (!NTG_FELD->isVisible() || !m_detailsShown) {
        m_detailsShown = true;
        NTG_FELD->show();
        NTGResize();
    }
    showJumpList(*m_services.state);
    if (ListView2->topLevelItemCount() > 0)
        ListView2->setFocus();
}

void TForm1::ShowOneMessung()
{
    m_detailsShown = false;
    NTG_FELD->hide();
}

int TForm1::InsertNewDataIntoListView()
{
    showJumpList(*m_services.state);
    return ListView3->topLevelItemCount();
}

void TForm1::showJumpList(const MeasurementState &state)
{
    const JumpListResult result = JumpList::build(state, m_settings.Modus, m_settings, QLocale());
    QList<QStringList> rows;
    for (const ListRow &r : result.rows)
        rows.append(QStringList{r.caption} + r.subItems);
    ListViewSetup::fill(ListView3, rows);
    ListView6->clear();
    if (result.averages)
        ListViewSetup::addRow(ListView6, QStringList{result.averages->caption} + result.averages->subItems);
    ListView6->setWarningText(result.warning);
}

void TForm1::InsertDataIntoTable()
{
    if (!m_saver)
        return;
    int mode = m_settings.Modus;
    try {
        m_saver->InsertDataIntoTable(*m_services.state, m_listController->currentAthleteId(), mode,
                                     m_control->ElapsedTenths(), m_decoder->countdown());
        m_settings.Modus = mode;
    } catch (const DatabaseError &e) {
        m_settings.Modus = mode;
        QMessageBox::critical(this, windowTitle(), e.message());
    } catch (const std::exception &e) {
        QMessageBox::critical(this, windowTitle(), QString::fromLocal8Bit(e.what()));
    }
}

void TForm1::playBeep()
{
    m_sounds->setEnabled(m_settings.TonAn);
    m_sounds->playBeep();
}

void TForm1::playHBeep()
{
    m_sounds->setEnabled(m_settings.TonAn);
    m_sounds->playHBeep();
}

void TForm1::trace(const QString &line)
{
    qDebug().noquote() << line;
}

// ---------------------------------------------------------------- decoder view

void TForm1::matIndicator(int matte, bool pressed)
{
    (matte == 1 ? Matte1 : Matte2)->setPressed(pressed);
}

void TForm1::contactLabel(int count)
{
    Label23->setText(QString::asprintf("%02d", count));
}

void TForm1::playSignal()
{
    playHBeep();
}

void TForm1::contactChartPoint(int channel, double value, bool red)
{
    QChartView *view = channel == 1 ? Chart1 : Chart2;
    auto *series = static_cast<QScatterSeries *>(view->chart()->series().value(0));
    if (!series)
        return;
    Q_UNUSED(red);
    series->append(series->count(), value);
}

void TForm1::clearCharts()
{
    for (QChartView *view : {Chart1, Chart2}) {
        for (QAbstractSeries *s : view->chart()->series())
            static_cast<QXYSeries *>(s)->clear();
    }
    Chart7->clearPoints();
}
