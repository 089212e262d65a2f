#pragma once
// The main window: athlete list above, the current mode's measurements
// below, the time display and the start button. It owns the widgets, draws
// the lists from the ListStore and follows the MeasurementSession's signals;
// the logic lives in the presentation, evaluation and storage libraries.

#include "app/MainActions.h"
#include "evaluation/ListRow.h"
#include "evaluation/StoredMeasurement.h"
#include "evaluation/Zeitprotokoll.h"
#include "settings/AppSettings.h"
#include "settings/DataDirectory.h"
#include "presentation/ListKind.h"
#include "presentation/MeasurementListsObserver.h"
#include "storage/ui/DialogPrompts.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class AppIniStore;
class AthleteCommands;
class AveragesListView;
class FrequencyChart;
class LiveContactChart;
class MeasurementJournal;
class MeasurementListView;
class MatIndicator;
class MeasurementControl;
class MeasurementControlLink;
class MeasurementSession;
class MessageBoxPrompts;
class ListStore;
class MeasurementListController;
class MeasurementSaver;
class RecoveryStore;
class ReportCommands;
class UserSettingsStore;
class PortMap;
class QChartView;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class QTreeView;
class QTreeWidget;
class SoundSignals;
class FullScreenParts;
class FullScreenResources;
class TCOM;
class TForm5;
class LanguageSwitcher;
class SerialPortSource;
struct StartSituation;
struct ChosenMeasurement;
class TVBO;
class TrendPanel;
struct TrendData;
class TVollbildNTG;
class TVollbildschirm;
class TDataModule1;
struct MeasurementState;
struct ReportInput;

// What main() hands to the window.
struct TForm1Services {
    AppSettings *settings = nullptr;
    AppIniStore *ini = nullptr;
    UserSettingsStore *userStore = nullptr; // may be null
    DataDirectory dataDirectory{QString()};
    TDataModule1 *data = nullptr;
    MeasurementState *state = nullptr;
    const PortMap *ports = nullptr;
    QString programFolder; // where beep.wav and HBeep.wav are
    LanguageSwitcher *languages = nullptr;            // may be null: only German is offered
    const SerialPortSource *serialPorts = nullptr;    // null: no port discovery
};

class TForm1 : public QMainWindow, public MeasurementListsObserver {
    Q_OBJECT
public:
    explicit TForm1(const TForm1Services &services, QWidget *parent = nullptr);
    ~TForm1() override;

    // Mode switch: menu marks, caption, list of the new mode.
    void SwitchModus(int Stat);
    Mode currentMode() const override;
    void SpeedButton1Click();
    // Keyboard commands; true when the key is used up.
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // Enter starts or stops only while this window is active and no menu,
    // popup or dialog is open.
    bool enterStartsMeasurement() const;

    // Athlete-row handler (reload the current athlete's measurements).
    void Query1AfterScroll();
    MeasurementListController &lists() { return *m_listController; }
    // The rows of every list as shown (reports and export read them here).
    ListStore &listStore() { return *m_store; }
    // Refills the athlete grid from Query1 (after athlete changes).
    void fillAthleteGrid();

    // Mode-1 tab shortcuts.
    void ShowTab0();
    void ShowTab1();
    void ShowTab2();
    void Action3();

    bool formShown() const { return m_formShown; }
    const AppSettings &settings() const { return m_settings; }
    bool dataAvailable() const { return m_dataAvailable; }
    MeasurementSession &session() { return *m_session; }
    MeasurementControl &control();
    SoundSignals &sounds() { return *m_sounds; }
    MainActions &actions() { return m_actions; }
    // The print and preview commands (owned by the window).
    ReportCommands *reports() const { return m_reports; }
    // What the reports print now: the current athlete's measurements of the
    // current mode, with the list's on-screen column widths.
    ReportInput currentReportInput() const;
    TCOM &port() { return *m_port; }
    // "&Optionen" -> "&Setup": the settings dialog, modal (TForm1Settings.cpp).
    void SetUpExecute();
    // Hook of later work: the raw data viewer (Ctrl+F12).
    std::function<void()> toggleRawDataViewer;
    // Runs after every mode switch (the simulated device follows the mode).
    std::function<void(int mode)> modeChanged;
    // Opens a folder in the file manager (replaced in tests).
    std::function<void(const QString &)> openFolder;

    // Widgets by their names.
    QPushButton *SpeedButton1 = nullptr;
    QLabel *LMDLabel1 = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *Label23 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButton1 = nullptr;
    QToolButton *ToolButton2 = nullptr;
    QFrame *Panel27 = nullptr;
    QFrame *Panel14 = nullptr;
    QFrame *Panel31 = nullptr;
    QFrame *Panel1 = nullptr;
    QFrame *P1 = nullptr;
    QTabWidget *Bemerkung = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QFrame *Panel2 = nullptr;
    QFrame *Panel6 = nullptr;
    LiveContactChart *Chart1 = nullptr;
    LiveContactChart *Chart2 = nullptr;
    FrequencyChart *Chart7 = nullptr;
    QTreeWidget *ListView1 = nullptr;
    MeasurementListView *ListView4 = nullptr;
    QFrame *NTG = nullptr;
    MeasurementListView *ListView2 = nullptr;
    QFrame *NTG_FELD = nullptr;
    QTreeWidget *ListView3 = nullptr;
    AveragesListView *ListView6 = nullptr;
    QFrame *Seitlich = nullptr;
    MatIndicator *Matte1 = nullptr;
    MatIndicator *Matte2 = nullptr;
    MeasurementListView *ListView5 = nullptr;
    QFrame *CMJ = nullptr;
    MeasurementListView *CMJListView = nullptr;
    QLabel *HintLabel = nullptr; // "StartHint": in the empty result area, how to begin
    // The lists and the "Verlauf" page beside them (TForm1Trend.cpp).
    QTabWidget *ResultPages = nullptr;
    TrendPanel *TrendPage = nullptr;
    // The file "Verlauf exportieren" writes ("" = cancelled); a save dialog
    // unless replaced (tests).
    std::function<QString()> chooseTrendFile;

    // MeasurementListsObserver
    void setAthleteCommandsEnabled(bool enabled) override;
    void setStartEnabled(bool enabled) override;
    void setExportEnabled(bool enabled) override;
    void setTimeDisplay(const QString &text) override;
    void showRemainingExerciseTime() override;
    void setCaption(const QString &text) override;
    void clearContactCounter() override;
    void setPanels(const ModePanels &panels) override;
    void showJumpDetails(bool shown) override;
    void showEvaluation(const StoredMeasurement *row, const MeasurementState &state) override;

    // Full-screen displays (TForm1FullScreen.cpp).
    FullScreenResources &fullScreenResources();
    TVollbildschirm *Vollbildschirm();
    TVollbildNTG *VollbildNTG();
    TVBO *VBO();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void BeendenExecute();
    void InitDBs();
    void FormResize();
    void NTGResize();
    void fitGridColumns();
    void ComboBox1Change();

    void buildWidgets();
    QWidget *buildTopArea();
    QWidget *buildBar();
    QWidget *buildResultArea();
    QWidget *buildWirbeloPages();
    QWidget *buildNtgPanel();
    QWidget *buildSidewaysPanel();
    QWidget *buildCmjPanel();
    void applySampleWidths();
    void connectActions();
    void connectDiagnostics(); // TForm1Diagnostics.cpp
    void connectAthleteCommands();
    void connectReports();
    void updateModeCommands();
    // The hint in the result area while it shows no measurement.
    void updateStartHint();
    StartSituation startSituation() const;
    // The "Verlauf" page (TForm1Trend.cpp).
    QWidget *withTrendPage(QWidget *resultArea);
    void connectTrend();
    TrendData currentTrend() const;
    void refreshTrend();
    void exportTrend();

    // Measurement side.
    // The list of a kind: a measurement list or one of the small tree widgets.
    QTreeView *listView(ListKind list) const;
    QTreeWidget *smallList(ListKind list) const; // null for the measurement lists
    MeasurementListView *measurementList(ListKind kind, const QString &name, QWidget *parent);
    void setUpList(QTreeWidget *list, const QString &name, ListKind kind);
    void drawList(ListKind kind);
    void drawSelection(ListKind kind, int row);
    void selectListRow(ListKind kind, const MeasurementListView *list);
    // The measurement a deletion is meant for (the list the operator works in).
    ChosenMeasurement chosenMeasurement() const;
    void rememberShownWidths(ListKind kind);
    void DBGrid1RowChanged();
    void selectGridRowOfCurrentAthlete();
    // Subscribers of the measurement session.
    void connectSession();
    void showRunning(bool running);
    void sessionStarted(Mode mode);
    void sessionStopped();
    void ShowMehrMessung();
    void fillGroupSelector();
    void ListView4SelectItem();
    void ListView2SelectItem();
    void ShowOneMessung();
    void ListView5SelectItem();
    void CMJListViewSelectItem();
    bool storedRowsMayBeShown() const override;
    void offerRecoveredMeasurements();
    void discoverSerialPorts();
    void offerInterruptedMeasurements();
    // Full-screen displays (TForm1FullScreen.cpp).
    void CreateVollBildData();
    void LoadVollBildData();
    void closeFullScreenWindows();

    AppSettings &m_settings;
    TForm1Services m_services;
    MainActions m_actions;
    std::unique_ptr<TCOM> m_port;
    std::unique_ptr<MeasurementControlLink> m_link;
    std::unique_ptr<MessageBoxPrompts> m_sessionPrompts;
    std::unique_ptr<MeasurementSession> m_session;
    std::unique_ptr<ListStore> m_store;
    std::unique_ptr<MeasurementListController> m_listController;
    std::unique_ptr<RecoveryStore> m_recovery;
    std::unique_ptr<MeasurementJournal> m_journal;
    std::unique_ptr<MeasurementSaver> m_saver;
    DialogPrompts m_prompts;
    std::unique_ptr<AthleteCommands> m_athleteCommands; // destroyed before the controller it uses
    SoundSignals *m_sounds = nullptr;
    TForm5 *m_form5 = nullptr;
    ReportCommands *m_reports = nullptr;
    FullScreenParts *m_fullScreen = nullptr;
    Zeitprotokoll m_zeitprotokoll;
    bool m_formShown = false;
    bool m_dataAvailable = false;
    bool m_fillingGrid = false;
    bool m_detailsShown = false;
};
