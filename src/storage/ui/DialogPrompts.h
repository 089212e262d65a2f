/*
 * Realises OperatorPrompts with modal message and input boxes that block until the operator
 * answers; the class adds no state of its own.
 */
#pragma once
// OperatorPrompts as modal message and input boxes.

#include "storage/ui/OperatorPrompts.h"

class DialogPrompts : public OperatorPrompts {
public:
    bool confirm(QWidget *parent, const QString &text) override;
    void inform(QWidget *parent, const QString &text) override;
    void showError(QWidget *parent, const QString &text) override;
    std::optional<QString> askText(QWidget *parent, const QString &caption, const QString &prompt,
                                   const QString &initial, int maxLength) override;
};
