// Saves pictures of the athlete's screens for looking at them:
// every screen rendered at its design size and at 1920 x 1080, with and
// without background pictures, and the windows and the options dialog as
// they appear on the display. fullscreen_screens <folder>
#include "TestPictures.h"
#include "fullscreen/FullScreenResources.h"
#include "fullscreen/VollbildDrawing.h"
#include "fullscreen/ui/TVBO.h"
#include "fullscreen/ui/TVollbildNTG.h"
#include "fullscreen/ui/TVollbildschirm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

namespace {

// Writes name.png into the folder; the result of the save is not checked.
void save(const QImage &image, const QString &folder, const QString &name)
{
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

int main(int argc, char **argv)
{
    // A full QApplication is needed because windows and a dialog are shown and grabbed below.
    QApplication app(argc, argv);
    // Registers each of the two font files only if it exists on this machine.
    for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    // The first argument names the output folder, otherwise the current folder; mkpath also
    // creates any missing parents.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    FullScreenResources resources;
    resources.VFont = ScreenFont::tahomaFallback();
    resources.NTGFont = ScreenFont::tahomaFallback();
    // The jump screens use 72 point bold; the mode-1 font keeps the fallback's values.
    resources.NTGFont.size = 72;
    resources.NTGFont.bold = true;
    VollbildDrawing drawing(resources);
    AppSettings settings;

    const QList<QSize> wirbeloSizes = {TVollbildschirm::DesignSize, QSize(1920, 1080)};
    const QList<QSize> jumpSizes = {TVollbildNTG::DesignSize, QSize(1920, 1080)};
    // Two passes run, first without and then with background pictures. The pictures set in the
    // second pass stay set for the window and dialog grabs, and the file names of that pass end in
    // "-picture".
    for (bool pictures : {false, true}) {
        const QString tag = pictures ? QStringLiteral("-picture") : QString();
        if (pictures) {
            resources.setPicture(FullScreenResources::WirbeloPicture, TestPictures::scenery(QColor(30, 60, 140), QColor(20, 110, 40)));
            resources.setPicture(FullScreenResources::NtgStartPicture, TestPictures::scenery(QColor(90, 30, 120), QColor(30, 30, 30)));
            resources.setPicture(FullScreenResources::NtgCountdownPicture, TestPictures::scenery(QColor(150, 40, 30), QColor(40, 20, 10)));
            resources.setPicture(FullScreenResources::NtgErgebnisPicture, TestPictures::scenery(QColor(20, 120, 130), QColor(10, 40, 40)));
        }
        WirbeloScreenValues values;
        values.contactCount = 42;
        values.runCountdown = 3;
        for (QSize size : wirbeloSizes) {
            // States 0 to 3 and 999 are drawn. State 1 gets 1340 ms since the start, every other
            // state gets 4750 ms.
            for (int state : {0, 1, 2, 3, 999}) {
                values.sinceStartMs = state == 1 ? 1340 : 4750;
                QImage image(size, QImage::Format_RGB32);
                drawing.DrawVollbildToPaintBox(image, state, values);
                // For example, state 2 at 1920 x 1080 in the picture pass is saved as
                // "mode1-state2-1920x1080-picture.png".
                save(image, folder, QStringLiteral("mode1-state%1-%2x%3%4").arg(state).arg(size.width()).arg(size.height()).arg(tag));
            }
        }
        for (QSize size : jumpSizes) {
            const QString dims = QStringLiteral("%1x%2%3").arg(size.width()).arg(size.height()).arg(tag);
            // One image is reused for all jump screens of this size; each draw repaints it before
            // it is saved.
            QImage image(size, QImage::Format_RGB32);
            drawing.DrawVollbildToPaintBox_NTG_sTARTsCREEN(image, 0, 0);
            save(image, folder, QStringLiteral("jump-start-") + dims);
            // Each offset, negative, zero and positive, is applied to both the countdown and the
            // result before they are drawn.
            for (int offset : {-100, 0, 60}) {
                resources.TextOffsetNTG_Countdown = offset;
                resources.TextOffsetNTG_Ergebnis = offset;
                drawing.DrawVollBildToPaintBox_NTG_CountDown(image, 0, 3);
                save(image, folder, QStringLiteral("jump-countdown-offset%1-").arg(offset) + dims);
                drawing.DrawVollBildToPaintBox_NTGErgebnis_Screen(image, 0, 31);
                save(image, folder, QStringLiteral("jump-result-offset%1-").arg(offset) + dims);
            }
            // The offsets go back to 0 so the three-digit result, and the next size, start from
            // unshifted text.
            resources.TextOffsetNTG_Countdown = 0;
            resources.TextOffsetNTG_Ergebnis = 0;
            drawing.DrawVollBildToPaintBox_NTGErgebnis_Screen(image, 0, 123);
            save(image, folder, QStringLiteral("jump-result-123-") + dims);
        }
    }

    // The windows and the dialog as a person sees them on the display.
    TVollbildschirm wirbelo(drawing, settings);
    // The 600 ms wait lets the window appear and paint before the grab. grabWindow(0) captures the
    // whole screen the window is on, not only the window.
    wirbelo.activate();
    QTest::qWait(600);
    wirbelo.screen()->grabWindow(0).save(QDir(folder).filePath(QStringLiteral("window-mode1-idle.png")));
    wirbelo.close();

    TVollbildNTG jump(drawing, settings);
    jump.activate();
    QTest::qWait(600);
    // Switches the window to state 2 with 0.3066, then waits again so the repaint is captured.
    jump.UpdateVisuals(2, 0.3066);
    QTest::qWait(300);
    jump.screen()->grabWindow(0).save(QDir(folder).filePath(QStringLiteral("window-jump-result.png")));
    jump.close();

    // The countdown offset of -40 is set before the dialog is shown in either mode.
    TVBO options(resources, drawing, settings, nullptr);
    resources.TextOffsetNTG_Countdown = -40;
    for (int mode : {1, 2}) {
        options.setCurrentMode(mode);
        options.show();
        QTest::qWait(600);
        // grab() captures only the dialog's own widget, unlike the screen grabs above.
        options.grab().save(QDir(folder).filePath(QStringLiteral("options-mode%1.png").arg(mode)));
        options.hide();
    }
    return 0;
}
