#pragma once
// Subcommands of wirbelo-tool register themselves here, so each lives in its
// own file and main() only dispatches.
//
// A command returns the process exit status: 0 success, 2 bad input or a
// failure (with one line on stderr and nothing on stdout).

#include <QStringList>
#include <functional>

using ToolCommandFn = std::function<int(const QStringList &args)>;

struct ToolCommandRegistration {
    // needsGui: the command draws with fonts and gets a QGuiApplication
    // (offscreen unless QT_QPA_PLATFORM says otherwise).
    ToolCommandRegistration(const char *name, const char *usage, ToolCommandFn fn, bool needsGui = false);
};
