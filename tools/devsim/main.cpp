// wirbelo-devsim [--script FILE | --athlete MODE] [--fault NAME]... [--unplug-after MS] [--console]
//
// Opens a pseudo-terminal that behaves like the measuring device, prints its
// path as the first line of standard output and runs until interrupted.
// --console also opens the port as the host would and prints every record.

#include "DeviceConsole.h"
#include "device/sim/SimulatedDevice.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The write end is used by the signal handler and the read end by a QSocketNotifier in main; both
// stay -1 until socketpair fills them.
int signalPipe[2] = {-1, -1};

// The handler only writes one byte, because write is async-signal-safe while quitting the event
// loop from inside a handler is not; the write's result is ignored.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &c, 1);
}

// Exit status 2 marks a bad command line, apart from the 1 returned when the device or the console
// cannot start.
int usageError(const QString &message)
{
    std::fprintf(stderr, "wirbelo-devsim: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    QString scriptFile;
    int athlete = 0;
    QStringList faults;
    int unplugAfter = -1;
    bool console = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Takes the next argument as the option's value and moves i past it; false when the option
        // is the last argument.
        auto value = [&](QString *out) {
            if (i + 1 >= args.size())
                return false;
            *out = args.at(++i);
            return true;
        };
        QString v;
        if (a == QLatin1String("--script")) {
            if (!value(&scriptFile))
                return usageError(QStringLiteral("--script needs a file"));
        } else if (a == QLatin1String("--athlete")) {
            bool ok = false;
            // The comma expression stores the number before ok is tested. For example, "--athlete
            // 7" converts fine but fails the 1 to 6 check.
            if (!value(&v) || (athlete = v.toInt(&ok), !ok) || athlete < 1 || athlete > 6)
                return usageError(QStringLiteral("--athlete needs a mode from 1 to 6"));
        } else if (a == QLatin1String("--fault")) {
            if (!value(&v))
                return usageError(QStringLiteral("--fault needs a name"));
            faults << v;
        } else if (a == QLatin1String("--unplug-after")) {
            bool ok = false;
            if (!value(&v) || (unplugAfter = v.toInt(&ok), !ok) || unplugAfter < 0)
                return usageError(QStringLiteral("--unplug-after needs milliseconds"));
        } else if (a == QLatin1String("--console")) {
            console = true;
        } else {
            return usageError(QStringLiteral("unknown argument \"%1\"; usage: wirbelo-devsim [--script FILE | "
                                             "--athlete MODE] [--fault NAME]... [--unplug-after MS] [--console]")
                                  .arg(a));
        }
    }
    // athlete stays 0 unless --athlete was given, since a given mode is at least 1.
    if (!scriptFile.isEmpty() && athlete != 0)
        return usageError(QStringLiteral("--script and --athlete exclude each other"));

    SimulatedDevice device;
    if (!scriptFile.isEmpty()) {
        QFile f(scriptFile);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return usageError(QStringLiteral("cannot read %1: %2").arg(scriptFile, f.errorString()));
        QString error;
        const AthleteScript script = SimulatedDevice::parseScript(QString::fromUtf8(f.readAll()), &error);
        if (!error.isEmpty())
            return usageError(QStringLiteral("%1: %2").arg(scriptFile, error));
        device.setScript(script);
    } else {
        // With neither option, built-in athlete 1 is used.
        device.setScript(SimulatedDevice::builtInAthlete(athlete == 0 ? 1 : athlete));
    }
    for (const QString &name : faults) {
        QString error;
        if (!device.addFault(name, &error))
            return usageError(error);
    }
    // -1 means the option was absent; 0 is accepted as a delay.
    if (unplugAfter >= 0)
        device.setUnplugDelay(unplugAfter);

    QString error;
    if (!device.open(&error)) {
        std::fprintf(stderr, "wirbelo-devsim: %s\n", qPrintable(error));
        return 1;
    }
    // The path is printed and flushed before the event loop starts, so a process reading standard
    // output gets it as the first line at once.
    std::printf("%s\n", qPrintable(device.slavePath()));
    std::fflush(stdout);

    // SIGINT and SIGTERM end the event loop through a pipe, so the exit is clean.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return 1;
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume rather than fail with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);

    QObject::connect(&device, &SimulatedDevice::unplugged, &app, [] {
        std::fprintf(stderr, "wirbelo-devsim: device unplugged\n");
    });

    // The view is parented to app, so Qt deletes it with the application object.
    DeviceConsole *view = nullptr;
    if (console) {
        view = new DeviceConsole(device.slavePath(), stdout, &app);
        // If the console fails to start, main returns 1 without entering the event loop.
        if (!view->start(&error)) {
            std::fprintf(stderr, "wirbelo-devsim: %s\n", qPrintable(error));
            return 1;
        }
    }
    const int rc = app.exec();
    // The view is stopped after the loop ends, so the stop command is sent and the counters are
    // printed on a signal-driven exit too.
    if (view)
        view->stop();
    return rc;
}
