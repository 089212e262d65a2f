// The athlete's windows and the options dialog as real windows on the
// offscreen platform: what they show, how keys and the measurement move
// them, and what the options dialog stores.
#include "ImageInk.h"
#include "TestPictures.h"
#include "fullscreen/FullScreenResources.h"
#include "fullscreen/FullScreenSettings.h"
#include "fullscreen/ScreenGeometry.h"
#include "fullscreen/VollbildDrawing.h"
#include "fullscreen/ui/PaintBox.h"
#include "fullscreen/ui/TVBO.h"
#include "fullscreen/ui/TVollbildNTG.h"
#include "fullscreen/ui/TVollbildschirm.h"
#include "settings/UserSettingsStore.h"

#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the screen font the windows draw with in these tests; only name, size and colour are set,
// the rest keep ScreenFont's defaults.
ScreenFont testFont(int size, QColor color = Qt::white)
{
    ScreenFont f;
    f.name = QStringLiteral("DejaVu Sans");
    f.size = size;
    f.color = color;
    return f;
}

// Grabs the widget as painted now and converts it to RGB32, so pixel and ink checks always work on
// one format.
QImage shot(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestFullScreenWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void wirbeloWindowShowsIdleScreenAndTakesKeys();
    void wirbeloWindowFollowsTheMeasurement();
    void hiddenWirbeloWindowIgnoresTheMeasurement();

    void jumpWindowCoversFirstMonitorAndForcesSingleMeasurement();
    void jumpWindowRepaintShowsTheScreenOnDisplay();
    void jumpWindowClosedAnyWayRestoresSetting();

    void optionsTabsFollowTheMode_data();
    void optionsTabsFollowTheMode();
    void optionsStoreAndReloadPicturesFontsOffsets();
    void optionsIgnoreAFileThatIsNotAnImage();

private:
    QTemporaryDir m_dir;
    QString m_blue, m_green, m_red, m_orange;
    // Rebuilt before each test; the drawing is constructed over the current resources, so pictures
    // or fonts a test puts into m_resources are what the windows draw.
    std::unique_ptr<FullScreenResources> m_resources;
    std::unique_ptr<VollbildDrawing> m_drawing;
};

void TestFullScreenWindows::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("config")));
    // Four single-colour pictures in three formats, written once and loaded by several tests.
    m_blue = TestPictures::save(TestPictures::plain(QColor(0, 60, 200)), m_dir.filePath(QStringLiteral("blau.png")));
    m_green = TestPictures::save(TestPictures::plain(QColor(0, 160, 0)), m_dir.filePath(QStringLiteral("gruen.bmp")));
    m_red = TestPictures::save(TestPictures::plain(QColor(200, 0, 0)), m_dir.filePath(QStringLiteral("rot.jpg")));
    m_orange = TestPictures::save(TestPictures::plain(QColor(230, 130, 0)), m_dir.filePath(QStringLiteral("orange.png")));
    QVERIFY(!m_blue.isEmpty() && !m_green.isEmpty() && !m_red.isEmpty() && !m_orange.isEmpty());
}

void TestFullScreenWindows::init()
{
    auto native = UserSettingsStore::openNative();
    native->clear();
    native->sync();
    m_resources = std::make_unique<FullScreenResources>();
    m_resources->VFont = testFont(48);
    m_resources->NTGFont = testFont(40);
    // VFont 48 and NTGFont 40 are the design sizes the scaled text checks below assume.
    m_drawing = std::make_unique<VollbildDrawing>(*m_resources);
}

void TestFullScreenWindows::wirbeloWindowShowsIdleScreenAndTakesKeys()
{
    AppSettings settings;
    TVollbildschirm w(*m_drawing, settings);
    QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    w.activate();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), TVollbildschirm::DesignSize);
    QCOMPARE(w.machine().state(), 0);

    // The idle screen: text in the second to fourth fifth, on black.
    const QImage image = shot(w.PaintBox1);
    QCOMPARE(image.size(), QSize(941, 603));
    const QRect ink = ImageInk::against(image, Qt::black);
    // 941 x 603 gives rows from y 120 to 479 with the right edge at 706, so all idle text must lie
    // inside that band.
    QVERIFY(ink.top() >= 120 && ink.bottom() < 480 && ink.right() < 706);

    QSignalSpy startStop(&w, &TVollbildschirm::startStopRequested);
    QTest::keyClick(&w, Qt::Key_Space);
    // Space starts nothing by itself; the window only asks, with exactly one startStopRequested
    // emission.
    QCOMPARE(startStop.count(), 1);
    // A second activation while showing redraws the idle screen.
    w.machine().exerciseEnded();
    w.activate();
    QCOMPARE(w.machine().state(), 0);
    w.StartTimer(0);
    QVERIFY(w.Timer1.isActive());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.Timer1.isActive());
}

void TestFullScreenWindows::wirbeloWindowFollowsTheMeasurement()
{
    AppSettings settings;
    m_resources->setPicture(FullScreenResources::WirbeloPicture, TestPictures::plain(QColor(0, 60, 200)));
    TVollbildschirm w(*m_drawing, settings);
    w.activate();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // started moves the machine to state 1; a tick together with a contact count moves it on to 2.
    w.started(1);
    QCOMPARE(w.machine().state(), 1);
    w.ticked(3, 0);
    w.contactCountChanged(12);
    QCOMPARE(w.machine().state(), 2);
    // Running: the first row is empty now, the picture lies under the text.
    QImage image = shot(w.PaintBox1);
    // The picture fills the paint box, so a corner pixel shows its colour; against it the first
    // row (y 120 to 239) has no ink and the third (y 360 to 479) has text.
    QCOMPARE(image.pixelColor(3, 3), QColor(0, 60, 200));
    QVERIFY(ImageInk::against(image, QColor(0, 60, 200), QRect(0, 120, 941, 120)).isNull());
    QVERIFY(!ImageInk::against(image, QColor(0, 60, 200), QRect(0, 360, 941, 120)).isNull());

    w.exerciseEnded();
    // Ending the exercise and stopping gives state 3 with a one-second Timer1; Space then returns
    // to state 0 and stops the timer without closing the window.
    w.stopped();
    QCOMPARE(w.machine().state(), 3);
    QVERIFY(w.Timer1.isActive());
    QCOMPARE(w.Timer1.interval(), 1000);
    QTest::keyClick(&w, Qt::Key_Space);
    QCOMPARE(w.machine().state(), 0);
    QVERIFY(!w.Timer1.isActive());
    QVERIFY(w.isVisible());
}

void TestFullScreenWindows::hiddenWirbeloWindowIgnoresTheMeasurement()
{
    AppSettings settings;
    TVollbildschirm w(*m_drawing, settings);
    // The window was never activated, so these calls leave the machine at state 0 and start no
    // timer.
    w.started(1);
    w.exerciseEnded();
    QCOMPARE(w.machine().state(), 0);
    QVERIFY(!w.Timer1.isActive());
}

void TestFullScreenWindows::jumpWindowCoversFirstMonitorAndForcesSingleMeasurement()
{
    AppSettings settings;
    settings.EinzelMessung = false;
    m_resources->loadPicture(FullScreenResources::NtgStartPicture, m_green);
    TVollbildNTG w(*m_drawing, settings);
    w.activate();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(settings.EinzelMessung);
    QVERIFY(w.windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(w.screen(), QGuiApplication::screens().first());
    // The position is polled because it may settle only after the window is exposed.
    QTRY_COMPARE(w.geometry().topLeft(), QGuiApplication::screens().first()->availableGeometry().topLeft());
    const QImage start = shot(w.PaintBox1);
    QCOMPARE(start.pixelColor(start.width() / 2, start.height() / 2), QColor(0, 160, 0));

    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(!settings.EinzelMessung);
}

void TestFullScreenWindows::jumpWindowRepaintShowsTheScreenOnDisplay()
{
    AppSettings settings;
    m_resources->loadPicture(FullScreenResources::NtgStartPicture, m_green);
    m_resources->loadPicture(FullScreenResources::NtgCountdownPicture, m_red);
    m_resources->loadPicture(FullScreenResources::NtgErgebnisPicture, m_orange);
    TVollbildNTG w(*m_drawing, settings);
    int beeps = 0;
    // The sound hook is replaced by a counter, so signals are counted without playing anything.
    w.playSignal = [&beeps] { ++beeps; };
    w.activate();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QTest::keyClick(&w, Qt::Key_Space);
    QVERIFY(w.Timer1.isActive());
    // One Timer1Timer call moves the started countdown to its first screen: the red countdown
    // picture with the digit 3.
    w.machine().Timer1Timer();
    w.PaintBox1->repaint(); // as the system asks for it
    QImage image = shot(w.PaintBox1);
    const QColor red = image.pixelColor(2, 2);
    QVERIFY(red.red() > 180 && red.green() < 30);
    // The digit 3, centred.
    const QRect three = ImageInk::against(image, red);
    QVERIFY(!three.isNull());
    QVERIFY(std::abs(three.center().x() - image.width() / 2) <= 2);

    // A flight of 0.5 s with a height of 0.3066 m must show 31 cm and play one signal.
    w.singleJumpCompleted(0.5, 0.3066);
    QCOMPARE(beeps, 1);
    w.PaintBox1->repaint();
    image = shot(w.PaintBox1);
    const QColor orange = image.pixelColor(2, 2);
    QVERIFY(orange.red() > 200 && orange.green() > 100 && orange.blue() < 30);
    const QRect result = ImageInk::against(image, orange);
    QImage probe(10, 10, QImage::Format_RGB32);
    probe.setDotsPerMeterX(3780);
    probe.setDotsPerMeterY(3780);
    // The expected width comes from NTGFont at 40 x height / 273 on an image at 3780 dots per
    // metre (about 96 dpi), a resolution fixed apart from the screen; the drawn text may differ by
    // 3 pixels.
    const int size = ScreenGeometry::scaledFontSize(40, image.height(), 273);
    const QRect expected = QFontMetrics(m_resources->NTGFont.toQFont(size), &probe).tightBoundingRect(QStringLiteral("31cm"));
    QVERIFY2(std::abs(result.width() - expected.width()) <= 3,
             qPrintable(QStringLiteral("%1 against %2").arg(result.width()).arg(expected.width())));
    QVERIFY(w.Timer1.isActive());
}

void TestFullScreenWindows::jumpWindowClosedAnyWayRestoresSetting()
{
    AppSettings settings;
    settings.EinzelMessung = false;
    TVollbildNTG w(*m_drawing, settings);
    w.activate();
    // The second activation must not save the already forced value: closing still restores the
    // false that was there before the first one.
    w.activate(); // twice without Escape
    QVERIFY(settings.EinzelMessung);
    w.close();
    QVERIFY(!settings.EinzelMessung);
}

void TestFullScreenWindows::optionsTabsFollowTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("wirbeloTab");
    QTest::addColumn<bool>("jumpTab");
    // Mode 1 shows only the Wirbelo tab, mode 2 only the jump tab, mode 4 neither of them.
    QTest::newRow("mode 1") << 1 << true << false;
    QTest::newRow("mode 2") << 2 << false << true;
    QTest::newRow("mode 4") << 4 << false << false;
}

void TestFullScreenWindows::optionsTabsFollowTheMode()
{
    QFETCH(int, mode);
    QFETCH(bool, wirbeloTab);
    QFETCH(bool, jumpTab);
    AppSettings settings;
    TVBO dialog(*m_resources, *m_drawing, settings, nullptr);
    dialog.setCurrentMode(mode);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Optionen"));
    QCOMPARE(dialog.size(), QSize(839, 418));
    QCOMPARE(dialog.PageControl1->isTabVisible(0), wirbeloTab);
    QCOMPARE(dialog.PageControl1->isTabVisible(1), jumpTab);
    if (mode == 1) {
        // The preview: state 999 at 640 x 360, VFont at 360/640 of its size.
        const QImage image = shot(dialog.PaintBox1);
        QCOMPARE(image.size(), QSize(640, 360));
        // 360 / 5 = 72 and 640 x 3 / 4 = 480, so the preview's second row spans y 72 to 143 left
        // of x 480 and must carry text.
        QVERIFY(!ImageInk::against(image, Qt::black, QRect(0, 72, 480, 72)).isNull());
    }
    dialog.reject();
}

void TestFullScreenWindows::optionsStoreAndReloadPicturesFontsOffsets()
{
    auto native = UserSettingsStore::openNative();
    UserSettingsStore store(*native);
    AppSettings settings;
    TVBO dialog(*m_resources, *m_drawing, settings, &store);
    QString nextFile;
    // Both choosers are replaced so no system dialog opens; nextFile and chosen are set before
    // each click to decide what that click gets.
    dialog.chooseFile = [&nextFile](QWidget *) { return nextFile; };
    ScreenFont chosen = testFont(30, Qt::yellow);
    chosen.bold = true;
    dialog.chooseFont = [&chosen](QWidget *, const ScreenFont &) { return std::optional<ScreenFont>(chosen); };

    dialog.setCurrentMode(2);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    nextFile = m_red;
    dialog.HintergrundbildClick(FullScreenResources::NtgCountdownPicture);
    // Stored at once, before the dialog closes.
    QCOMPARE(UserSettingsStore(*UserSettingsStore::openNative()).read().PfadNTGCountdown, m_red);
    QImage preview = shot(dialog.PaintBoxCountdown);
    QVERIFY(preview.pixelColor(2, 2).red() > 180);

    dialog.SchriftartNTGClick();
    QCOMPARE(m_resources->NTGFont, chosen);
    // TrackBar1 changes TextOffsetNTG_Countdown at once; TrackBar2's 100 is checked as
    // TextOffsetNTG_Ergebnis after reloading.
    dialog.TrackBar1->setValue(-100);
    QCOMPARE(m_resources->TextOffsetNTG_Countdown, -100);
    dialog.TrackBar2->setValue(100);
    preview = shot(dialog.PaintBoxCountdown);
    // The pixel at (140, 2) gives the background; at -100 the text moves by -width / 2, so its ink
    // starts at column 0.
    const QRect digit = ImageInk::against(preview, preview.pixelColor(140, 2));
    QCOMPARE(digit.left(), 0); // centred on the left edge
    // The close button also writes.
    dialog.reject();

    dialog.setCurrentMode(1);
    dialog.show();
    nextFile = m_blue;
    dialog.HintergrundbildClick(FullScreenResources::WirbeloPicture);
    chosen = testFont(60, Qt::cyan);
    dialog.SchriftartWirbeloClick();
    dialog.ButtonOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    FullScreenResources reread;
    FullScreenSettings::ReadRegistry(UserSettingsStore(*UserSettingsStore::openNative()), reread);
    reread.LoadVollBildData();
    QCOMPARE(reread.path(FullScreenResources::WirbeloPicture), m_blue);
    QCOMPARE(reread.path(FullScreenResources::NtgCountdownPicture), m_red);
    QCOMPARE(reread.picture(FullScreenResources::WirbeloPicture).pixelColor(1, 1), QColor(0, 60, 200));
    QCOMPARE(reread.TextOffsetNTG_Countdown, -100);
    QCOMPARE(reread.TextOffsetNTG_Ergebnis, 100);
    QCOMPARE(reread.VFont, chosen);
    // The yellow bold NTGFont was chosen while in mode 2 and stored when that showing was
    // rejected.
    QCOMPARE(reread.NTGFont.color, QColor(Qt::yellow));
    QVERIFY(reread.NTGFont.bold);

    // Showing the dialog again puts the track bars at the offsets.
    m_resources->TextOffsetNTG_Ergebnis = 35;
    dialog.setCurrentMode(2);
    dialog.show();
    // The track bars take their values from m_resources when shown, not from the store: 35 was set
    // only in memory.
    QCOMPARE(dialog.TrackBar1->value(), -100);
    QCOMPARE(dialog.TrackBar2->value(), 35);
    dialog.reject();
}

void TestFullScreenWindows::optionsIgnoreAFileThatIsNotAnImage()
{
    auto native = UserSettingsStore::openNative();
    UserSettingsStore store(*native);
    m_resources->setPath(FullScreenResources::NtgStartPicture, m_green);
    m_resources->loadPicture(FullScreenResources::NtgStartPicture, m_green);
    FullScreenSettings::WriteRegistry(store, *m_resources);

    QFile text(m_dir.filePath(QStringLiteral("liesmich.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("kein Bild");
    text.close();

    AppSettings settings;
    TVBO dialog(*m_resources, *m_drawing, settings, &store);
    dialog.chooseFile = [&text](QWidget *) { return text.fileName(); };
    dialog.setCurrentMode(2);
    dialog.show();
    dialog.HintergrundbildClick(FullScreenResources::NtgStartPicture);
    // A chosen file that does not load leaves the path, the picture and the stored path as they
    // were.
    QCOMPARE(m_resources->path(FullScreenResources::NtgStartPicture), m_green);
    QCOMPARE(m_resources->picture(FullScreenResources::NtgStartPicture).pixelColor(0, 0), QColor(0, 160, 0));
    dialog.reject();
    QCOMPARE(UserSettingsStore(*UserSettingsStore::openNative()).read().PfadNTGStart, m_green);
    // Cancelling the file choice changes nothing either.
    dialog.chooseFile = [](QWidget *) { return QString(); };
    dialog.HintergrundbildClick(FullScreenResources::NtgStartPicture);
    QCOMPARE(m_resources->path(FullScreenResources::NtgStartPicture), m_green);
}

QTEST_MAIN(TestFullScreenWindows)
#include "tst_fullscreen_windows.moc"
