// The main window with a real database, the simulated device on a
// pseudo-terminal and short scripted athletes: every mode runs to its own
// end, stores exactly what the device sent and shows it in its list.
#include "AppTestBench.h"
#include "DeviceStream.h"
#include "ListViewCells.h"

#include "acquisition/MeasurementControl.h"
#include "app/AppFonts.h"
#include "app/AveragesListView.h"
#include "app/MeasurementListView.h"
#include "app/SoundSignals.h"
#include "device/TCOM.h"
#include "reports/ReportInput.h"
#include "reports/ui/ReportCommands.h"
#include "presentation/ListStore.h"
#include "storage/RecoveryStore.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QInputDialog>
#include <QTimer>
#include <QToolButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <sys/ioctl.h>

namespace {

void contact(AthleteScript &s, int channel, double press, double release)
{
    s.add(press, channel, true);
    s.add(release, channel, false);
}

// Alternating steps from 0.2 s to about 3.5 s.
AthleteScript steps()
{
    AthleteScript s;
    int foot = 1;
    for (double t = 0.2; t < 3.5; t += 0.125) {
        contact(s, foot, t, t + 0.080);
        foot = 3 - foot;
    }
    s.sort();
    return s;
}

// Two-footed landings: support 200 ms, flight 500 ms between them.
AthleteScript jumps(int supportPhases)
{
    AthleteScript s;
    double land = 0.3;
    for (int j = 0; j < supportPhases; ++j) {
        s.add(land, 1, true);
        s.add(land + 0.010, 2, true);
        s.add(land + 0.180, 1, false);
        s.add(land + 0.200, 2, false);
        land += 0.700;
    }
    return s;
}

// Starts on mat 1, then jumps from mat to mat (contact 200 ms, flight 200 ms).
AthleteScript sideways()
{
    AthleteScript s;
    s.add(0.2, 1, true);
    s.add(0.5, 1, false);
    int mat = 2;
    for (double t = 0.7; t < 6.0; t += 0.4) {
        contact(s, mat, t, t + 0.2);
        mat = 3 - mat;
    }
    return s;
}

// Stands, jumps with a 412 ms flight, lands.
AthleteScript cmj()
{
    AthleteScript s;
    s.add(0.200, 1, true);
    s.add(0.210, 2, true);
    s.add(0.600, 1, false);
    s.add(0.610, 2, false);
    s.add(1.022, 1, true);
    s.add(1.030, 2, true);
    return s;
}

// Hops on mat 1: contact 200 ms, flight 300 ms.
AthleteScript hopping(int contacts)
{
    AthleteScript s;
    for (int k = 0; k < contacts; ++k)
        contact(s, 1, 0.2 + 0.5 * k, 0.4 + 0.5 * k);
    return s;
}

// Answers the next text input box with the given text.
void answerNextInput(QObject *owner, const QString &text)
{
    auto *poll = new QTimer(owner);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, text] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        box->setTextValue(text);
        box->accept();
    });
    poll->start();
}

// Clicks a button of the next message box that opens (a box that asks which
// button was clicked, not for its result code).
void clickInNextMessageBox(QObject *owner, QMessageBox::StandardButton button, QString *textSeen)
{
    auto *poll = new QTimer(owner);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, button, textSeen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->button(button))
            return;
        *textSeen = box->text();
        poll->stop();
        poll->deleteLater();
        box->button(button)->click();
    });
    poll->start();
}

using Cells = QMap<int, QString>; // column -> text of the first list row (trimmed)

// Closes the next message box with OK and keeps its text.
void answerNextMessage(QObject *owner, QString *text)
{
    auto *poll = new QTimer(owner);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        *text = box->text();
        box->accept();
    });
    poll->start();
}

} // namespace

Q_DECLARE_METATYPE(AthleteScript)

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startUpOnAFreshDataDirectory();
    void firstStartCreatesTheDataDirectory();
    void aMissingConfiguredDatabaseCreatesNothing();
    void previewFromTheMenuPrintsTheCurrentAthlete();
    void everyModeRunsToItsOwnEnd_data();
    void everyModeRunsToItsOwnEnd();
    void sidewaysFalseStartIsNotStored();
    void portErrorCancelLeavesEverythingIdle();
    void unpluggedDeviceStopsInOrder();
    void stopByHandTakesInEveryArrivedFrame();
    void modeSwitchRebuildsTheListAndF5Reloads();
    void closingWritesTheSettings();
    void athleteCommandsFromTheMenusAndLists();
    void athleteGridShowsWholeBirthDates_data();
    void athleteGridShowsWholeBirthDates();
    void storedRowsAreNotEvaluatedIntoARunningMeasurement();
    void aQueryThatCannotBeOpenedEndsTheProgram();
    void singleJumpStopsAtTheLanding();
    void deleteKeyInAListDeletesItsSelectedMeasurement();
    void aLongListFollowsItsSelectionAndDeletesTheRightRow();
    void recoveredMeasurementIsOfferedAtStartUp();
};

void TestMainWindow::initTestCase()
{
    // The fonts of the program: its widths and clipping depend on them.
    AppFonts::registerTahoma();
    QLocale::setDefault(QLocale::c());
}

void TestMainWindow::startUpOnAFreshDataDirectory()
{
    AppTestBench bench(3);
    QVERIFY(bench.valid());
    QVERIFY(QFile::exists(bench.dataDirectory() + QStringLiteral("Data.gdb")));
    TForm1 &w = *bench.window;
    // Mode 3 from the settings: caption "NTG", no mode command marked.
    QCOMPARE(w.windowTitle(), QStringLiteral("NTG"));
    for (QAction *a : {w.actions().Wirbelo, w.actions().NTGe, w.actions().HinHer, w.actions().CMJ_Aktion,
                       w.actions().Hopping})
        QVERIFY(!a->isChecked());
    QCOMPARE(w.ComboBox1->itemText(0), QStringLiteral("alle"));
    QCOMPARE(w.DBGrid1->horizontalHeaderItem(5)->text(), QStringLiteral("Bemerkungen"));
    // No athlete: nothing can be started, no athlete command is open.
    QVERIFY(!w.SpeedButton1->isEnabled());
    QVERIFY(!w.actions().PatLoeschen->isEnabled());
    QCOMPARE(w.SpeedButton1->text(), MeasurementControl::startCaption());
    QCOMPARE(w.LMDLabel1->text(), QStringLiteral("00:02")); // the exercise time
    QVERIFY(w.sounds().beepLoaded() && w.sounds().hBeepLoaded());
    QVERIFY(w.minimumSize() == QSize(800, 600));
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    QList<int> switched;
    w.modeChanged = [&switched](int mode) { switched << mode; };
    w.SwitchModus(1);
    QVERIFY(w.SpeedButton1->isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral("Wirbelo"));
    QVERIFY(w.actions().Wirbelo->isChecked());
    QVERIFY(w.actions().VollBildAn->isEnabled());
    w.SwitchModus(5);
    QVERIFY(!w.actions().VollBildAn->isEnabled());
    QVERIFY(w.actions().CMJ_Aktion->isChecked() && !w.actions().Wirbelo->isChecked());
    QCOMPARE(switched, QList<int>({1, 5}));
}

void TestMainWindow::firstStartCreatesTheDataDirectory()
{
    // The very first start on a machine: not even the data directory exists.
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("Kelvora/Wirbelo/"));
    AppSettings settings;
    MeasurementState state;
    TDataModule1 data;
    QMap<int, QString> noPorts;
    PortMap ports(&noPorts);
    AppIniStore ini(folder + QStringLiteral("app.ini"));
    TForm1Services services;
    services.settings = &settings;
    services.ini = &ini;
    services.dataDirectory = DataDirectory(folder);
    services.data = &data;
    services.state = &state;
    services.ports = &ports;
    services.programFolder = QCoreApplication::applicationDirPath();
    TForm1 window(services);
    // Before the database is open nothing can be started.
    QVERIFY(!window.SpeedButton1->isEnabled());
    window.show();
    QVERIFY(window.dataAvailable());
    QVERIFY(QFile::exists(folder + QStringLiteral("Data.gdb")));
    QVERIFY(!window.SpeedButton1->isEnabled()); // still no athlete
    window.close();
    QVERIFY(QFile::exists(folder + QStringLiteral("app.ini")));
}

void TestMainWindow::everyModeRunsToItsOwnEnd_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("hopTarget");      // hop target 2 and a long quiet time
    QTest::addColumn<AthleteScript>("script");
    QTest::addColumn<QString>("panel");       // shown while running
    QTest::addColumn<int>("nummer");          // stored mode
    QTest::addColumn<int>("reserve1");        // -1: not checked
    QTest::addColumn<int>("minRecords");      // records stored: a prefix of the script's
    QTest::addColumn<int>("maxRecords");      // -1: the whole script
    QTest::addColumn<QString>("list");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<int>("jumpRows");        // -1: no details shown; -2: no jump list in this mode
    QTest::addColumn<bool>("endSignal");      // the end signal sounded

    // Mode 1: presses counted between the countdown and the end (1 s .. 3 s).
    int counted = 0;
    for (const ScriptEvent &e : steps().events)
        counted += e.pressed && e.time >= 1.0 && e.time <= 3.0;
    QTest::newRow("1 Wirbelo: countdown 1 s + exercise 2 s")
        << 1 << false << steps() << "Bemerkung" << 1 << 30 << 20 << 1000 << "ListView4"
        << Cells{{1, "00:02"}, {9, QString::number(counted)}} << -2 << true;
    QTest::newRow("2 single jump: quiet time")
        << 2 << false << jumps(2) << "NTG" << 2 << -1 << 8 << -1 << "ListView2"
        << Cells{{0, "1"}, {3, "200"}, {6, "500"}, {7, "1.25"}, {8, "30.66"}} << -1 << false;
    QTest::newRow("3 series of jumps becomes mode 3")
        << 2 << false << jumps(4) << "NTG" << 3 << -1 << 16 << -1 << "ListView2" << Cells{{4, "..."}} << 4
        << false;
    // Started with the fourth record (0.9 s); ticks 1, 2, 3 after it end the
    // exercise at 3 s. Landings at 0.7, 1.1, ..., 2.7 are correct contacts;
    // mat 1: 300 ms standing at the start, then 200 ms contacts.
    QTest::newRow("4 sideways: exercise time")
        << 4 << false << sideways() << "Seitlich" << 4 << 30 << 14 << 14 << "ListView5"
        << Cells{{3, "6"}, {4, "225"}, {5, "200"}, {6, "200"}} << -2 << true;
    QTest::newRow("5 CMJ: the flight")
        << 5 << false << cmj() << "CMJ" << 5 << -1 << 6 << -1 << "CMJListView"
        << Cells{{3, "412.00"}, {4, "20.81"}} << -2 << false;
    // Stopped at the sixth press (jump list: 2 + 4 rows).
    QTest::newRow("6 hopping: hop target")
        << 6 << true << hopping(12) << "NTG" << 6 << -1 << 11 << 11 << "ListView2" << Cells{{4, "..."}} << 6
        << false;
}

void TestMainWindow::everyModeRunsToItsOwnEnd()
{
    QFETCH(int, mode);
    QFETCH(bool, hopTarget);
    QFETCH(AthleteScript, script);
    QFETCH(QString, panel);
    QFETCH(int, nummer);
    QFETCH(int, reserve1);
    QFETCH(int, minRecords);
    QFETCH(int, maxRecords);
    QFETCH(QString, list);
    QFETCH(Cells, cells);
    QFETCH(int, jumpRows);
    QFETCH(bool, endSignal);

    AppTestBench bench(mode, [hopTarget](AppSettings &s) {
        if (hopTarget) {
            s.HoppingOptions = 1;
            s.HoppingCount = 2;
            s.AbbruchT = 10;
        }
    });
    QVERIFY(bench.valid());
    bench.setScript(script);
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    TForm1 &w = *bench.window;
    const QString title = w.windowTitle();
    bench.pressEnter();
    QVERIFY(w.control().isRunning());
    QCOMPARE(w.SpeedButton1->text(), MeasurementControl::stopCaption());
    QVERIFY(!w.DBGrid1->isEnabled());
    QVERIFY(w.findChild<QWidget *>(panel)->isVisible());
    QVERIFY(bench.waitUntilIdle(20000));
    QCOMPARE(w.SpeedButton1->text(), MeasurementControl::startCaption());
    QVERIFY(w.DBGrid1->isEnabled());

    // Stored: exactly what the device sent, up to the end.
    const QList<StoredUnit> units = bench.units();
    QCOMPARE(units.size(), 1);
    QCOMPARE(units[0].nummer, nummer);
    if (reserve1 >= 0)
        QCOMPARE(units[0].reserve1, reserve1);
    const QByteArray expected = AppTestBench::expectedRecords(script);
    const int stored = int(units[0].datenfeld.size() / 9);
    QVERIFY2(stored >= minRecords, qPrintable(QString::number(stored)));
    QCOMPARE(stored, maxRecords < 0 ? int(expected.size() / 9) : std::min(stored, maxRecords));
    QCOMPARE(units[0].datenfeld, expected.left(units[0].datenfeld.size()));
    if (hopTarget)
        QCOMPARE(units[0].hoppingOpt.toInt(), 2);
    // The mode stored is the mode in force; caption and menu marks stay.
    QCOMPARE(w.settings().Modus, nummer);
    QCOMPARE(w.windowTitle(), title);

    // Shown in the mode's list.
    const auto *shown = w.findChild<QAbstractItemView *>(list);
    QVERIFY(shown);
    QCOMPARE(ListViewCells::rowCount(shown), 1);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        QCOMPARE(ListViewCells::text(shown, 0, it.key()).trimmed(), it.value());
    if (jumpRows == -1)
        QVERIFY(!w.NTG_FELD->isVisible());
    if (jumpRows >= 0) {
        QVERIFY(w.NTG_FELD->isVisible());
        QCOMPARE(w.ListView3->topLevelItemCount(), jumpRows);
    }
    if (endSignal)
        QVERIFY(w.sounds().hBeepCount() >= 1);

    if (mode == 1) {
        // The caption line and the frequency page show the measurement.
        QVERIFY(!w.Label19->text().isEmpty());
        QVERIFY(w.ListView1->topLevelItemCount() > 1);
        w.ShowTab1();
        QCOMPARE(w.Bemerkung->currentIndex(), 1);
        w.ShowTab2();
        QCOMPARE(w.Bemerkung->currentIndex(), 1);
    }
    if (nummer == 3) {
        QCOMPARE(w.ListView3->topLevelItem(0)->text(2).trimmed(), QStringLiteral("500"));
        QVERIFY(w.ListView3->topLevelItem(3)->text(2).isEmpty());
    }
    if (hopTarget) {
        QVERIFY(w.ListView6->isVisible());
        QCOMPARE(w.ListView6->topLevelItem(0)->text(0), QStringLiteral("2"));
        QVERIFY(w.ListView6->warningText().isEmpty());
    }
}

void TestMainWindow::aMissingConfiguredDatabaseCreatesNothing()
{
    // The configured location is on a share that is not mounted: the program
    // says so and makes neither the folders nor an empty database.
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("daten/"));
    QVERIFY(QDir().mkpath(folder));
    const QString missing = top.filePath(QStringLiteral("netz/freigabe/Data.gdb"));
    AppSettings initial;
    initial.DatabaseLocation = missing;
    AppIniStore ini(folder + QStringLiteral("app.ini"));
    QVERIFY(ini.write(initial));

    AppSettings settings;
    MeasurementState state;
    TDataModule1 data;
    QMap<int, QString> noPorts;
    PortMap ports(&noPorts);
    TForm1Services services;
    services.settings = &settings;
    services.ini = &ini;
    services.dataDirectory = DataDirectory(folder);
    services.data = &data;
    services.state = &state;
    services.ports = &ports;
    services.programFolder = QCoreApplication::applicationDirPath();
    TForm1 window(services);
    QString message;
    answerNextMessage(&window, &message);
    window.show();
    QVERIFY(!window.dataAvailable());
    QVERIFY2(message.contains(QDir::toNativeSeparators(missing)), qPrintable(message));
    QVERIFY(!QFileInfo::exists(top.filePath(QStringLiteral("netz"))));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("Data.gdb")));
    QVERIFY(!window.SpeedButton1->isEnabled());
}

void TestMainWindow::previewFromTheMenuPrintsTheCurrentAthlete()
{
    AppTestBench bench(2);
    QVERIFY(bench.valid());
    bench.setScript(jumps(4));
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    TForm1 &w = *bench.window;
    bench.pressEnter();
    QVERIFY(bench.waitUntilIdle());
    QTemporaryDir folder;
    QStringList opened;
    w.reports()->previewFolder = [&folder] { return folder.path(); };
    w.reports()->openFile = [&opened](const QString &path) { opened << path; };
    w.actions().VorschauDrucken->trigger();
    QCOMPARE(opened.size(), 1);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), opened[0], QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
    // The athlete line, the series row and its jump list under the mode-3 title.
    QVERIFY2(pdf.contains(QStringLiteral("Berg , Anna")), qPrintable(pdf));
    QVERIFY(pdf.contains(QStringLiteral("NTG")));
    QVERIFY(pdf.contains(QStringLiteral("Anzahl")));
    QCOMPARE(pdf.count(QStringLiteral(" 500 ")), 3);

    // Mode 1 prints with the widths the list has on screen.
    w.SwitchModus(1);
    w.ListView4->setColumnWidth(2, 321);
    const ReportInput input = w.currentReportInput();
    QCOMPARE(input.mode, 1);
    QCOMPARE(input.list.shownWidths.value(2), 321);
    QCOMPARE(input.heading.name, QStringLiteral("Berg"));
}

void TestMainWindow::sidewaysFalseStartIsNotStored()
{
    AppTestBench bench(4);
    QVERIFY(bench.valid());
    AthleteScript script;
    // The first record shows both mats free: nobody stands on a mat.
    script.add(0.2, 1, false);
    script.add(0.4, 1, true);
    script.add(0.8, 1, false);
    bench.setScript(script);
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    QString message;
    bench.answerNextMessageBox(QMessageBox::Ok, &message);
    bench.pressEnter();
    QVERIFY(bench.waitUntilIdle());
    QTRY_COMPARE_WITH_TIMEOUT(message, MeasurementControl::startConditionsText(), 10000);
    QVERIFY(bench.units().isEmpty());
}

void TestMainWindow::portErrorCancelLeavesEverythingIdle()
{
    AppTestBench bench(2, [](AppSettings &s) { s.ComPort = 7; });
    QVERIFY(bench.valid());
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    TForm1 &w = *bench.window;
    QString message;
    bench.answerNextMessageBox(QMessageBox::Cancel, &message);
    bench.pressEnter();
    // The specified text first, then which port and why.
    QVERIFY2(message.startsWith(MeasurementControl::portErrorText() + QStringLiteral("\n\nAnschluss: COM7\n")),
             qPrintable(message));
    QCOMPARE(w.SpeedButton1->text(), MeasurementControl::startCaption());
    QVERIFY(!w.control().Timer2().isActive());
    QVERIFY(!w.port().IsOpen());
    QVERIFY(w.DBGrid1->isEnabled());
    QVERIFY(bench.units().isEmpty());
}

void TestMainWindow::unpluggedDeviceStopsInOrder()
{
    AppTestBench bench(2, [](AppSettings &s) { s.AbbruchT = 30; });
    QVERIFY(bench.valid());
    const AthleteScript script = jumps(6);
    bench.setScript(script);
    bench.device.addFault(SimFault::Unplugged);
    bench.device.setUnplugDelay(1500);
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    TForm1 &w = *bench.window;
    QString message;
    bench.answerNextMessageBox(QMessageBox::Ok, &message);
    const QTime before = QTime::currentTime();
    bench.pressEnter();
    QVERIFY(bench.waitUntilIdle(20000));
    QCOMPARE(w.SpeedButton1->text(), MeasurementControl::startCaption());
    QVERIFY(!w.port().IsOpen());
    // The operator is told that the line was lost, when, and what was kept.
    QTRY_VERIFY(!message.isEmpty());
    QVERIFY2(message.contains(QStringLiteral("Verbindung zum Messgerät")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("bis zu diesem Zeitpunkt gespeichert")), qPrintable(message));
    const QRegularExpressionMatch at = QRegularExpression(QStringLiteral("um (\\d\\d:\\d\\d:\\d\\d) Uhr")).match(message);
    QVERIFY2(at.hasMatch(), qPrintable(message));
    const QTime lostAt = QTime::fromString(at.captured(1), QStringLiteral("HH:mm:ss"));
    // The device goes away 1.5 s after the start.
    QVERIFY2(before.secsTo(lostAt) >= 1 && before.secsTo(lostAt) <= 4, qPrintable(message));
    // Jump measurements are stored at every stop: the records that came in.
    const QList<StoredUnit> units = bench.units();
    QCOMPARE(units.size(), 1);
    QVERIFY(!units[0].datenfeld.isEmpty());
    QVERIFY(units[0].datenfeld.size() < AppTestBench::expectedRecords(script).size());
    QCOMPARE(units[0].datenfeld, AppTestBench::expectedRecords(script).left(units[0].datenfeld.size()));
}

void TestMainWindow::stopByHandTakesInEveryArrivedFrame()
{
    AppTestBench bench(1, [](AppSettings &s) { s.Sekunden = 600; });
    QVERIFY(bench.valid());
    // The test plays the device on a pseudo-terminal of its own.
    PseudoTerminal pty;
    QString error;
    QVERIFY2(pty.open(&error), qPrintable(error));
    bench.ports[1] = pty.slavePath();
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    bench.pressEnter();
    QVERIFY(bench.window->control().isRunning());

    // 19 s of steps arrive while no polling pass runs (the event loop is
    // not entered): the input queue holds them all when the operator stops.
    const DeviceStream stream = DeviceStream::steps(19, 10);
    QCOMPARE(stream.bytes.size(), 3990);
    QCOMPARE(pty.write(stream.bytes), stream.bytes.size());
    int queued = 0;
    QDeadlineTimer deadline(5000);
    while (::ioctl(pty.slaveFd(), FIONREAD, &queued) == 0 && queued < stream.bytes.size() && !deadline.hasExpired())
        QThread::msleep(5);
    QCOMPARE(queued, stream.bytes.size());
    bench.pressEnter();
    QVERIFY(!bench.window->control().isRunning());

    // Every event is stored, and every tick counted: 19 s in tenths.
    const QList<StoredUnit> units = bench.units();
    QCOMPARE(units.size(), 1);
    QCOMPARE(units[0].datenfeld.size(), stream.records.size());
    QCOMPARE(units[0].datenfeld, stream.records);
    QCOMPARE(units[0].reserve1, 190);
}

void TestMainWindow::modeSwitchRebuildsTheListAndF5Reloads()
{
    AppTestBench bench(5);
    QVERIFY(bench.valid());
    bench.setScript(cmj());
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    TForm1 &w = *bench.window;
    bench.pressEnter();
    QVERIFY(bench.waitUntilIdle());
    QCOMPARE(ListViewCells::rowCount(w.CMJListView), 1);

    w.SwitchModus(4);
    QVERIFY(!w.CMJ->isVisible());
    QCOMPARE(w.LMDLabel1->text(), QStringLiteral("00:00"));
    QVERIFY(w.P1->isVisible());
    QVERIFY(w.Label19->text().isEmpty());
    QVERIFY(!w.actions().Exportieren->isEnabled());

    w.SwitchModus(5);
    QVERIFY(w.CMJ->isVisible());
    QCOMPARE(ListViewCells::rowCount(w.CMJListView), 1);
    QCOMPARE(w.Label19->text(), QStringLiteral("CMJ"));

    w.listStore().clear(ListKind::Cmj);
    QCOMPARE(ListViewCells::rowCount(w.CMJListView), 0);
    QTest::keyClick(w.DBGrid1, Qt::Key_F5);
    QCOMPARE(ListViewCells::rowCount(w.CMJListView), 1);
}

void TestMainWindow::closingWritesTheSettings()
{
    {
        AppTestBench bench(1);
        QVERIFY(bench.valid());
        bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
        bench.window->SwitchModus(6);
        bench.window->close();
        QCOMPARE(bench.ini->read().Modus, 6);

        // An app.ini that cannot be written (a folder stands in its place):
        // the message names the file.
        QVERIFY(QFile::remove(bench.dataDirectory() + QStringLiteral("app.ini")));
        QVERIFY(QDir(bench.dataDirectory()).mkdir(QStringLiteral("app.ini")));
        QString message;
        bench.answerNextMessageBox(QMessageBox::Ok, &message);
        bench.window->show();
        bench.window->close();
        QVERIFY(message.contains(QStringLiteral("app.ini")));
    }
}

void TestMainWindow::athleteCommandsFromTheMenusAndLists()
{
    // The athlete, note, search and deletion commands reached the way an
    // operator reaches them: menu actions, tool buttons, the lists' context menu.
    AppTestBench bench(5);
    QVERIFY(bench.valid());
    TForm1 &w = *bench.window;
    bench.addAthlete(QStringLiteral("adler"), QStringLiteral("Bert"));
    bench.addAthlete(QStringLiteral("Adlerin"), QStringLiteral("Carl"));
    const long long adler = bench.addAthlete(QStringLiteral("Adler"), QStringLiteral("Anna"));
    bench.setScript(cmj());
    bench.pressEnter();
    QVERIFY(bench.waitUntilIdle());
    {
        // Measurements of other modes for the same athlete.
        QSqlQuery q(bench.data->database());
        for (int nummer : {1, 2, 4, 6}) {
            q.prepare(QStringLiteral("insert into units (ID, REF_ID, NUMMER, DATUM, RESERVE1) "
                                     "values (gen_id(GEN_UNITS_ID, 1), ?, ?, current_timestamp, 0)"));
            q.addBindValue(adler);
            q.addBindValue(nummer);
            QVERIFY(q.exec());
        }
        bench.data->CommitRetaining();
    }
    QCOMPARE(bench.units().size(), 5);

    // Search from the tool button: exact, case-sensitive.
    for (int row = 0; row < w.DBGrid1->rowCount(); ++row)
        if (w.DBGrid1->item(row, 1)->text() == QStringLiteral("adler"))
            w.DBGrid1->selectRow(row);
    QCOMPARE(bench.data->Query1.FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("adler"));
    answerNextInput(&w, QStringLiteral("Adler"));
    w.ToolButton1->click();
    QTRY_COMPARE(bench.data->Query1.FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("Adler"));

    // A note through the context menu of the CMJ list.
    QTRY_COMPARE(ListViewCells::rowCount(w.CMJListView), 1);
    w.CMJListView->selectRow(0);
    QAction *note = nullptr;
    for (QAction *a : w.CMJListView->actions())
        if (a->objectName() == QStringLiteral("Kommunikationprfen1"))
            note = a;
    QVERIFY(note);
    QCOMPARE(note->text(), QStringLiteral("Notiz hinzufügen"));
    answerNextInput(&w, QStringLiteral("50% Müller; O'Brien"));
    note->trigger();
    QTRY_COMPARE(ListViewCells::text(w.CMJListView, 0, 5), QStringLiteral("50% Müller; O'Brien"));

    // "Alle Messungen löschen" in mode 5 removes the rows of every mode.
    QString question;
    bench.answerNextMessageBox(QMessageBox::Ok, &question);
    w.actions().AlleLoeschen->trigger();
    QCOMPARE(question, QStringLiteral("Alle Daten von Adler löschen ?"));
    QVERIFY(bench.units().isEmpty());
    QCOMPARE(ListViewCells::rowCount(w.CMJListView), 0);
}

void TestMainWindow::athleteGridShowsWholeBirthDates_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C: 13 Dec 2026") << QStringLiteral("C");
    QTest::newRow("German: 13.12.26") << QStringLiteral("de_DE");
    QTest::newRow("US English: 12/13/26") << QStringLiteral("en_US");
}

void TestMainWindow::athleteGridShowsWholeBirthDates()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    AppTestBench bench(1);
    QVERIFY(bench.valid());
    const long long id = bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    {
        QSqlQuery q(bench.data->database());
        q.prepare(QStringLiteral("update sportler set GEB = ? where ID = ?"));
        q.addBindValue(QDate(2026, 12, 13));
        q.addBindValue(id);
        QVERIFY(q.exec());
        bench.data->CommitRetaining();
    }
    bench.data->Query1.Close();
    bench.data->Query1.Open();
    TForm1 &w = *bench.window;
    w.fillAthleteGrid();
    QLocale::setDefault(QLocale::c());
    const QTableWidgetItem *geb = w.DBGrid1->item(0, 3);
    QVERIFY(geb);
    QCOMPARE(geb->text(), QLocale(locale).toString(QDate(2026, 12, 13), QLocale::ShortFormat));
    // The whole date, with the cell's margins, fits the column.
    const QAbstractItemView *grid = w.DBGrid1;
    QVERIFY2(w.DBGrid1->columnWidth(3) >= grid->sizeHintForColumn(3),
             qPrintable(QStringLiteral("%1 px for \"%2\" needing %3 px")
                            .arg(w.DBGrid1->columnWidth(3))
                            .arg(geb->text())
                            .arg(grid->sizeHintForColumn(3))));
}

void TestMainWindow::storedRowsAreNotEvaluatedIntoARunningMeasurement()
{
    // A stored measurement is evaluated into the same state the running one
    // records into: reloading the list (F5), moving through the rows (Up,
    // Down) or switching the mode in the middle of a run must leave the
    // records of the run alone.
    AppTestBench bench(1, [](AppSettings &s) { s.Sekunden = 3; });
    QVERIFY(bench.valid());
    const AthleteScript script = steps();
    bench.setScript(script);
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    TForm1 &w = *bench.window;
    bench.pressEnter();
    QVERIFY(bench.waitUntilIdle());
    QCOMPARE(bench.units().size(), 1);

    w.ShowTab1(); // Up and Down move through the stored rows from here
    bench.pressEnter();
    QVERIFY(w.control().isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(bench.state.RawRecords.size() >= 4, 10000);
    QTest::keyClick(w.DBGrid1, Qt::Key_F5);
    QTest::keyClick(w.DBGrid1, Qt::Key_Down);
    QTest::keyClick(w.DBGrid1, Qt::Key_Up);
    w.actions().CMJ_Aktion->trigger();
    QCOMPARE(w.settings().Modus, 1);
    QVERIFY(w.control().isRunning());
    QVERIFY(bench.waitUntilIdle());

    const QList<StoredUnit> units = bench.units();
    QCOMPARE(units.size(), 2);
    QCOMPARE(units[1].nummer, 1);
    QCOMPARE(units[1].reserve1, 40);
    const QByteArray expected = AppTestBench::expectedRecords(script);
    QVERIFY(units[1].datenfeld.size() >= 20 * 9);
    QCOMPARE(units[1].datenfeld, expected.left(units[1].datenfeld.size()));
    // After the run the commands are back.
    QVERIFY(w.actions().CMJ_Aktion->isEnabled());
}

void TestMainWindow::aQueryThatCannotBeOpenedEndsTheProgram()
{
    // The connection works, but the groups table is gone: opening the
    // queries fails at the first show, before the message loop runs. The
    // program shows why and ends as soon as its loop starts.
    AppTestBench bench(1);
    QVERIFY(bench.valid());
    bench.window.reset();
    {
        QSqlQuery q(bench.data->database());
        QVERIFY2(q.exec(QStringLiteral("drop table BGruppen")), qPrintable(q.lastError().text()));
        bench.data->CommitRetaining();
    }
    bench.data.reset();
    bench.data = std::make_unique<TDataModule1>();

    TForm1 window(bench.services());
    QString message;
    answerNextMessage(&window, &message);
    window.show();
    QVERIFY(!window.dataAvailable());
    // Before it ends, the program names the file and gives the engine's reason.
    QVERIFY2(message.contains(QDir::toNativeSeparators(bench.dataDirectory() + QStringLiteral("Data.gdb"))),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("BGRUPPEN"), Qt::CaseInsensitive), qPrintable(message));
    // A program that never ends fails the test after 10 s. The guard goes
    // with the test: fired during a later one, its exit would end that test's
    // dialogs at once.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    guard.start(10000);
    QCOMPARE(QCoreApplication::exec(), 1);
}

void TestMainWindow::singleJumpStopsAtTheLanding()
{
    // "EinzelMessung": the run ends at the landing of the first jump, long
    // before the quiet time, and stores a single jump.
    AppTestBench bench(2, [](AppSettings &s) {
        s.EinzelMessung = true;
        s.AbbruchT = 30;
    });
    QVERIFY(bench.valid());
    const AthleteScript script = jumps(4);
    bench.setScript(script);
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    TForm1 &w = *bench.window;
    QElapsedTimer clock;
    clock.start();
    bench.pressEnter();
    QVERIFY(bench.waitUntilIdle(20000));
    QVERIFY(clock.elapsed() < 10000);
    const QList<StoredUnit> units = bench.units();
    QCOMPARE(units.size(), 1);
    QCOMPARE(units[0].nummer, 2);
    QVERIFY(units[0].datenfeld.size() < AppTestBench::expectedRecords(script).size());
    QCOMPARE(units[0].datenfeld, AppTestBench::expectedRecords(script).left(units[0].datenfeld.size()));
    QCOMPARE(ListViewCells::rowCount(w.ListView2), 1);
    QCOMPARE(ListViewCells::text(w.ListView2, 0, 6).trimmed(), QStringLiteral("500"));
}

void TestMainWindow::deleteKeyInAListDeletesItsSelectedMeasurement()
{
    AppTestBench bench(5);
    QVERIFY(bench.valid());
    bench.setScript(cmj());
    bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    TForm1 &w = *bench.window;
    for (int run = 0; run < 2; ++run) {
        bench.pressEnter();
        QVERIFY(bench.waitUntilIdle());
    }
    QCOMPARE(bench.units().size(), 2);
    QTRY_COMPARE(ListViewCells::rowCount(w.CMJListView), 2);

    // Nothing selected: nothing is asked, nothing deleted.
    w.CMJListView->clearSelection();
    w.CMJListView->setFocus();
    QTest::keyClick(w.CMJListView, Qt::Key_Delete);
    QCOMPARE(bench.units().size(), 2);

    // The selected row's measurement, after the confirmation.
    const QString id = QString::number(w.listStore().idAt(ListKind::Cmj, 1));
    w.CMJListView->selectRow(1);
    QString question;
    bench.answerNextMessageBox(QMessageBox::Ok, &question);
    QTest::keyClick(w.CMJListView, Qt::Key_Delete);
    QCOMPARE(question, QStringLiteral("Diesen Datensatz wirklich löschen ?"));
    QCOMPARE(bench.units().size(), 1);
    QCOMPARE(ListViewCells::rowCount(w.CMJListView), 1);
    QVERIFY(ListViewCells::text(w.CMJListView, 0, 6) != id);

    // From the menu while no list has the focus: the CMJ list's selected row.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.ComboBox1->setFocus();
    QTRY_VERIFY(w.ComboBox1->hasFocus());
    w.CMJListView->selectRow(0);
    question.clear();
    bench.answerNextMessageBox(QMessageBox::Ok, &question);
    w.actions().Messungloeschen->trigger();
    QCOMPARE(question, QStringLiteral("Diesen Datensatz wirklich löschen ?"));
    QVERIFY(bench.units().isEmpty());
    QCOMPARE(ListViewCells::rowCount(w.CMJListView), 0);
}

void TestMainWindow::aLongListFollowsItsSelectionAndDeletesTheRightRow()
{
    AppTestBench bench(1);
    QVERIFY(bench.valid());
    const long long anna = bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    // 2,000 Wirbelo measurements a minute apart, each with its number as note.
    const int count = 2000;
    {
        QSqlQuery q(bench.data->database());
        QVERIFY(q.prepare(bench.data->UpdateSQL2.insertSql.join(QLatin1Char('\n'))));
        const QByteArray records = AppTestBench::expectedRecords(steps());
        const QDateTime start(QDate(2026, 1, 5), QTime(8, 0));
        for (int i = 1; i <= count; ++i) {
            q.bindValue(QStringLiteral(":ID"), bench.data->nextGeneratorValue(QStringLiteral("GEN_UNITS_ID")));
            q.bindValue(QStringLiteral(":REF_ID"), anna);
            q.bindValue(QStringLiteral(":NUMMER"), 1);
            q.bindValue(QStringLiteral(":DATUM"), start.addSecs(60 * i));
            q.bindValue(QStringLiteral(":BEM"), QStringLiteral("Messung %1").arg(i));
            q.bindValue(QStringLiteral(":DATENFELD"), records);
            q.bindValue(QStringLiteral(":RESERVE1"), 30);
            q.bindValue(QStringLiteral(":COUNTDOWN"), 1);
            q.bindValue(QStringLiteral(":HOPPINGOPT"), QVariant());
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        bench.data->CommitRetaining();
    }
    TForm1 &w = *bench.window;
    w.Query1AfterScroll();
    MeasurementListView *list = w.ListView4;
    const auto inView = [list](int row) {
        return list->viewport()->rect().intersects(list->visualRect(list->model()->index(row, 0)));
    };
    const int noteColumn = 10, idColumn = 11;

    // Nothing in the view visits every row: one row height for all, no
    // column sized to its contents.
    QVERIFY(list->uniformRowHeights());
    for (int c = 0; c < list->header()->count(); ++c)
        QVERIFY(list->header()->sectionResizeMode(c) != QHeaderView::ResizeToContents);

    // Newest first; the current row is the last one, selected and in view.
    QCOMPARE(ListViewCells::rowCount(list), count);
    QCOMPARE(ListViewCells::text(list, 0, noteColumn), QStringLiteral("Messung 2000"));
    QCOMPARE(ListViewCells::text(list, count - 1, noteColumn), QStringLiteral("Messung 1"));
    QCOMPARE(ListViewCells::selectedRows(list), QList<int>{count - 1});
    QVERIFY(inView(count - 1));
    QVERIFY(!inView(0));

    // A selection made in the store shows in the view, scrolled to.
    w.listStore().setSelectedRow(ListKind::Wirbelo, 1500);
    QCOMPARE(ListViewCells::selectedRows(list), QList<int>{1500});
    QVERIFY(inView(1500));

    // The operator's selection makes the row's measurement current.
    list->selectRow(700);
    QVERIFY(inView(700));
    QCOMPARE(w.listStore().table(ListKind::Wirbelo).selectedRow, 700);
    const long long id = w.listStore().idAt(ListKind::Wirbelo, 700);
    QCOMPARE(ListViewCells::text(list, 700, idColumn).toLongLong(), id);
    QCOMPARE(bench.data->Query2.FieldByName(QStringLiteral("ID")).value().toLongLong(), id);

    // The Delete key removes exactly that measurement.
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QString question;
    bench.answerNextMessageBox(QMessageBox::Ok, &question);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(question, QStringLiteral("Diesen Datensatz wirklich löschen ?"));
    QSqlQuery left(bench.data->database());
    QVERIFY(left.exec(QStringLiteral("select count(*), sum(case when ID = %1 then 1 else 0 end) from units").arg(id)));
    QVERIFY(left.next());
    QCOMPARE(left.value(0).toInt(), count - 1);
    QCOMPARE(left.value(1).toInt(), 0);
    QCOMPARE(ListViewCells::rowCount(list), count - 1);
    QCOMPARE(ListViewCells::text(list, 699, noteColumn), QStringLiteral("Messung 1301"));
    QCOMPARE(ListViewCells::text(list, 700, noteColumn), QStringLiteral("Messung 1299"));
}

void TestMainWindow::recoveredMeasurementIsOfferedAtStartUp()
{
    // A measurement kept in a recovery file is offered at the next start;
    // "Yes" stores it and shows it in the list.
    AppTestBench bench(5);
    QVERIFY(bench.valid());
    const long long athlete = bench.addAthlete(QStringLiteral("Berg"), QStringLiteral("Anna"));
    bench.window.reset();

    PendingMeasurement kept;
    kept.refId = athlete;
    kept.nummer = 5;
    kept.datum = QDateTime(QDate(2026, 12, 1), QTime(9, 30));
    kept.reserve1 = 20;
    kept.datenfeld = AppTestBench::expectedRecords(cmj());
    const RecoveryStore recovery(bench.dataDirectory());
    const QString file = recovery.keep(kept);
    QVERIFY(QFile::exists(file));

    TForm1 window(bench.services());
    QString offer;
    clickInNextMessageBox(&window, QMessageBox::Yes, &offer);
    window.show();
    QVERIFY(offer.contains(QDir::toNativeSeparators(file)));
    const QList<StoredUnit> units = bench.units();
    QCOMPARE(units.size(), 1);
    QCOMPARE(units[0].nummer, 5);
    QCOMPARE(units[0].datenfeld, kept.datenfeld);
    QVERIFY(recovery.pending().isEmpty());
    QCOMPARE(ListViewCells::rowCount(window.CMJListView), 1);
    QCOMPARE(ListViewCells::text(window.CMJListView, 0, 3), QStringLiteral("412.00"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
