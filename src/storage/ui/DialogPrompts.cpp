/*
 * Implements the operator prompts with modal Qt boxes. Each box is built on the stack and run with
 * exec(), so every call blocks until the operator closes it. The information and error boxes take
 * their caption from title(); the confirmation box uses a fixed translated caption. The text input
 * box limits its line edit through CharacterLimit.
 */
#include "storage/ui/DialogPrompts.h"

#include "storage/CharacterCount.h"
#include "storage/ui/CharacterLimit.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {
// Falls back to a fixed name when no display name is set, so the caption is never empty.
QString title()
{
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Wirbelo") : name;
}
} // namespace

bool DialogPrompts::confirm(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QApplication::translate("DialogPrompts", "Bestätigung"), text,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Ok);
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
        // findChild gives null when the dialog holds no line edit; then no limit is applied and
        // the text is taken as entered.
        if (auto *edit = box.findChild<QLineEdit *>())
            CharacterLimit::apply(edit, maxLength);
    }
    box.setTextValue(maxLength > 0 ? CharacterCount::left(initial, maxLength) : initial);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}
