#pragma once
// The questions and messages of a measurement as modal message boxes over
// the main window.

#include "presentation/SessionPrompts.h"

class QWidget;

class MessageBoxPrompts final : public SessionPrompts {
public:
    explicit MessageBoxPrompts(QWidget *parent) : m_parent(parent) {}

    bool askRetryPort(const QString &text) override;
    void inform(const QString &text) override;
    void showError(const QString &text) override;

private:
    QWidget *m_parent;
};
