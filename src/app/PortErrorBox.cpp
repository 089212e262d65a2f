/*
 * Shows a modal warning about a port that could not be opened and turns the operator's choice into
 * a decision whether to try again. The optional settings button runs the given callback first.
 */
#include "app/PortErrorBox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

bool PortErrorBox::ask(QWidget *parent, const QString &text, const std::function<void()> &openSettings)
{
    QMessageBox box(QMessageBox::Warning, parent ? parent->windowTitle() : QString(), text,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("PortErrorBox"));
    box.setDefaultButton(QMessageBox::Ok);
    QPushButton *settings = nullptr;
    // Without a callback the box offers only OK and Cancel.
    if (openSettings)
        settings = box.addButton(QCoreApplication::translate("PortErrorBox", "Einstellungen…"),
                                 QMessageBox::ActionRole);
    box.exec();
    // Choosing the settings button always means try again, whatever the callback changed.
    if (settings && box.clickedButton() == settings) {
        openSettings();
        return true;
    }
    // Closing the box any other way, such as with Escape, counts as Cancel and gives false.
    return box.clickedButton() == box.button(QMessageBox::Ok);
}
