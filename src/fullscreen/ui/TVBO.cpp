/*
 * Builds the full-screen options dialog with two tabs: one tab has a large preview of the mode-1
 * screen, the other has three previews of the jump screens, and both have buttons for background
 * pictures and fonts plus two text-offset sliders. Every change goes straight into the shared
 * FullScreenResources, asks the preview that shows it to repaint, and is then written to the store
 * through writeRegistry. The tab that is shown depends on the mode set with setCurrentMode before
 * the dialog opens; showEvent reads that mode and loads the slider positions from the resources.
 * The file and font choosers are std::function members, set to real dialogs in the constructor.
 */
#include "fullscreen/ui/TVBO.h"

#include "fullscreen/FullScreenSettings.h"
#include "fullscreen/VollbildDrawing.h"
#include "fullscreen/ui/PaintBox.h"
#include "fullscreen/ui/ScreenFontDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Creates a preview PaintBox with a fixed size, so the grid cannot stretch or shrink it, and gives
// it the member's name as its object name.
PaintBox *preview(QWidget *parent, QSize size, const char *name)
{
    auto *box = new PaintBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedSize(size);
    return box;
}

// Both offset sliders share this range of -100..100; showEvent relies on it to clamp stored
// offsets.
QSlider *offsetTrackBar(QWidget *parent, const char *name)
{
    auto *bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(-100, 100);
    bar->setTickInterval(5);
    bar->setTickPosition(QSlider::TicksBothSides);
    return bar;
}

} // namespace

TVBO::TVBO(FullScreenResources &resources, VollbildDrawing &drawing, const AppSettings &settings,
           UserSettingsStore *store, QWidget *parent)
    : QDialog(parent), m_resources(resources), m_drawing(drawing), m_settings(settings), m_store(store)
{
    setObjectName(QStringLiteral("VBO"));
    setWindowTitle(tr("Optionen"));
    // An empty result, which is what a cancelled dialog returns, makes HintergrundbildClick return
    // without changing anything.
    chooseFile = [](QWidget *p) {
        return QFileDialog::getOpenFileName(p, QString(), QString(),
                                            QStringLiteral("JPEG (*.jpg);;BMP (*.bmp);;PNG (*.png)"));
    };
    // A std::nullopt result counts as cancel in both font handlers; the preset is the font
    // currently stored, so the dialog opens on it.
    chooseFont = [](QWidget *p, const ScreenFont &preset) { return ScreenFontDialog::choose(p, preset); };

    auto *layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order of the tabs fixes their indices, 0 for Wirbelo and 1 for Hochsprung; showEvent and
    // the currentChanged handler below depend on these numbers.
    PageControl1->addTab(buildWirbeloTab(), QStringLiteral("Wirbelo"));
    PageControl1->addTab(buildJumpTab(), tr("Hochsprung"));
    layout->addWidget(PageControl1);
    setFixedSize(839, 418);

    // Switching to the jump tab asks the start preview to paint again, so it shows the current
    // picture and font.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            PaintBoxStart->update();
    });
}

QWidget *TVBO::buildWirbeloTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    PaintBox1 = preview(tab, QSize(640, 360), "PaintBox1");
    // The CountDown and Sekunden values are read from the settings at each paint, so later changes
    // to the settings appear at the next repaint.
    PaintBox1->onPaint = [this](QPaintDevice &device) {
        WirbeloScreenValues values;
        values.CountDown = m_settings.CountDown;
        values.Sekunden = m_settings.Sekunden;
        m_drawing.DrawVollbildToPaintBox(device, WirbeloScreenTexts::Preview, values);
    };
    // The preview spans rows 0 to 3 of column 0; the buttons use rows 0, 1 and 3 of column 1, and
    // row 2 stays empty so OK sits at the bottom.
    grid->addWidget(PaintBox1, 0, 0, 4, 1);

    auto *background = new QPushButton(tr("Hintergrundbild"), tab);
    background->setObjectName(QStringLiteral("ButtonHintergrund"));
    connect(background, &QPushButton::clicked, this, [this] { HintergrundbildClick(FullScreenResources::WirbeloPicture); });
    auto *font = new QPushButton(tr("Schriftart"), tab);
    font->setObjectName(QStringLiteral("ButtonSchriftart"));
    connect(font, &QPushButton::clicked, this, &TVBO::SchriftartWirbeloClick);
    ButtonOK = new QPushButton(QStringLiteral("OK"), tab);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    // accept() ends in the done() override, so OK also writes the values.
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(background, 0, 1);
    grid->addWidget(font, 1, 1);
    grid->addWidget(ButtonOK, 3, 1, Qt::AlignBottom);
    return tab;
}

QWidget *TVBO::buildJumpTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    PaintBoxStart = preview(tab, QSize(273, 153), "PaintBoxStart");
    PaintBoxCountdown = preview(tab, QSize(283, 153), "PaintBoxCountdown");
    PaintBoxErgebnis = preview(tab, QSize(269, 153), "PaintBoxErgebnis");
    // Any of the three asks for a repaint: all three are drawn again.
    for (PaintBox *box : {PaintBoxStart, PaintBoxCountdown, PaintBoxErgebnis}) {
        // A single lambda serves all three boxes and picks the drawing by comparing pointers; the
        // previews pass state 0 and the fixed numbers PreviewCountdown (3) and PreviewResult (25).
        box->onPaint = [this, box](QPaintDevice &device) {
            if (box == PaintBoxStart)
                m_drawing.DrawVollbildToPaintBox_NTG_sTARTsCREEN(device, 0, 0);
            else if (box == PaintBoxCountdown)
                m_drawing.DrawVollBildToPaintBox_NTG_CountDown(device, 0, PreviewCountdown);
            else
                m_drawing.DrawVollBildToPaintBox_NTGErgebnis_Screen(device, 0, PreviewResult);
        };
    }

    const QStringList headings = {tr("Start"), tr("Countdown"), tr("Ergebnis")};
    // All three captions take two lines: the first ends with a newline, and the other two break
    // after "Hintergrundbild" with a leading space on the second line.
    const QStringList captions = {tr("Hintergrundbild zuweisen") + QLatin1Char('\n'),
                                  tr("Hintergrundbild") + QStringLiteral("\n ") + tr("zuweisen"),
                                  tr("Hintergrundbild") + QStringLiteral("\n ") + tr("zuweisen")};
    const FullScreenResources::Picture pictures[] = {FullScreenResources::NtgStartPicture,
                                                     FullScreenResources::NtgCountdownPicture,
                                                     FullScreenResources::NtgErgebnisPicture};
    const char *names[] = {"ButtonStart", "ButtonCountdown", "ButtonErgebnis"};
    PaintBox *boxes[] = {PaintBoxStart, PaintBoxCountdown, PaintBoxErgebnis};
    // Each column i holds its heading in row 0, its preview in row 1 and its button in row 2; i
    // indexes the four parallel arrays above.
    for (int column = 0; column < 3; ++column) {
        grid->addWidget(new QLabel(headings[column], tab), 0, column, Qt::AlignHCenter);
        grid->addWidget(boxes[column], 1, column, Qt::AlignHCenter);
        auto *button = new QPushButton(captions[column], tab);
        button->setObjectName(QString::fromLatin1(names[column]));
        // The picture is copied out of the local array so that the lambda captures a value that
        // still exists after this function returns.
        const FullScreenResources::Picture picture = pictures[column];
        connect(button, &QPushButton::clicked, this, [this, picture] { HintergrundbildClick(picture); });
        grid->addWidget(button, 2, column);
    }

    TrackBar1 = offsetTrackBar(tab, "TrackBar1");
    TrackBar2 = offsetTrackBar(tab, "TrackBar2");
    // Only the countdown and result columns (1 and 2) get a slider; the start screen has no text
    // offset.
    grid->addWidget(TrackBar1, 3, 1);
    grid->addWidget(TrackBar2, 3, 2);
    // valueChanged writes the offset straight into the resources and repaints only the matching
    // preview. The value reaches the store at the next picture or font change, or on close.
    // setValue in showEvent also triggers this handler: for example, a stored 150 becomes 100 on
    // the slider, and if that differs from the slider's previous value, 100 is written back into
    // the resources.
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int position) {
        m_resources.TextOffsetNTG_Countdown = position;
        PaintBoxCountdown->update();
    });
    connect(TrackBar2, &QSlider::valueChanged, this, [this](int position) {
        m_resources.TextOffsetNTG_Ergebnis = position;
        PaintBoxErgebnis->update();
    });

    auto *font = new QPushButton(tr("Schriftart"), tab);
    font->setObjectName(QStringLiteral("ButtonSchriftartNTG"));
    connect(font, &QPushButton::clicked, this, &TVBO::SchriftartNTGClick);
    // The jump font button spans all three columns of row 4.
    grid->addWidget(font, 4, 0, 1, 3);
    return tab;
}

void TVBO::showEvent(QShowEvent *event)
{
    // Mode 1 shows only tab 0 and mode 2 only tab 1; any other mode hides both tabs and leaves the
    // current index as it was.
    PageControl1->setTabVisible(0, m_mode == 1);
    PageControl1->setTabVisible(1, m_mode == 2);
    if (m_mode == 1 || m_mode == 2)
        PageControl1->setCurrentIndex(m_mode - 1);
    // A stored offset outside -100..100 comes back clamped to the track bar's range.
    TrackBar1->setValue(m_resources.TextOffsetNTG_Countdown);
    TrackBar2->setValue(m_resources.TextOffsetNTG_Ergebnis);
    QDialog::showEvent(event);
}

// Maps a picture to the preview that shows it; a value outside the four enumerators falls through
// to PaintBox1.
PaintBox *TVBO::previewOf(FullScreenResources::Picture picture) const
{
    switch (picture) {
    case FullScreenResources::WirbeloPicture: return PaintBox1;
    case FullScreenResources::NtgStartPicture: return PaintBoxStart;
    case FullScreenResources::NtgCountdownPicture: return PaintBoxCountdown;
    case FullScreenResources::NtgErgebnisPicture: return PaintBoxErgebnis;
    }
    return PaintBox1;
}

void TVBO::HintergrundbildClick(FullScreenResources::Picture picture)
{
    // An unset chooser is treated the same as a cancelled dialog.
    const QString file = chooseFile ? chooseFile(this) : QString();
    if (file.isEmpty())
        return;
    // A file that is not a readable picture changes nothing, the stored path included.
    if (!m_resources.loadPicture(picture, file))
        return;
    // The path is stored and written only after the picture has loaded, and after the repaint
    // request, so the stored path and the loaded picture stay in step.
    previewOf(picture)->update();
    m_resources.setPath(picture, file);
    writeRegistry();
}

void TVBO::SchriftartWirbeloClick()
{
    const std::optional<ScreenFont> chosen = chooseFont ? chooseFont(this, m_resources.VFont) : std::nullopt;
    if (!chosen)
        return;
    m_resources.VFont = *chosen;
    writeRegistry();
    // The mode-1 font is drawn only by PaintBox1, so that is the only preview repainted.
    PaintBox1->update();
}

void TVBO::SchriftartNTGClick()
{
    const std::optional<ScreenFont> chosen = chooseFont ? chooseFont(this, m_resources.NTGFont) : std::nullopt;
    if (!chosen)
        return;
    m_resources.NTGFont = *chosen;
    writeRegistry();
    PaintBoxCountdown->update();
    // The jump font is repainted here only in the countdown and result previews; the start preview
    // repaints when the jump tab becomes current.
    PaintBoxErgebnis->update();
}

// Each path that ends the dialog (OK, reject, Escape or the close box through QDialog's reject)
// passes through done, so the values are written on every close.
void TVBO::done(int result)
{
    writeRegistry();
    QDialog::done(result);
}

void TVBO::writeRegistry()
{
    // Without a store, changes stay in the resources in memory and are never persisted.
    if (m_store)
        FullScreenSettings::WriteRegistry(*m_store, m_resources);
}
