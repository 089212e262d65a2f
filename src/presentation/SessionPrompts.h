#pragma once
// The modal questions and messages of a measurement, put to the operator.
// The main window hands in message boxes; tests answer from a script.

#include <QString>

class SessionPrompts {
public:
    virtual ~SessionPrompts() = default;

    // The port cannot be opened: OK ("try again") or Cancel.
    virtual bool askRetryPort(const QString &text) = 0;
    // A plain message ("Startbedingungen sind nicht erfüllt !").
    virtual void inform(const QString &text) = 0;
    // The measurement could not be stored.
    virtual void showError(const QString &text) = 0;
};
