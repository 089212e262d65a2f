/*
 * The main window of the measuring program: it builds the widgets and wires the menu commands,
 * list views and measurement session together. Construction creates the list store and the layers
 * TCOM, MeasurementControlPort and MeasurementSession. Only when a data module is given does it
 * also create the list controller, the saver, the recovery and journal stores and the athlete
 * commands. On the first show, FormShow reads the settings, opens and upgrades the database, fills
 * the grids, applies the stored mode and offers measurements that were never saved. FormClose
 * stops a running session and writes the settings, and the destructor releases the session layers
 * in reverse order.
 */
#include "app/TForm1.h"

#include "acquisition/MeasurementControl.h"
#include "acquisition/MeasurementControlPort.h"
#include "app/AveragesListView.h"
#include "app/FrequencyChart.h"
#include "app/ListViewSetup.h"
#include "app/MatIndicator.h"
#include "app/MeasurementListView.h"
#include "app/MessageBoxPrompts.h"
#include "presentation/MeasurementSession.h"
#include "app/SoundSignals.h"
#include "app/StartHint.h"
#include "device/TCOM.h"
#include "device/TimerRecord.h"
#include "evaluation/JumpList.h"
#include "evaluation/WirbeloEvaluation.h"
#include "reports/ui/ExportCommands.h"
#include "settings/AppIniStore.h"
#include "settings/UserSettingsStore.h"
#include "storage/DatabaseError.h"
#include "storage/DatabaseFile.h"
#include "presentation/ListStore.h"
#include "presentation/MeasurementListController.h"
#include "presentation/ModeTable.h"
#include "storage/MeasurementJournal.h"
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
#include <QLocale>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cmath>

TForm1::TForm1(const TForm1Services &services, QWidget *parent)
    : QMainWindow(parent), m_settings(*services.settings), m_services(services)
{
    FormCreate();
}

TForm1::~TForm1()
{
    // This runs before the members are destroyed, so the event filter is removed and the session
    // is released before the link and port it was built on.
    FormDestroy();
}

// ---------------------------------------------------------------- life cycle

void TForm1::FormCreate()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Wirbelo"));
    setMinimumSize(800, 600);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    // The actions must exist before connectActions and the exporter connect to them.
    m_actions.create(this);
    m_store = std::make_unique<ListStore>();
    buildWidgets();
    connect(m_store.get(), &ListStore::tableChanged, this, [this](ListKind kind) { drawList(kind); });
    connect(m_store.get(), &ListStore::selectionChanged, this,
            [this](ListKind kind, int row) { drawSelection(kind, row); });

    // Each layer is built on the one made before it; FormDestroy releases them in the reverse
    // order.
    m_port = std::make_unique<TCOM>(m_services.ports);
    m_link = std::make_unique<MeasurementControlPort>(*m_port);
    m_session = std::make_unique<MeasurementSession>(m_settings, *m_services.state, *m_link, *m_store);
    m_sessionPrompts = std::make_unique<MessageBoxPrompts>(this);
    // The settings button of a port error opens the same dialog as the SetUp command.
    m_sessionPrompts->openSettings = [this] { SetUpExecute(); };
    m_session->setPrompts(m_sessionPrompts.get());
    m_sounds = new SoundSignals(this);
    m_session->setSounds(m_sounds);
    connectSession();
    CreateVollBildData();
    openFolder = [](const QString &folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };

    // Without a data module the window has no storage: no list controller, saver, recovery,
    // journal or athlete commands, and the export actions stay unconnected.
    if (m_services.data) {
        m_listController = std::make_unique<MeasurementListController>(*m_services.data, m_settings,
                                                                       *m_services.state, *m_store, *this);
        m_recovery = std::make_unique<RecoveryStore>(m_services.dataDirectory.path());
        m_saver = std::make_unique<MeasurementSaver>(*m_services.data, *m_recovery, m_settings);
        // After a save, the measurement lists are reloaded through the list controller.
        m_saver->setReloadList([this] { m_listController->Query1AfterScroll(); });
        m_session->setStorage(m_listController.get(), m_saver.get());
        m_journal = std::make_unique<MeasurementJournal>(m_recovery->folder());
        m_session->setJournal(m_journal.get());

        const AthleteCommandsWidgets widgets{this, ComboBox1, [this] { return chosenMeasurement(); }};
        m_athleteCommands = std::make_unique<AthleteCommands>(*m_services.data, *m_listController, widgets, m_prompts);
        m_athleteCommands->setOnAthleteListChanged([this] { fillAthleteGrid(); });

        auto *exporter = new ExportCommands(*m_services.data, m_settings, this, *m_listController);
        exporter->setAfterAthleteMoved([this] { fillAthleteGrid(); });
        connect(m_actions.aktSport, &QAction::triggered, exporter, &ExportCommands::aktSportExecute);
        connect(m_actions.aktGroup, &QAction::triggered, exporter, &ExportCommands::aktGroupExecute);
    }

    showRunning(false);
    // Nothing can be measured before the database is open and an athlete is current.
    setStartEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(Bemerkung), static_cast<QWidget *>(NTG),
                       static_cast<QWidget *>(Seitlich), static_cast<QWidget *>(CMJ)})
        w->hide();
    connectActions();
    connectDiagnostics();
    connectTrend();
    // The window sees every key before its controls do.
    qApp->installEventFilter(this);
}

void TForm1::connectActions()
{
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(m_actions.Beenden, &QAction::triggered, this, [this] { BeendenExecute(); });
    connect(m_actions.SetUp, &QAction::triggered, this, [this] { SetUpExecute(); });
    connect(m_actions.Wirbelo, &QAction::triggered, this, [this] { SwitchModus(1); });
    connect(m_actions.NTGe, &QAction::triggered, this, [this] { SwitchModus(2); });
    connect(m_actions.HinHer, &QAction::triggered, this, [this] { SwitchModus(4); });
    connect(m_actions.CMJ_Aktion, &QAction::triggered, this, [this] { SwitchModus(5); });
    connect(m_actions.Hopping, &QAction::triggered, this, [this] { SwitchModus(6); });
    connect(m_actions.ShowTab0, &QAction::triggered, this, [this] { ShowTab0(); });
    connect(m_actions.ShowTab1, &QAction::triggered, this, [this] { ShowTab1(); });
    connect(m_actions.ShowTab2, &QAction::triggered, this, [this] { ShowTab2(); });
    connect(m_actions.Action3, &QAction::triggered, this, [this] { Action3(); });

    // The row number that rowSelected carries is dropped here.
    connect(ListView4, &MeasurementListView::rowSelected, this, [this] { ListView4SelectItem(); });
    connect(ListView2, &MeasurementListView::rowSelected, this, [this] { ListView2SelectItem(); });
    connect(ListView5, &MeasurementListView::rowSelected, this, [this] { ListView5SelectItem(); });
    connect(CMJListView, &MeasurementListView::rowSelected, this, [this] { CMJListViewSelectItem(); });
    // In ListView4 and ListView2, a click enables deleting a measurement only when a row is
    // selected.
    for (MeasurementListView *list : {ListView4, ListView2}) {
        connect(list, &QAbstractItemView::clicked, this, [this, list] {
            m_actions.Messungloeschen->setEnabled(list->selectedRow() >= 0);
        });
    }
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, [this] { DBGrid1RowChanged(); });
    // activated fires only when the operator makes a choice, not when fillGroupSelector changes
    // the items in code.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connectAthleteCommands();
    connectReports();
}

void TForm1::connectAthleteCommands()
{
    AthleteCommands *c = m_athleteCommands.get();
    // Without a data module these actions, buttons and the grid's header and double-click stay
    // unconnected.
    if (!c)
        return;
    connect(m_actions.Neuer, &QAction::triggered, c, [c] { c->NeuerExecute(false); });
    // The shortcut-only Sportler action does the same as Neuer.
    connect(m_actions.Sportler, &QAction::triggered, c, [c] { c->NeuerExecute(false); });
    connect(m_actions.aendern, &QAction::triggered, c, [c] { c->aendernExecute(); });
    connect(m_actions.PatLoeschen, &QAction::triggered, c, [c] { c->PatLoeschenExecute(); });
    connect(m_actions.Suchen, &QAction::triggered, c, [c] { c->Suchen1Click(false); });
    connect(ToolButton1, &QToolButton::clicked, c, [c] { c->Suchen1Click(false); });
    // The two search buttons differ only in the flag they pass to Suchen1Click.
    connect(ToolButton2, &QToolButton::clicked, c, [c] { c->Suchen1Click(true); });
    connect(m_actions.Messungloeschen, &QAction::triggered, c, [c] { c->MessungloeschenExecute(); });
    connect(m_actions.AlleLoeschen, &QAction::triggered, c, [c] { c->AlleLoeschenExecute(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, c,
            [c](int column) { c->DBGrid1TitleClick(column); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, c, [c] { c->aendernExecute(); });

    // The context menu the four measurement lists share: "Notiz hinzufügen".
    auto *note = new QAction(tr("Notiz hinzufügen"), this);
    // One action object serves the context menus of all four lists.
    note->setObjectName(QStringLiteral("Kommunikationprfen1"));
    connect(note, &QAction::triggered, c, [c] { c->Kommunikationprfen1Click(); });
    for (MeasurementListView *list : {ListView4, ListView2, ListView5, CMJListView}) {
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addAction(note);
    }
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormShow runs only once; later shows, after hiding or minimising, do nothing extra.
    if (!m_formShown) {
        m_formShown = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    // The stored settings replace the ones given at construction before anything below reads them.
    if (m_services.ini)
        m_settings = m_services.ini->read();
    if (m_services.userStore)
        m_services.userStore->read();
    LoadVollBildData();
    // This runs after the settings are read, so it uses the stored values.
    control().applyAbbruchT();
    m_sounds->setEnabled(m_settings.TonAn);
    discoverSerialPorts();

    Bemerkung->setCurrentWidget(TabSheet1);

    if (m_services.data) {
        TDataModule1 &data = *m_services.data;
        // Any DatabaseError from the connection, the file preparation or the schema upgrade ends
        // FormShow here. m_dataAvailable then stays false, and InitDBs, SwitchModus and the grid
        // setup below do not run.
        try {
            data.setConnection(DatabaseConnectionSettings::resolve(m_settings, m_services.dataDirectory.path()));
            // A fresh data directory (and its database) is made on the first
            // start; a configured location that is missing is reported instead.
            DatabaseFile::prepareForStart(data.connectionSettings());
            data.UpgradeSchema();
        } catch (const DatabaseError &e) {
            // The window stays open without data.
            QMessageBox::critical(this, windowTitle(), e.message());
            return;
        }
        // Any std::exception is caught here. A DatabaseError shows its own message; any other
        // exception shows what().
        try {
            data.OpenQueries();
        } catch (const std::exception &e) {
            // A damaged database: say which file and why before the program ends.
            const auto *db = dynamic_cast<const DatabaseError *>(&e);
            QMessageBox::critical(this, windowTitle(),
                                  tr("Die Datenbank \"%1\" kann nicht geöffnet werden.")
                                          .arg(QDir::toNativeSeparators(data.connectionSettings().location))
                                      + QStringLiteral("\n\n")
                                      + (db ? db->message() : QString::fromLocal8Bit(e.what())));
            // The first show comes before the message loop runs, and an exit
            // asked for then is lost: ask for it once the loop has started.
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
            return;
        }
        // This flag is set only after every step has succeeded. It gates the athlete grid, the
        // recovery offers and the query navigation by key.
        m_dataAvailable = true;
    }

    InitDBs();
    m_sounds->load(m_services.programFolder);
    LMDLabel1->setText(QStringLiteral("00:00"));
    if (m_dataAvailable)
        fillAthleteGrid();
    // Applying the stored mode also sets the window title and the menu checks and reloads the
    // lists for the current athlete.
    SwitchModus(m_settings.Modus);
    applySampleWidths();
    // Column 5 gets its title here. Before this, fitGridColumns skips that column; afterwards it
    // elides the title.
    DBGrid1->horizontalHeaderItem(5)->setText(tr("Bemerkungen"));
    fitGridColumns();
    fillGroupSelector();
    FormResize();
    updateStartHint();
    // Recovered and interrupted measurements are offered only when a working database can store
    // them.
    if (m_dataAvailable) {
        offerRecoveredMeasurements();
        offerInterruptedMeasurements();
    }
}

void TForm1::InitDBs()
{
    const QFontMetrics fm(DBGrid1->font());
    // Each sample string sets the width of the grid column with the same index, 0 to 4;
    // fitGridColumns later resizes columns 4 and 5.
    const QStringList samples = {QStringLiteral("10000"), QStringLiteral("DesoxyribonukleinSäure"),
                                 QStringLiteral("Hans Mustermann"), QStringLiteral("012.12.20040"),
                                 QStringLiteral("DesoxyribonukleinSäureDesoxyribonukleinSäure")};
    for (int i = 0; i < samples.size(); ++i)
        DBGrid1->setColumnWidth(i, fm.horizontalAdvance(samples[i]));
    // The spaces around the time sample widen the column beyond the text itself.
    ListView2->setColumnWidth(2, QFontMetrics(ListView2->font()).horizontalAdvance(QStringLiteral("  15:00:00  ")));
    // The bar between the halves is as high as its tool buttons (and the selector).
    Panel31->setFixedHeight(std::max(ToolButton1->sizeHint().height(), ComboBox1->sizeHint().height()) + 10);
}

void TForm1::fillGroupSelector()
{
    if (m_dataAvailable && m_athleteCommands) {
        m_athleteCommands->fillGroupSelector();
    } else {
        // Without a database there are no groups to offer.
        ComboBox1->clear();
        ComboBox1->addItem(tr("alle"));
    }
    // FormResize places the selector by its width, so the width must match the new items.
    ComboBox1->adjustSize();
}

void TForm1::ComboBox1Change()
{
    if (m_athleteCommands)
        m_athleteCommands->ComboBox1Change();
}

void TForm1::offerRecoveredMeasurements()
{
    // The operator is asked once per pending file. Yes stores the file and reloads the lists,
    // Discard deletes it, and No leaves it in place.
    for (const QString &path : m_recovery->pending()) {
        const auto answer = QMessageBox::question(
            this, windowTitle(),
            tr("Eine Messung konnte nicht gespeichert werden und liegt in der Datei\n%1.\n\nJetzt speichern?")
                .arg(QDir::toNativeSeparators(path)),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Discard, QMessageBox::Yes);
        // A failure with one file is shown, and the loop goes on with the next.
        try {
            if (answer == QMessageBox::Yes) {
                m_recovery->store(path, *m_services.data);
                Query1AfterScroll();
            } else if (answer == QMessageBox::Discard) {
                m_recovery->discard(path);
            }
        } catch (const std::exception &e) {
            QMessageBox::critical(this, windowTitle(), DatabaseError::textOf(e));
        }
    }
}

void TForm1::offerInterruptedMeasurements()
{
    // Journals of measurements that a crash or a power loss interrupted.
    for (const QString &path : MeasurementJournal::pending(m_recovery->folder())) {
        try {
            // Reading may throw; like a failed store, the error is reported and the next journal
            // is tried.
            const JournalContents journal = MeasurementJournal::read(path);
            if (!journal.store) {
                // A stop at that point would have stored nothing either.
                QFile::remove(path);
                continue;
            }
            // The event count is the size of the raw data divided by TimerRecord::RecordSize, so
            // only whole records are counted.
            const auto answer = QMessageBox::question(
                this, windowTitle(),
                tr("Eine Messung wurde durch ein unerwartetes Programmende unterbrochen.\n"
                   "Begonnen: %1, aufgezeichnet bis: %2 (%3 Ereignisse).\nDatei: %4\n\nJetzt speichern?")
                    .arg(QLocale().toString(journal.started, QLocale::ShortFormat),
                         journal.lastWritten.toString(QStringLiteral("HH:mm:ss")))
                    .arg(journal.row.datenfeld.size() / TimerRecord::RecordSize)
                    .arg(QDir::toNativeSeparators(path)),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Discard, QMessageBox::Yes);
            if (answer == QMessageBox::Yes) {
                MeasurementJournal::store(path, *m_services.data);
                Query1AfterScroll();
            } else if (answer == QMessageBox::Discard) {
                QFile::remove(path);
            }
        } catch (const std::exception &e) {
            const auto *db = dynamic_cast<const DatabaseError *>(&e);
            QMessageBox::critical(this, windowTitle(), db ? db->message() : QString::fromLocal8Bit(e.what()));
        }
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The close event is passed on unchanged, and the default handling accepts it, so FormClose
    // runs on every close and the window then closes.
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::FormClose()
{
    closeFullScreenWindows();
    // Toggling a running session stops it before the settings are written.
    if (m_session->isRunning())
        m_session->toggle();
    if (m_services.ini) {
        QString message;
        if (!m_services.ini->write(m_settings, &message))
            QMessageBox::critical(this, windowTitle(), message);
    }
    m_sounds->unload();
}

void TForm1::FormDestroy()
{
    // The filter is removed first, so no key reaches FormKeyDown while the members are being torn
    // down.
    qApp->removeEventFilter(this);
    // The session, link and port are released in reverse order of creation, each before the object
    // it was built on.
    m_session.reset();
    m_link.reset();
    m_port.reset(); // closes the port when it is open
}

void TForm1::BeendenExecute()
{
    m_port->Close();
    close();
}

// ---------------------------------------------------------------- mode

void TForm1::SwitchModus(int Stat)
{
    // The current athlete's ID is kept so that athlete can be found again after the mode change.
    // It is 0 when there is no athlete.
    long long athleteId = 0;
    if (m_dataAvailable && m_services.data->Query1.Active() && !m_services.data->Query1.IsEmpty())
        athleteId = m_services.data->Query1.FieldByName(QStringLiteral("ID")).AsInteger();

    const Mode mode = modeOf(Stat);
    // Only modes with a menu command have an action to check; the header gives mode 3 no command.
    for (const ModeRow *row = ModeTable::begin(); row != ModeTable::end(); ++row) {
        if (row->hasMenuCommand)
            m_actions.modeAction(modeNumber(row->mode))->setChecked(row->mode == mode);
    }
    // An unknown number leaves the title as it was, but it is still stored in Modus.
    if (knownMode(Stat))
        setWindowTitle(ModeTable::windowTitle(mode));
    m_settings.Modus = Stat;

    if (m_dataAvailable && m_services.data->Query1.Active()) {
        // A reload is asked for directly only when the list is empty or the athlete can no longer
        // be found.
        DataCursor &q1 = m_services.data->Query1;
        // Re-locating the athlete reloads the list for the new mode.
        if (q1.IsEmpty() || !q1.Locate(QStringLiteral("ID"), athleteId))
            Query1AfterScroll();
    }
    updateModeCommands();
    updateStartHint();
    // modeChanged is optional and is called last, after the window shows the new mode.
    if (modeChanged)
        modeChanged(Stat);
}

void TForm1::updateModeCommands()
{
    // An unknown Modus disables both full-screen commands.
    const std::optional<Mode> mode = knownMode(m_settings.Modus);
    const bool fullScreenMode = mode && ModeTable::row(*mode).offersFullScreen;
    m_actions.VollBildAn->setEnabled(fullScreenMode);
    m_actions.VollbildOptionen->setEnabled(fullScreenMode);
}

// ---------------------------------------------------------------- keys, tabs, layout

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the whole application, so it also sees the grid viewport's
    // resizes, which refit the group and remark columns.
    if (DBGrid1 && watched == DBGrid1->viewport() && event->type() == QEvent::Resize)
        fitGridColumns();
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Keys count only for widgets in this window and only while no modal dialog is open, so
        // typing in a dialog never reaches FormKeyDown.
        if (w && w->window() == this && !QApplication::activeModalWidget()) {
            auto *key = static_cast<QKeyEvent *>(event);
            // A handled key is swallowed, so the focused control does not act on it as well.
            if (FormKeyDown(key->key(), key->modifiers()))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    bool used = false;
    // The keys are checked one after another. The function keys set used and fall through, while
    // Enter, Delete and the arrows return at once.
    if (key == Qt::Key_F5) {
        if (storedRowsMayBeShown())
            Query1AfterScroll();
        // F5 counts as handled even when storedRowsMayBeShown forbids the reload.
        used = true;
    }
    if (key == Qt::Key_F12 && ctrl) {
        if (toggleRawDataViewer)
            toggleRawDataViewer();
        used = true;
    }
    if (key == Qt::Key_F11 && ctrl) {
        // Ctrl+F11 sets columns 9 and 10 of ListView4 to 100 pixels and remembers those widths for
        // the Wirbelo list.
        ListView4->setColumnWidth(9, 100);
        ListView4->setColumnWidth(10, 100);
        rememberShownWidths(ListKind::Wirbelo);
        used = true;
    }
    if (key == Qt::Key_F10 && ctrl) {
        if (openFolder)
            openFolder(m_services.dataDirectory.path());
        used = true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter belongs to the window only while nothing else is open: a
        // Return meant for a menu, a drop-down or another window starts nothing.
        if (!enterStartsMeasurement())
            return false;
        // The start button decides: no athlete, no measurement.
        if (SpeedButton1->isEnabled())
            SpeedButton1Click();
        return true;
    }
    // Delete acts on the focused widget. On the athlete grid it deletes the athlete; on a
    // measurement list it deletes only when the store has a selected row there; in any other
    // widget it passes through.
    if (key == Qt::Key_Delete) {
        if (DBGrid1->hasFocus()) {
            if (m_athleteCommands)
                m_athleteCommands->PatLoeschenExecute();
            return true;
        }
        for (const MeasurementListView *list : {ListView5, ListView2, CMJListView, ListView4}) {
            if (list->hasFocus()) {
                if (m_store->table(list->kind()).selectedRow >= 0 && m_athleteCommands)
                    m_athleteCommands->MessungloeschenExecute();
                return true;
            }
        }
    }
    // Up and Down step through Query2 on every tab but the first, and they are swallowed there
    // even when no step is taken.
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && Bemerkung->currentIndex() >= 1) {
        if (m_dataAvailable && m_services.data->Query2.Active() && storedRowsMayBeShown()) {
            if (key == Qt::Key_Down)
                m_services.data->Query2.Next();
            else
                m_services.data->Query2.Prior();
        }
        return true;
    }
    return used;
}

bool TForm1::enterStartsMeasurement() const
{
    // Keys reach this window only while it has the focus (eventFilter); a
    // dialog or a popup (menu, drop-down list, calendar) takes them first.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    // The menu bar is being worked with the keyboard (Alt, arrows).
    if (menuBar()->activeAction() || menuBar()->hasFocus())
        return false;
    return true;
}

void TForm1::ShowTab0() { Bemerkung->setCurrentIndex(0); }
void TForm1::ShowTab1() { Bemerkung->setCurrentIndex(1); }
// ShowTab2 selects tab 3 and Action3 selects tab 4, so tab 2 has no shortcut here.
void TForm1::ShowTab2() { Bemerkung->setCurrentIndex(3); }
void TForm1::Action3() { Bemerkung->setCurrentIndex(4); }

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize()
{
    // Nothing is laid out until the widgets exist, judged by Panel31.
    if (!Panel31)
        return;
    // The upper panel takes half the tab's height, and Panel6 matches it.
    Panel2->setFixedHeight(std::max(0, TabSheet2->height() / 2));
    Panel6->setFixedHeight(Panel2->height());

    const int barHeight = Panel31->height();
    ToolBar1->adjustSize();
    // The bar is laid out from right to left, with each item centred vertically. The tool bar sits
    // 4 px from the right edge, and the selector and Label18 each sit 10 px further left. Label19
    // runs from x 10 to 10 px before Label18.
    ToolBar1->move(Panel31->width() - ToolBar1->width() - 4, (barHeight - ToolBar1->height()) / 2);
    ComboBox1->move(ToolBar1->x() - ComboBox1->width() - 10, (barHeight - ComboBox1->height()) / 2);
    Label18->adjustSize();
    Label18->setFixedHeight(std::max(0, barHeight - 4));
    Label18->move(ComboBox1->x() - Label18->width() - 10, (barHeight - Label18->height()) / 2);
    Label19->move(10, Label18->y());
    Label19->resize(std::max(0, Label18->x() - 20), Label18->height());

    // Panel14 is 35% of Panel27's width; for example, 1000 px gives 350.
    Panel14->setFixedWidth(int(std::nearbyint(0.35 * Panel27->width())));
    // The time display as large as its panel allows, never cut off.
    QFont timeFont = LMDLabel1->font();
    // The room is the panel width less 40 px, but never less than 40 px; a 300 px panel, for
    // example, gives 260 px.
    const int room = std::max(40, Panel14->width() - 40);
    int size = 110;
    timeFont.setPixelSize(size);
    // The size shrinks from 110 px in 4 px steps until "00:00" fits. It stops at 18 px at the
    // least: 22 is still above 20, so one more step gives 18.
    while (size > 20 && QFontMetrics(timeFont).horizontalAdvance(QStringLiteral("00:00")) > room) {
        size -= 4;
        timeFont.setPixelSize(size);
    }
    LMDLabel1->setFont(timeFont);
    // Matte2 takes half of Panel1's height less 8 px.
    Matte2->setFixedHeight(std::max(0, Panel1->height() / 2 - 8));
    NTGResize();
}

void TForm1::fitGridColumns()
{
    // Groups and remarks share what the fixed columns leave, so all six
    // columns stay in view on a small screen (long texts are elided and shown
    // whole as the cell's tooltip). Where even that does not fit, the grid
    // scrolls as usual.
    QHeaderView *header = DBGrid1->horizontalHeader();
    int fixed = 0;
    for (int c = 0; c < 4; ++c)
        fixed += header->sectionSize(c);
    // For example, a 900 px viewport with fixed columns adding up to 600 leaves 300, or 150 for
    // each column. An odd rest gives the extra pixel to column 5, so 301 becomes 150 and 151. A
    // negative rest falls back to the minimum section size.
    const int rest = DBGrid1->viewport()->width() - fixed;
    header->resizeSection(4, std::max(header->minimumSectionSize(), rest / 2));
    header->resizeSection(5, std::max(header->minimumSectionSize(), rest - rest / 2));
    // A title wider than its column ends in "…" rather than being clipped;
    // the whole title is the tooltip.
    const QFontMetrics fm(header->font());
    const QString titles[] = {tr("GRUPPEN"), tr("Bemerkungen")};
    for (int c = 4; c <= 5; ++c) {
        QTableWidgetItem *item = DBGrid1->horizontalHeaderItem(c);
        const QString &title = titles[c - 4];
        if (!item || (c == 5 && item->text() != title && item->toolTip() != title))
            continue; // column 5 gets its title with the first show
        item->setToolTip(title);
        // The elided title is made 10 px narrower than its section.
        item->setText(fm.elidedText(title, Qt::ElideRight, header->sectionSize(c) - 10));
    }
}

void TForm1::NTGResize()
{
    // NTG_FELD takes 45% of Panel1's width; for example, 800 px gives 360. FormResize calls this
    // last.
    NTG_FELD->setFixedWidth(int(std::nearbyint(0.45 * Panel1->width())));
}
