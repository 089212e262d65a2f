/*
 * Each ToolCommandRegistration object in a command's file adds that command's usage line, function
 * and GUI flag to one shared registry as static objects are set up, before main runs. main looks
 * up argv[1] in that registry, builds a QGuiApplication for commands that draw and a
 * QCoreApplication for the rest, then calls the command with the arguments that follow its name. A
 * missing or unknown command prints every usage line, sorted by name, and exits with 2.
 */
#include "ToolCommand.h"
#include "storage/LocalTimeZone.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {
struct Entry {
    std::string usage;
    ToolCommandFn fn;
    bool needsGui = false;
};
std::map<std::string, Entry> &registry()
{
    // A function-local static exists on first use, so registrations running from other files
    // before main always find the map ready.
    static std::map<std::string, Entry> r;
    return r;
}

int usage()
{
    std::fputs("usage: wirbelo-tool <command> [options]\n", stderr);
    for (const auto &[name, e] : registry())
        std::fprintf(stderr, "  %s\n", e.usage.c_str());
    return 2;
}
} // namespace

ToolCommandRegistration::ToolCommandRegistration(const char *name, const char *usage, ToolCommandFn fn,
                                                 bool needsGui)
{
    // A second registration under the same name replaces the first.
    registry()[name] = Entry{usage, std::move(fn), needsGui};
}

int main(int argc, char **argv)
{
    LocalTimeZone::readOnce();
    // The command is found before any application object exists, because the kind of application
    // depends on it.
    const auto it = argc >= 2 ? registry().find(argv[1]) : registry().end();
    const bool gui = it != registry().end() && it->second.needsGui;
    // Drawing commands run offscreen, and so need no display, unless QT_QPA_PLATFORM already
    // chooses a platform.
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = gui ? std::make_unique<QGuiApplication>(argc, argv)
                                                : std::make_unique<QCoreApplication>(argc, argv);
    QStringList args = app->arguments();
    if (args.size() < 2 || it == registry().end())
        return usage();
    // args.mid(2) drops the program and command names, so each command parses only its own
    // options.
    return it->second.fn(args.mid(2));
}
