#pragma once
// The questions and messages the athlete commands put to the operator.
// DialogPrompts shows real message and input boxes; tests can answer them
// from a script.

#include <QString>
#include <optional>

class QWidget;

class OperatorPrompts {
public:
    virtual ~OperatorPrompts() = default;

    // Confirmation box with OK and Cancel; true only for OK.
    virtual bool confirm(QWidget *parent, const QString &text) = 0;
    // Message box with an OK button.
    virtual void inform(QWidget *parent, const QString &text) = 0;
    // The error box of a failed database operation.
    virtual void showError(QWidget *parent, const QString &text) = 0;
    // Input box: the entered text, or nullopt when cancelled. The text is
    // limited to maxLength characters (0: no limit).
    virtual std::optional<QString> askText(QWidget *parent, const QString &caption, const QString &prompt,
                                           const QString &initial, int maxLength) = 0;
};
