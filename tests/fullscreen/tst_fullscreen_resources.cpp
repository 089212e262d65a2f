// The shared full-screen resources: pictures, fonts, offsets and their
// values in the per-user store.
#include "TestPictures.h"
#include "fullscreen/FullScreenResources.h"
#include "fullscreen/FullScreenSettings.h"
#include "fullscreen/ScreenFont.h"
#include "fullscreen/ScreenGeometry.h"
#include "settings/UserSettingsStore.h"

#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Checks the pieces the full-screen windows share without showing a window: rounding and scaling
// rules, the text form of a screen font, and fonts, offsets and picture paths going through the
// per-user store and the disk.
class TestFullScreenResources : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void roundHalfEven_data();
    void roundHalfEven();
    void geometry();

    void fontEncodingRoundTrip();
    void fontDecodingRefusesForeignText_data();
    void fontDecodingRefusesForeignText();

    void fontLoading_data();
    void fontLoading();
    void storeRoundTripKeepsLanguage();

    void picturesOfEveryFormatLoad_data();
    void picturesOfEveryFormatLoad();
    void unreadablePicturesLeaveHoldersEmpty();
    void notAnImageLeavesPictureUnchanged();

private:
    std::unique_ptr<QSettings> native();
    // Holds the redirected settings and the test pictures for the whole test case; QTemporaryDir
    // removes it with its contents when the object is destroyed.
    QTemporaryDir m_dir;
};

void TestFullScreenResources::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Native user-scope settings are pointed into the temporary directory before any test opens
    // them, so no test reads or changes the real user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("config")));
}

void TestFullScreenResources::init()
{
    auto s = native();
    // Emptying the store before each test function keeps rows independent; fontLoading relies on a
    // store that holds only the keys its own row writes.
    s->clear();
    s->sync();
}

std::unique_ptr<QSettings> TestFullScreenResources::native()
{
    return UserSettingsStore::openNative();
}

// Ties go to the even neighbour in both signs: 2.5 and -2.5 give 2 and -2, 1.5 goes up to 2 and
// 0.5 down to 0, while 705.75 and 2.4999 are not ties and round to the nearest integer.
void TestFullScreenResources::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("705.75") << 705.75 << 706;
    QTest::newRow("2.4999") << 2.4999 << 2;
}

void TestFullScreenResources::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(ScreenGeometry::roundHalfEven(value), expected);
}

void TestFullScreenResources::geometry()
{
    // Fonts: design size x height / design height, ties to even.
    QCOMPARE(ScreenGeometry::scaledFontSize(48, 640, 640), 48);
    QCOMPARE(ScreenGeometry::scaledFontSize(48, 360, 640), 27);
    QCOMPARE(ScreenGeometry::scaledFontSize(48, 1080, 640), 81);
    QCOMPARE(ScreenGeometry::scaledFontSize(20, 1080, 273), 79);   // 79.12
    // 5 x 182 / 364 = 2.5 and 7 x 182 / 364 = 3.5 are both ties, so the even rule gives 2 and 4
    // instead of rounding both up.
    QCOMPARE(ScreenGeometry::scaledFontSize(5, 182, 364), 2);      // 2.5 -> 2
    QCOMPARE(ScreenGeometry::scaledFontSize(7, 182, 364), 4);      // 3.5 -> 4

    // Offsets: offset / 100 x width / 2.
    QCOMPARE(ScreenGeometry::textOffsetPixels(100, 1920), 960);
    QCOMPARE(ScreenGeometry::textOffsetPixels(-100, 1920), -960);
    QCOMPARE(ScreenGeometry::textOffsetPixels(0, 1920), 0);
    // 1 / 100 x 100 / 2 = 0.5 ties down to 0 and 3 / 100 x 100 / 2 = 1.5 ties up to 2; -3 mirrors
    // to -2.
    QCOMPARE(ScreenGeometry::textOffsetPixels(1, 100), 0);   // 0.5
    QCOMPARE(ScreenGeometry::textOffsetPixels(3, 100), 2);   // 1.5
    QCOMPARE(ScreenGeometry::textOffsetPixels(-3, 100), -2);

    // Rows: second to fourth fifth of the height, right edge at three quarters.
    auto rows = ScreenGeometry::wirbeloRows(941, 603);
    // For 941 x 603 the rows are 120 pixels high, starting at 120, 240 and 360; three quarters of
    // 941 is 705.75, rounded to 706, so the last column inside a row is 705.
    QCOMPARE(rows[0], QRect(QPoint(0, 120), QPoint(705, 239)));
    QCOMPARE(rows[1], QRect(QPoint(0, 240), QPoint(705, 359)));
    QCOMPARE(rows[2], QRect(QPoint(0, 360), QPoint(705, 479)));
    // Three quarters of 942 is 706.5, a tie that goes down to 706; four fifths of 1080 is 864,
    // just below the third row.
    rows = ScreenGeometry::wirbeloRows(942, 1080);  // 706.5 -> 706
    QCOMPARE(rows[0].right() + 1, 706);
    QCOMPARE(rows[2].bottom() + 1, 864);
}

void TestFullScreenResources::fontEncodingRoundTrip()
{
    ScreenFont f;
    f.name = QStringLiteral("Tahoma");
    f.size = 72;
    f.color = QColor(255, 200, 0);
    f.bold = true;
    f.underline = true;
    f.charset = 238;
    const QString text = f.encode();
    // Self-describing: every attribute is named in the text.
    for (const char *word : {"\"name\":\"Tahoma\"", "\"size\":72", "\"color\":\"#ffc800\"", "bold", "underline", "\"charset\":238"})
        QVERIFY2(text.contains(QLatin1String(word)), qPrintable(text));
    // decode gives an empty optional when it refuses, so a present value equal to f shows that
    // every attribute set above survives the round trip.
    const std::optional<ScreenFont> back = ScreenFont::decode(text);
    QVERIFY(back);
    QCOMPARE(*back, f);
}

// Each row lacks something decode requires: any text, JSON at all, the kind marker, a name, or a
// size above zero.
void TestFullScreenResources::fontDecodingRefusesForeignText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("binary stream") << QStringLiteral("TPF0\x0cTFontWrapper");
    QTest::newRow("other JSON") << QStringLiteral("{\"name\":\"Tahoma\",\"size\":10}");
    QTest::newRow("no name") << QStringLiteral("{\"kind\":\"WirbeloFont\",\"size\":10}");
    QTest::newRow("size 0") << QStringLiteral("{\"kind\":\"WirbeloFont\",\"name\":\"Arial\",\"size\":0}");
}

void TestFullScreenResources::fontDecodingRefusesForeignText()
{
    QFETCH(QString, text);
    QVERIFY(!ScreenFont::decode(text));
}

void TestFullScreenResources::fontLoading_data()
{
    QTest::addColumn<bool>("storeExists");
    QTest::addColumn<bool>("withVFont");
    QTest::addColumn<bool>("withNTGFont");
    QTest::addColumn<bool>("expectedResult");
    QTest::addColumn<QString>("expectedVFont");   // "stored", "fallback" or "default"
    QTest::addColumn<QString>("expectedNTGFont");
    QTest::newRow("no store") << false << false << false << true << "default" << "default";
    // An existing store without both fonts makes loadFonts return false and puts the Tahoma
    // fallback into VFont; a missing store gives true and platform defaults for both fonts.
    QTest::newRow("store without fonts") << true << false << false << false << "fallback" << "default";
    // A stored VFont alone is not used: VFont comes from the store only when NTGFont is stored
    // too, while NTGFont is taken whenever it is present.
    QTest::newRow("VFont only") << true << true << false << false << "fallback" << "default";
    QTest::newRow("NTGFont only") << true << false << true << false << "fallback" << "stored";
    QTest::newRow("both") << true << true << true << true << "stored" << "stored";
}

void TestFullScreenResources::fontLoading()
{
    QFETCH(bool, storeExists);
    QFETCH(bool, withVFont);
    QFETCH(bool, withNTGFont);
    QFETCH(bool, expectedResult);
    QFETCH(QString, expectedVFont);
    QFETCH(QString, expectedNTGFont);

    ScreenFont storedV;
    storedV.name = QStringLiteral("DejaVu Serif");
    storedV.size = 30;
    storedV.color = Qt::yellow;
    ScreenFont storedN = storedV;
    storedN.size = 60;
    storedN.italic = true;

    auto s = native();
    // Writing the language key is how a row makes store.exists() true; its value plays no part.
    if (storeExists)
        s->setValue(QStringLiteral("LocalizerExt"), QStringLiteral("EXE"));
    if (withVFont)
        s->setValue(QStringLiteral("VFont"), storedV.encode());
    if (withNTGFont)
        s->setValue(QStringLiteral("NTGFont"), storedN.encode());
    s->sync();
    UserSettingsStore store(*s);

    FullScreenResources resources;
    QCOMPARE(FullScreenSettings::loadFonts(store.read(), store.exists(), resources), expectedResult);

    FullScreenResources read;
    FullScreenSettings::ReadRegistry(store, read);
    auto expect = [](const QString &which, const ScreenFont &stored) {
        if (which == QLatin1String("stored"))
            return stored;
        if (which == QLatin1String("fallback"))
            return ScreenFont::tahomaFallback();
        return ScreenFont::platformDefault();
    };
    QCOMPARE(read.VFont, expect(expectedVFont, storedV));
    QCOMPARE(read.NTGFont, expect(expectedNTGFont, storedN));
    if (expectedVFont == QLatin1String("fallback")) {
        QCOMPARE(read.VFont.name, QStringLiteral("Tahoma"));
        QCOMPARE(read.VFont.size, 48);
        QCOMPARE(read.VFont.color, QColor(Qt::white));
    }
}

void TestFullScreenResources::storeRoundTripKeepsLanguage()
{
    auto s = native();
    UserSettingsStore store(*s);
    // The language is written first so the check below shows that WriteRegistry leaves this key as
    // it was.
    QVERIFY(store.writeLanguage(QStringLiteral("ENU")));

    FullScreenResources written;
    written.setPath(FullScreenResources::WirbeloPicture, QStringLiteral("/bilder/Halle ä.jpg"));
    written.setPath(FullScreenResources::NtgStartPicture, QStringLiteral("/bilder/start.png"));
    written.setPath(FullScreenResources::NtgCountdownPicture, QStringLiteral("/bilder/countdown.bmp"));
    written.setPath(FullScreenResources::NtgErgebnisPicture, QStringLiteral("/bilder/ergebnis.png"));
    written.TextOffsetNTG_Countdown = -100;
    written.TextOffsetNTG_Ergebnis = 35;
    written.VFont.name = QStringLiteral("DejaVu Sans");
    written.VFont.size = 40;
    written.NTGFont.bold = true;
    QVERIFY(FullScreenSettings::WriteRegistry(store, written));

    // The offsets are strings with the decimal number.
    QCOMPARE(s->value(QStringLiteral("TextOffsetNTG_Countdown")).toString(), QStringLiteral("-100"));
    QCOMPARE(s->value(QStringLiteral("LocalizerExt")).toString(), QStringLiteral("ENU"));

    // A second store over newly opened settings reads back what WriteRegistry wrote; the loop then
    // compares each picture path by index up to PictureCount.
    auto again = native();
    UserSettingsStore reread(*again);
    FullScreenResources read;
    FullScreenSettings::ReadRegistry(reread, read);
    for (int i = 0; i < FullScreenResources::PictureCount; ++i) {
        const auto p = static_cast<FullScreenResources::Picture>(i);
        QCOMPARE(read.path(p), written.path(p));
    }
    QCOMPARE(read.TextOffsetNTG_Countdown, -100);
    QCOMPARE(read.TextOffsetNTG_Ergebnis, 35);
    QCOMPARE(read.VFont, written.VFont);
    QCOMPARE(read.NTGFont, written.NTGFont);
}

void TestFullScreenResources::picturesOfEveryFormatLoad_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("JPEG") << "bild.jpg";
    QTest::newRow("BMP") << "bild.bmp";
    QTest::newRow("PNG") << "bild.png";
    // A PNG under a .jpg name: loading must tell the format from the content, not the extension.
    // The save below passes "PNG" only for this row and lets the extension choose for the others.
    QTest::newRow("PNG named .jpg") << "png-inside.jpg";
}

void TestFullScreenResources::picturesOfEveryFormatLoad()
{
    QFETCH(QString, fileName);
    const QImage source = TestPictures::plain(QColor(20, 90, 200));
    const QString path = m_dir.filePath(fileName);
    QVERIFY(source.save(path, fileName.startsWith(QLatin1String("png")) ? "PNG" : nullptr));

    FullScreenResources resources;
    resources.setPath(FullScreenResources::NtgCountdownPicture, path);
    resources.LoadVollBildData();
    const QImage &loaded = resources.picture(FullScreenResources::NtgCountdownPicture);
    QCOMPARE(loaded.size(), source.size());
    const QColor centre = loaded.pixelColor(160, 90);
    // JPEG is lossy, so the colour is checked within 8 per channel instead of exactly.
    QVERIFY(std::abs(centre.blue() - 200) < 8 && std::abs(centre.red() - 20) < 8);
    QVERIFY(resources.picture(FullScreenResources::WirbeloPicture).isNull());
}

void TestFullScreenResources::unreadablePicturesLeaveHoldersEmpty()
{
    QFile text(m_dir.filePath(QStringLiteral("notiz.jpg")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("kein Bild\n");
    text.close();
    // A real picture, but not one of the three formats.
    const QString ppm = m_dir.filePath(QStringLiteral("bild.ppm"));
    QVERIFY(TestPictures::plain(Qt::red).save(ppm, "PPM"));

    FullScreenResources resources;
    // One failure per holder: a file that does not exist, text under a picture name, a PPM picture
    // and an empty path.
    resources.setPath(FullScreenResources::WirbeloPicture, m_dir.filePath(QStringLiteral("fehlt.png")));
    resources.setPath(FullScreenResources::NtgStartPicture, text.fileName());
    resources.setPath(FullScreenResources::NtgCountdownPicture, ppm);
    resources.setPath(FullScreenResources::NtgErgebnisPicture, QString());
    resources.LoadVollBildData();
    for (int i = 0; i < FullScreenResources::PictureCount; ++i)
        QVERIFY(resources.picture(static_cast<FullScreenResources::Picture>(i)).isNull());
    // The paths stay as stored; only the pictures are empty.
    QCOMPARE(resources.path(FullScreenResources::NtgStartPicture), text.fileName());
}

void TestFullScreenResources::notAnImageLeavesPictureUnchanged()
{
    const QString good = TestPictures::save(TestPictures::plain(Qt::green), m_dir.filePath(QStringLiteral("gut.png")));
    QFile text(m_dir.filePath(QStringLiteral("text.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("PNG? no.");
    text.close();

    FullScreenResources resources;
    QVERIFY(resources.loadPicture(FullScreenResources::WirbeloPicture, good));
    // A failed load returns false and keeps the earlier picture, as the green pixel below shows.
    QVERIFY(!resources.loadPicture(FullScreenResources::WirbeloPicture, text.fileName()));
    QCOMPARE(resources.picture(FullScreenResources::WirbeloPicture).pixelColor(5, 5), QColor(Qt::green));
}

QTEST_MAIN(TestFullScreenResources)
#include "tst_fullscreen_resources.moc"
