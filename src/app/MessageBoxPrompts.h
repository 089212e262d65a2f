#pragma once
// The questions and messages of a measurement as modal message boxes over
// the main window.

#include "presentation/SessionPrompts.h"

#include <functional>

class QWidget;

class MessageBoxPrompts final : public SessionPrompts {
public:
    explicit MessageBoxPrompts(QWidget *parent) : m_parent(parent) {}

    bool askRetryPort(const QString &text) override;
    void inform(const QString &text) override;
    void showError(const QString &text) override;

    // Offered in the port error box beside OK and Cancel (the settings dialog).
    std::function<void()> openSettings;

private:
    QWidget *m_parent;
};
