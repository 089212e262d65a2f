// The four full-screen screens rendered into images at their design sizes
// and at 1920 x 1080, checked for what a person would see: where the text
// stands, how large it is, and what lies under it.
#include "ImageInk.h"
#include "TestPictures.h"
#include "fullscreen/FullScreenResources.h"
#include "fullscreen/ScreenGeometry.h"
#include "fullscreen/VollbildDrawing.h"
#include "fullscreen/WirbeloScreenTexts.h"

#include <QFontMetrics>
#include <QTest>

namespace {

// DejaVu Sans at the given size and colour. The expected sizes below are measured in this same
// font, so the comparisons do not depend on which fonts are installed.
ScreenFont testFont(int size, QColor color = Qt::white)
{
    ScreenFont f;
    f.name = QStringLiteral("DejaVu Sans");
    f.size = size;
    f.color = color;
    return f;
}

// The ink a text leaves when drawn in this font at this point size on a 96-dpi surface.
QRect textInk(const QString &text, const ScreenFont &font, int pointSize)
{
    // The 10 x 10 image only supplies the resolution QFontMetrics measures against: 3780 dots per
    // metre × 0.0254 ≈ 96 per inch.
    QImage probe(10, 10, QImage::Format_RGB32);
    probe.setDotsPerMeterX(3780);
    probe.setDotsPerMeterY(3780);
    // tightBoundingRect gives the extent of the ink rather than the advance, which matches what
    // ImageInk finds in a render.
    return QFontMetrics(font.toQFont(pointSize), &probe).tightBoundingRect(text);
}

QImage render(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::magenta); // every screen must cover it
    return image;
}

// The tolerances absorb antialiasing and pixel rounding between the measured text and the drawn
// pixels.
bool near(int actual, int expected, int tolerance)
{
    return std::abs(actual - expected) <= tolerance;
}

} // namespace

class TestFullScreenDrawing : public QObject {
    Q_OBJECT
private slots:
    void wirbeloTexts_data();
    void wirbeloTexts();

    void wirbeloRowsStandWhereDesigned_data();
    void wirbeloRowsStandWhereDesigned();
    void wirbeloFinishedScreenLeavesFirstRowEmpty();
    void wirbeloPictureAndBlackFill();

    void jumpTextOffsets_data();
    void jumpTextOffsets();
    void jumpFontScalesWithHeight();
    void jumpScreensUseTheirOwnPictures();
    void countdownZeroAndResultTexts();
};

void TestFullScreenDrawing::wirbeloTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<long long>("sinceStartMs");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("idle") << 0 << 0LL << QStringList{"Start in 3:00 Sek.", "Zeit: 05:00 Sek.", "0 Wirbs"};
    QTest::newRow("finished") << 3 << 0LL << QStringList{"", "Zeit: 00:00 Sek.", "42 Wirbs"};
    QTest::newRow("preview") << 999 << 0LL << QStringList{"Start in 3:00 Sek.", "Zeit: 00:00 Sek.", "0 Wirbs"};
    // In state 1 the countdown starts from runCountdown (4 s), while idle and preview show
    // CountDown (3 s).
    QTest::newRow("countdown at start") << 1 << 0LL << QStringList{"Start in 4:00 Sek.", "Zeit: 05:00 Sek.", "0 Wirbs"};
    // 4000 − 1655 = 2345 ms left is shown as 2:34.
    QTest::newRow("countdown 1.655 s in") << 1 << 1655LL << QStringList{"Start in 2:34 Sek.", "Zeit: 05:00 Sek.", "0 Wirbs"};
    QTest::newRow("countdown 2 ms before its end") << 1 << 3998LL << QStringList{"Start in 0:00 Sek.", "Zeit: 05:00 Sek.", "0 Wirbs"};
    // 4000 − 2001 = 1999 ms left is rounded up to 2:00, not cut down to 1:99.
    QTest::newRow("countdown 1 ms left of 2 s") << 1 << 2001LL << QStringList{"Start in 2:00 Sek.", "Zeit: 05:00 Sek.", "0 Wirbs"};
    QTest::newRow("countdown overrun") << 1 << 4500LL << QStringList{"Start in 0:00 Sek.", "Zeit: 05:00 Sek.", "0 Wirbs"};
    // The run starts after the 4 s countdown: 5250 − 4000 = 1250 ms have run, so 5000 − 1250 =
    // 3750 ms remain, shown as "03:75".
    QTest::newRow("running 1.25 s in") << 2 << 5250LL << QStringList{"", "Zeit: 03:75 Sek.", "42 Wirbs"};
    // 9800 − 4000 = 5800 ms is more than the 5 s exercise; the remaining time stops at 00:00
    // instead of going negative.
    QTest::newRow("running overrun") << 2 << 9800LL << QStringList{"", "Zeit: 00:00 Sek.", "42 Wirbs"};
    // A state the texts do not know yields three empty rows.
    QTest::newRow("unknown state") << 7 << 0LL << QStringList{"", "", ""};
}

void TestFullScreenDrawing::wirbeloTexts()
{
    QFETCH(int, state);
    QFETCH(long long, sinceStartMs);
    QFETCH(QStringList, rows);
    WirbeloScreenValues v;
    v.CountDown = 3;
    v.Sekunden = 5;
    v.contactCount = 42;
    v.runCountdown = 4;
    v.sinceStartMs = sinceStartMs;
    const auto texts = WirbeloScreenTexts::rows(state, v);
    QCOMPARE((QStringList{texts[0], texts[1], texts[2]}), rows);
}

void TestFullScreenDrawing::wirbeloRowsStandWhereDesigned_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("window 941 x 603") << QSize(941, 603);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("preview 640 x 360") << QSize(640, 360);
    QTest::newRow("640 high") << QSize(1000, 640);
}

void TestFullScreenDrawing::wirbeloRowsStandWhereDesigned()
{
    QFETCH(QSize, size);
    FullScreenResources resources;
    resources.VFont = testFont(40);
    VollbildDrawing drawing(resources);
    QImage image = render(size.width(), size.height());
    WirbeloScreenValues v; // idle: Start in 3:00 Sek. / Zeit: 05:00 Sek. / 0 Wirbs
    drawing.DrawVollbildToPaintBox(image, 0, v);

    // The height is split into five bands of height / 5, and the three rows fill bands 1 to 3. At
    // 603 high, b = 120, so the text must lie within y 120 to 479.
    const int b = size.height() / 5;
    // The alignment edge is three quarters of the width, rounded half to even: 941 gives 705.75 →
    // 706, and 1920 gives 1440.
    const int right = ScreenGeometry::roundHalfEven(0.75 * size.width());
    // No picture: text straight on black, and nothing outside the three rows.
    const QRect all = ImageInk::against(image, Qt::black);
    QVERIFY(!all.isNull());
    QVERIFY2(all.top() >= b && all.bottom() < 4 * b && all.right() < right,
             qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(all.x()).arg(all.y()).arg(all.width()).arg(all.height())));
    // A corner away from all text must be black, which also shows that the magenta fill was
    // painted over.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));

    // Each row: right-aligned at three quarters of the width, vertically centred,
    // as wide and high as the text in VFont x height / 640.
    const int pointSize = ScreenGeometry::scaledFontSize(40, size.height(), 640);
    const auto texts = WirbeloScreenTexts::rows(0, v);
    for (int row = 0; row < 3; ++row) {
        const QRect band(0, (row + 1) * b, size.width(), b);
        const QRect ink = ImageInk::against(image, Qt::black, band);
        const QRect expected = textInk(texts[row], resources.VFont, pointSize);
        QVERIFY2(near(ink.width(), expected.width(), 3),
                 qPrintable(QStringLiteral("row %1: ink width %2, text width %3").arg(row).arg(ink.width()).arg(expected.width())));
        QVERIFY(near(ink.height(), expected.height(), 3));
        // The gap between the alignment edge and the rightmost ink may grow with the point size;
        // at 80 points it may reach 2 + 80 / 6 = 15 pixels.
        QVERIFY2(right - 1 - ink.right() <= 2 + pointSize / 6, qPrintable(QString::number(right - ink.right())));
        // The ink must lie strictly inside its band, so no row touches the row next to it.
        QVERIFY(ink.top() > band.top() && ink.bottom() < band.bottom());
    }
}

void TestFullScreenDrawing::wirbeloFinishedScreenLeavesFirstRowEmpty()
{
    FullScreenResources resources;
    resources.VFont = testFont(48, Qt::yellow);
    VollbildDrawing drawing(resources);
    QImage image = render(1920, 1080);
    WirbeloScreenValues v;
    v.contactCount = 42;
    drawing.DrawVollbildToPaintBox(image, 3, v);
    // 1080 / 5 = 216, so the first row's band spans y 216 to 431.
    const int b = 1080 / 5;
    // In the finished state the first row is empty, so its band must contain no ink at all.
    QVERIFY(ImageInk::against(image, Qt::black, QRect(0, b, 1920, b)).isNull());
    const QRect count = ImageInk::against(image, Qt::black, QRect(0, 3 * b, 1920, b));
    // 48 × 1080 / 640 = 81, the point size the count row is expected to be drawn in.
    QVERIFY(near(count.width(), textInk(QStringLiteral("42 Wirbs"), resources.VFont, 81).width(), 3));
    // The text is drawn in the font's colour.
    bool yellow = false;
    // Scans the row's middle line for one pixel that is exactly yellow; antialiased edges alone
    // would not match.
    for (int x = count.left(); x <= count.right() && !yellow; ++x)
        yellow = image.pixelColor(x, count.center().y()) == QColor(Qt::yellow);
    QVERIFY(yellow);
}

void TestFullScreenDrawing::wirbeloPictureAndBlackFill()
{
    FullScreenResources resources;
    resources.VFont = testFont(48);
    VollbildDrawing drawing(resources);
    WirbeloScreenValues v;

    // A jump screen with a picture leaves the frame coloured; the mode-1
    // screen without a picture is black all the same.
    resources.frame() = QImage();
    // Draws onto a magenta image with the frame emptied, so the colours checked below come from
    // the screens themselves.
    QImage image = render(941, 603);
    QImage red = TestPictures::plain(Qt::red);
    QImage blue = TestPictures::plain(QColor(0, 60, 200));
    // The red start picture fills the image. The mode-1 draw that follows on the same image has no
    // picture, so it must paint the corners black itself.
    resources.setPicture(FullScreenResources::NtgStartPicture, red);
    drawing.DrawVollbildToPaintBox_NTG_sTARTsCREEN(image, 0, 0);
    QCOMPARE(image.pixelColor(470, 300), QColor(Qt::red));
    drawing.DrawVollbildToPaintBox(image, 0, v);
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::black));
    QCOMPARE(image.pixelColor(900, 590), QColor(Qt::black));

    // Picture 1 is stretched over the whole screen, the text on top of it.
    resources.setPicture(FullScreenResources::WirbeloPicture, blue);
    // The picture is 320 x 180 but the image is 1920 x 1080. Both opposite corners must take its
    // colour, which shows it is stretched over the whole screen.
    QImage withPicture = render(1920, 1080);
    drawing.DrawVollbildToPaintBox(withPicture, 0, v);
    QCOMPARE(withPicture.pixelColor(0, 0), QColor(0, 60, 200));
    QCOMPARE(withPicture.pixelColor(1919, 1079), QColor(0, 60, 200));
    // The first row band, y 216 to 431, must contain pixels that differ from blue, which shows the
    // text lies on top of the picture.
    QVERIFY(!ImageInk::against(withPicture, QColor(0, 60, 200), QRect(0, 216, 1920, 216)).isNull());
}

void TestFullScreenDrawing::jumpTextOffsets_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("offset");
    for (QSize size : {QSize(910, 499), QSize(1920, 1080), QSize(283, 153)}) {
        for (int offset : {-100, -50, 0, 50, 100}) {
            QTest::addRow("%dx%d offset %d", size.width(), size.height(), offset) << size << offset;
        }
    }
}

void TestFullScreenDrawing::jumpTextOffsets()
{
    QFETCH(QSize, size);
    QFETCH(int, offset);
    FullScreenResources resources;
    resources.NTGFont = testFont(40);
    VollbildDrawing drawing(resources);

    // The offset-0 render is the reference. Its text must be horizontally centred within 2 px, and
    // vertically within a quarter of the text height plus 1.
    resources.TextOffsetNTG_Countdown = 0;
    QImage centred = render(size.width(), size.height());
    drawing.DrawVollBildToPaintBox_NTG_CountDown(centred, 0, 3);
    const QRect reference = ImageInk::against(centred, Qt::black);
    QVERIFY(near(reference.center().x(), size.width() / 2, 2));
    QVERIFY(near(reference.center().y(), size.height() / 2, 1 + reference.height() / 4));

    resources.TextOffsetNTG_Countdown = offset;
    QImage image = render(size.width(), size.height());
    drawing.DrawVollBildToPaintBox_NTG_CountDown(image, 0, 3);
    const QRect ink = ImageInk::against(image, Qt::black);
    // The expected horizontal shift comes from the offset and the width only.
    const int shift = ScreenGeometry::textOffsetPixels(offset, size.width());
    // Below ±100 the whole text stays on screen: it keeps the same width and only moves by the
    // shift.
    if (std::abs(offset) < 100) {
        QCOMPARE(ink.width(), reference.width());
        QVERIFY(near(ink.center().x(), reference.center().x() + shift, 1));
    } else {
        // Centred on the edge: half of the text is cut off there.
        QVERIFY(offset < 0 ? ink.left() == 0 : ink.right() == size.width() - 1);
        // Only half of the text width remains, because the other half lies beyond the edge.
        QVERIFY(near(ink.width(), reference.width() / 2, 2));
    }
    // The offset moves the text sideways only, so its top row never changes.
    QCOMPARE(ink.top(), reference.top());
}

void TestFullScreenDrawing::jumpFontScalesWithHeight()
{
    FullScreenResources resources;
    resources.NTGFont = testFont(30);
    VollbildDrawing drawing(resources);
    // These sizes have different aspect ratios, and the expected size is taken from the height
    // alone against 273.
    for (QSize size : {QSize(273, 273), QSize(910, 499), QSize(1920, 1080)}) {
        QImage image = render(size.width(), size.height());
        drawing.DrawVollBildToPaintBox_NTGErgebnis_Screen(image, 0, 25);
        const QRect ink = ImageInk::against(image, Qt::black);
        const QRect expected = textInk(QStringLiteral("25cm"), resources.NTGFont,
                                       ScreenGeometry::scaledFontSize(30, size.height(), 273));
        QVERIFY2(near(ink.width(), expected.width(), 3) && near(ink.height(), expected.height(), 3),
                 qPrintable(QStringLiteral("%1: %2x%3 against %4x%5").arg(size.height()).arg(ink.width())
                                .arg(ink.height()).arg(expected.width()).arg(expected.height())));
    }
}

void TestFullScreenDrawing::jumpScreensUseTheirOwnPictures()
{
    FullScreenResources resources;
    resources.NTGFont = testFont(30);
    const QColor colours[] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200), QColor(200, 200, 0)};
    // Pictures 1 to 3 get colours[1] to colours[3], and they are set before the drawing object is
    // built.
    for (int i = 1; i < 4; ++i)
        resources.setPicture(FullScreenResources::Picture(i), TestPictures::plain(colours[i]));
    VollbildDrawing drawing(resources);

    QImage image = render(1920, 1080);
    // With arguments 2 and 7 the start screen shows no text; the whole image must equal picture
    // 1's colour.
    drawing.DrawVollbildToPaintBox_NTG_sTARTsCREEN(image, 2, 7);
    QCOMPARE(image.pixelColor(10, 10), colours[1]);
    QVERIFY(ImageInk::against(image, colours[1]).isNull()); // no text on the start screen
    // The same image is reused, but each screen repaints its own background, so the corner changes
    // to picture 2's colour and then to picture 3's.
    drawing.DrawVollBildToPaintBox_NTG_CountDown(image, 0, 2);
    QCOMPARE(image.pixelColor(10, 10), colours[2]);
    QVERIFY(!ImageInk::against(image, colours[2]).isNull());
    drawing.DrawVollBildToPaintBox_NTGErgebnis_Screen(image, 0, 25);
    QCOMPARE(image.pixelColor(10, 10), colours[3]);

    // An emptied picture draws nothing: black under the text.
    resources.clearPicture(FullScreenResources::NtgErgebnisPicture);
    // With its picture cleared, the result screen fills with black under the text.
    drawing.DrawVollBildToPaintBox_NTGErgebnis_Screen(image, 0, 25);
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::black));
}

void TestFullScreenDrawing::countdownZeroAndResultTexts()
{
    // resultText appends "cm" to the number without padding, for one, two and three digits alike.
    QCOMPARE(VollbildDrawing::resultText(25), QStringLiteral("25cm"));
    QCOMPARE(VollbildDrawing::resultText(7), QStringLiteral("7cm"));
    QCOMPARE(VollbildDrawing::resultText(100), QStringLiteral("100cm"));
    QCOMPARE(VollbildDrawing::resultText(123), QStringLiteral("123cm"));

    FullScreenResources resources;
    resources.NTGFont = testFont(30);
    VollbildDrawing drawing(resources);
    QImage image = render(910, 499);
    // A countdown at 0 draws no digit: with no picture, nothing in the image differs from black.
    drawing.DrawVollBildToPaintBox_NTG_CountDown(image, 0, 0);
    QVERIFY(ImageInk::against(image, Qt::black).isNull());

    drawing.DrawVollBildToPaintBox_NTGErgebnis_Screen(image, 0, 123);
    const QRect ink = ImageInk::against(image, Qt::black);
    // At 499 high the expected point size is 30 scaled by 499 against 273.
    QVERIFY(near(ink.width(), textInk(QStringLiteral("123cm"), resources.NTGFont,
                                      ScreenGeometry::scaledFontSize(30, 499, 273)).width(), 3));
}

QTEST_MAIN(TestFullScreenDrawing)
#include "tst_fullscreen_drawing.moc"
