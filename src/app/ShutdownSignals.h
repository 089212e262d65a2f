#pragma once
// Turns the termination signals of the operating system (SIGTERM at logout or
// shutdown, SIGINT, SIGHUP) into an orderly close of the main window, so a
// running measurement is stopped and stored by its mode's rule and app.ini is
// written, as when the operator closes the window. The signal handler only
// writes a byte to a socket pair; the rest happens in the message loop.

#include <QObject>

class QSocketNotifier;

class ShutdownSignals : public QObject {
    Q_OBJECT
public:
    explicit ShutdownSignals(QObject *parent = nullptr);
    ~ShutdownSignals() override;

    // Installs the handlers (again). Call it after the database engine has
    // been loaded: its client library installs handlers of its own.
    bool install();

signals:
    void requested();

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
};
