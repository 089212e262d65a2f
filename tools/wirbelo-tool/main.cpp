#include "ToolCommand.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <string>

namespace {
struct Entry {
    std::string usage;
    ToolCommandFn fn;
};
std::map<std::string, Entry> &registry()
{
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

ToolCommandRegistration::ToolCommandRegistration(const char *name, const char *usage, ToolCommandFn fn)
{
    registry()[name] = Entry{usage, std::move(fn)};
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() < 2)
        return usage();
    const auto it = registry().find(args.at(1).toStdString());
    if (it == registry().end())
        return usage();
    return it->second.fn(args.mid(2));
}
