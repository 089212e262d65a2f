#pragma once
// The application object. Besides the message loop it is the last line of
// defence for errors: an exception that leaves an event handler (a database
// that went away, a statement that failed) is shown to the operator in the
// standard error box instead of ending the program, and the program goes on.

#include <QApplication>

class WirbeloApplication : public QApplication {
public:
    WirbeloApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void showError(const QString &text);
};
