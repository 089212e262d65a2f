/*
 * Answers the session's prompts with modal message boxes titled with the parent window's caption.
 * Each call blocks until the operator answers.
 */
#include "app/MessageBoxPrompts.h"

#include <QMessageBox>
#include <QWidget>

bool MessageBoxPrompts::askRetryPort(const QString &text)
{
    // OK is the default button, so Enter retries; Cancel or Escape gives false.
    return QMessageBox::warning(m_parent, m_parent->windowTitle(), text, QMessageBox::Ok | QMessageBox::Cancel,
                                QMessageBox::Ok)
        == QMessageBox::Ok;
}

void MessageBoxPrompts::inform(const QString &text)
{
    QMessageBox::information(m_parent, m_parent->windowTitle(), text);
}

void MessageBoxPrompts::showError(const QString &text)
{
    QMessageBox::critical(m_parent, m_parent->windowTitle(), text);
}
