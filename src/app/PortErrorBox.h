#pragma once
// The port error box: the message with OK ("try again"), Cancel, and
// "Einstellungen…", which opens the settings dialog and then tries again
// (with the port the operator may just have picked).

#include <QString>
#include <functional>

class QWidget;

namespace PortErrorBox {
// True: try to open the port again.
bool ask(QWidget *parent, const QString &text, const std::function<void()> &openSettings);
}
