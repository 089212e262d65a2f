/*
 * Shows a modal dialog with a non-native font chooser embedded without its own buttons, a colour
 * button and OK/Cancel. The chosen colour lives in a local variable that the button's handler
 * updates and shows as the button's background. On OK the result starts from the preset and takes
 * the font's name, size and style plus the colour, so the charset is kept.
 */
#include "fullscreen/ui/ScreenFontDialog.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace ScreenFontDialog {

namespace {

void showColour(QPushButton *button, const QColor &colour)
{
    // Light or dark label text is picked from the colour's lightness (below 128 gives white) so
    // the label stays readable.
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid gray; padding: 4px 12px;"
                                         " background: %1; color: %2; }")
                              .arg(colour.name(), colour.lightness() < 128 ? QStringLiteral("white")
                                                                           : QStringLiteral("black")));
}

} // namespace

std::optional<ScreenFont> choose(QWidget *parent, const ScreenFont &preset)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QDialog::tr("Schriftart"));
    auto *layout = new QVBoxLayout(&dialog);

    auto *fonts = new QFontDialog(preset.toQFont(preset.size), &dialog);
    // NoButtons leaves closing to the outer OK/Cancel. A non-native dialog is needed to embed it
    // as a widget.
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // Qt::Widget makes the font dialog a child widget inside the layout instead of a separate
    // window.
    fonts->setWindowFlags(Qt::Widget);
    layout->addWidget(fonts);

    QColor colour = preset.color;
    auto *colourButton = new QPushButton(QDialog::tr("Farbe …"), &dialog);
    showColour(colourButton, colour);
    // Captures colour and dialog by reference; this holds because exec below blocks until the
    // dialog is done.
    QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
        const QColor chosen = QColorDialog::getColor(colour, &dialog, QDialog::tr("Farbe"));
        // A cancelled colour dialog returns an invalid colour, so the previous one stays.
        if (chosen.isValid()) {
            colour = chosen;
            showColour(colourButton, colour);
        }
    });
    layout->addWidget(colourButton, 0, Qt::AlignLeft);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Copying the preset keeps its charset, and its size when the chosen font is pixel-sized.
    ScreenFont chosen = preset;
    chosen.assignFrom(fonts->currentFont());
    chosen.color = colour;
    return chosen;
}

} // namespace ScreenFontDialog
