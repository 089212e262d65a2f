#include "storage/ui/DialogPrompts.h"

#include "storage/CharacterCount.h"
#include "storage/ui/CharacterLimit.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

namespace {
QString title()
{
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Wirbelo") : name;
}

// Wide enough for the caption in the title bar and for the whole text the
// field takes (as far as the screen allows), so neither is cut.
void fitToTitleAndText(QInputDialog &box, const QString &caption, int maxLength)
{
    auto *edit = box.findChild<QLineEdit *>();
    if (!edit)
        return;
    const QFontMetrics text(edit->font());
    const int characters = maxLength > 0 ? maxLength : 40;
    const int textWidth = text.averageCharWidth() * characters + 16;
    // Title bar: the caption, often in bold, plus icon and window buttons.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(caption) + 160;
    const QScreen *screen = box.screen();
    const int screenLimit = screen ? screen->availableGeometry().width() * 2 / 3 : 800;
    edit->setMinimumWidth(std::min(textWidth, screenLimit));
    box.setMinimumWidth(std::min(std::max(titleWidth, edit->minimumWidth() + 40), screenLimit + 40));
}
} // namespace

bool DialogPrompts::confirm(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QApplication::translate("DialogPrompts", "Bestätigung"), text,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    // The questions ask before deleting: a stray Enter must delete nothing.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void DialogPrompts::inform(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title(), text, QMessageBox::Ok, parent);
    box.exec();
}

void DialogPrompts::showError(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title(), text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> DialogPrompts::askText(QWidget *parent, const QString &caption, const QString &prompt,
                                              const QString &initial, int maxLength)
{
    QInputDialog box(parent);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    // The line edit exists once the mode is set; limit it before the text goes in.
    if (maxLength > 0) {
        if (auto *edit = box.findChild<QLineEdit *>())
            CharacterLimit::apply(edit, maxLength);
    }
    box.setTextValue(maxLength > 0 ? CharacterCount::left(initial, maxLength) : initial);
    fitToTitleAndText(box, caption, maxLength);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}
