/*
 * Builds the whole program for a test: it picks the data folder, writes app.ini with short timings
 * and any tweaks, opens the simulated device and maps it to port 1, then creates the data module
 * and the main window over them. The helpers drive and read that program: adding an athlete by SQL
 * and refreshing the grid, pressing Enter, waiting for a measurement to end, answering the next
 * message box, reading stored units, and computing the records the device should send for a
 * script.
 */
#include "AppTestBench.h"

#include "acquisition/MeasurementControl.h"

#include <QTableWidget>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <algorithm>

AppTestBench::AppTestBench(int mode, const std::function<void(AppSettings &)> &tweak, const QString &dataDir)
{
    // A given folder wins; otherwise the temporary one is used, and if that could not be made
    // m_path stays empty and valid() is false.
    if (!dataDir.isEmpty())
        m_path = QDir(dataDir).absolutePath() + QLatin1Char('/');
    else if (m_dir.isValid())
        m_path = m_dir.path() + QLatin1Char('/');
    // The embedded engine's lock folder is shared by every program on the
    // machine; these tests use one of their own, so nothing else can block them.
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        const QString lock = QDir::temp().filePath(QStringLiteral("wirbelo-app-tests-lock"));
        QDir().mkpath(lock);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
    }
    AppSettings initial;
    initial.Modus = mode;
    initial.CountDown = 1;
    initial.Sekunden = 2;
    initial.SekundenSeit = 3;
    initial.AbbruchT = 1;
    initial.ComPort = 1;
    // The tweak runs after the short defaults, so it can override any of them; the result is
    // written to app.ini before the window exists and reads it.
    if (tweak)
        tweak(initial);
    ini = std::make_unique<AppIniStore>(dataDirectory() + QStringLiteral("app.ini"));
    ini->write(initial);

    QString error;
    device.open(&error);
    portMap = std::make_unique<PortMap>(&ports);
    // A device that offers its line directly is attached to port 1; otherwise port 1 is the
    // pseudo-terminal's path.
    if (device.line())
        portMap->attachLine(1, device.line()); // no pseudo-terminals here
    else
        ports[1] = device.slavePath();
    data = std::make_unique<TDataModule1>();

    window = std::make_unique<TForm1>(services());
    // Replaced with a function that does nothing, so a test never opens a folder.
    window->openFolder = [](const QString &) {};
    window->resize(1400, 900);
    window->show();
}

// The window goes before the data module, since services() hands it the module's pointer.
AppTestBench::~AppTestBench()
{
    window.reset();
    data.reset();
}

TForm1Services AppTestBench::services()
{
    TForm1Services s;
    s.settings = &settings;
    s.ini = ini.get();
    s.dataDirectory = DataDirectory(dataDirectory());
    s.data = data.get();
    s.state = &state;
    s.ports = portMap.get();
    s.programFolder = QCoreApplication::applicationDirPath();
    return s;
}

// The ID comes from the generator before the insert; after the commit Query1 is reopened so it
// contains the new row, the grid is refilled from it, and Locate makes the row current.
long long AppTestBench::addAthlete(const QString &name, const QString &vorname)
{
    const long long id = data->nextGeneratorValue(QStringLiteral("GEN_SPORTLER_ID"));
    QSqlQuery q(data->database());
    q.prepare(QStringLiteral("insert into sportler (ID, NAME, VORNAME) values (?, ?, ?)"));
    q.addBindValue(id);
    q.addBindValue(name);
    q.addBindValue(vorname);
    q.exec();
    data->CommitRetaining();
    data->Query1.Close();
    data->Query1.Open();
    window->fillAthleteGrid();
    data->Query1.Locate(QStringLiteral("ID"), id);
    return id;
}

void AppTestBench::pressEnter()
{
    QTest::keyClick(window->DBGrid1, Qt::Key_Return);
}

// Polls every 20 ms while processing events; returns false when the measurement is still running
// after ms.
bool AppTestBench::waitUntilIdle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (window->control().isRunning() && timer.elapsed() < ms)
        QTest::qWait(20);
    return !window->control().isRunning();
}

// A timer owned by the window polls every 20 ms for a modal QMessageBox; at the first one found it
// keeps the text, stops and deletes itself, then closes the box with the button.
void AppTestBench::answerNextMessageBox(int button, QString *textSeen)
{
    auto *poll = new QTimer(window.get());
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, button, textSeen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (textSeen)
            *textSeen = box->text();
        poll->stop();
        poll->deleteLater();
        box->done(button);
    });
    poll->start();
}

QList<StoredUnit> AppTestBench::units() const
{
    QList<StoredUnit> out;
    QSqlQuery q(data->database());
    q.exec(QStringLiteral("select NUMMER, RESERVE1, DATENFELD, HOPPINGOPT from units order by ID"));
    while (q.next())
        out.append(StoredUnit{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toByteArray(), q.value(3)});
    return out;
}

// tot counts every record: each whole second up to the event's time adds a tick, then the event
// adds one; events at 1 and 3 give ticks 1 and event 2, then ticks 3 and 4 and event 5.
QByteArray AppTestBench::expectedRecords(const AthleteScript &script)
{
    // The device's time line: a tick every second, ticks first at equal times.
    QByteArray out;
    bool free1 = true;
    bool free2 = true;
    uint16_t tot = 0;
    int nextTick = 1;
    for (const ScriptEvent &e : script.events) {
        while (nextTick <= e.time) {
            ++tot;
            ++nextTick;
        }
        (e.channel == 1 ? free1 : free2) = !e.pressed;
        _Timer r = SimulatedDevice::makeRecord(e.time, uint8_t(e.channel), free1, free2, ++tot);
        // The port is reduced as the program stores it, so the bytes compare directly with the
        // stored DATENFELD.
        r.Port = TimerRecord::reducePort(r.Port);
        unsigned char bytes[TimerRecord::RecordSize];
        TimerRecord::toBytes(r, bytes);
        out.append(reinterpret_cast<const char *>(bytes), TimerRecord::RecordSize);
    }
    return out;
}
