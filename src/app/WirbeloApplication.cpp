/*
 * Runs every event through QApplication::notify inside a try block, so a std::exception from any
 * handler ends up as an error box over the active window and the loop goes on.
 */
#include "app/WirbeloApplication.h"

#include "storage/DatabaseError.h"
#include "storage/LocalTimeZone.h"

#include <QMessageBox>
#include <exception>

WirbeloApplication::WirbeloApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    LocalTimeZone::readOnce();
}

bool WirbeloApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showError(DatabaseError::textOf(e));
    }
    // Reached only after a caught exception; the event counts as not handled.
    return false;
}

void WirbeloApplication::showError(const QString &text)
{
    QMessageBox::critical(activeWindow(), QStringLiteral("Wirbelo"), text);
}
