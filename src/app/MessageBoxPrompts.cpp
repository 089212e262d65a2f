#include "app/MessageBoxPrompts.h"

#include "app/PortErrorBox.h"

#include <QMessageBox>
#include <QWidget>

bool MessageBoxPrompts::askRetryPort(const QString &text)
{
    return PortErrorBox::ask(m_parent, text, openSettings);
}

void MessageBoxPrompts::inform(const QString &text)
{
    QMessageBox::information(m_parent, m_parent->windowTitle(), text);
}

void MessageBoxPrompts::showError(const QString &text)
{
    QMessageBox::critical(m_parent, m_parent->windowTitle(), text);
}
