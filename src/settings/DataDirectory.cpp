/*
 * Resolves the folder that holds app.ini and Data.gdb. The constructor makes any path absolute
 * against the current folder, cleans it and ends it with '/'. platformDefault builds the path from
 * an environment variable with a fixed fallback. fromArguments scans the whole command line for
 * --data-dir and lets the last occurrence decide both the folder and the error.
 */
#include "settings/DataDirectory.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QString kOption = QStringLiteral("--data-dir");
} // namespace

DataDirectory::DataDirectory(const QString &path)
    : m_path(QDir::cleanPath(QDir::current().absoluteFilePath(path)))
{
    if (!m_path.endsWith(QLatin1Char('/')))
        m_path += QLatin1Char('/');
}

DataDirectory DataDirectory::platformDefault()
{
#ifdef Q_OS_WIN
    // An empty ProgramData falls back to the usual system path; backslashes become '/' before the
    // fixed subfolder is appended.
    QString base = qEnvironmentVariable("ProgramData");
    if (base.isEmpty())
        base = QStringLiteral("C:/ProgramData");
    return DataDirectory(QDir::fromNativeSeparators(base) + QStringLiteral("/Kelvora/Wirbelo/"));
#else
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory specification requires, and
    // ~/.local/share is used instead.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return DataDirectory(base + QStringLiteral("/Kelvora/Wirbelo/"));
#endif
}

std::optional<DataDirectory> DataDirectory::fromArguments(const QStringList &arguments,
                                                          QString *errorMessage)
{
    std::optional<QString> chosen;
    bool missing = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == kOption) {
            // The next argument is the value only if it exists, is non-empty and is not itself an
            // option, so --data-dir --help counts as missing.
            const bool hasValue = i + 1 < arguments.size() && !arguments.at(i + 1).isEmpty()
                && !arguments.at(i + 1).startsWith(QLatin1String("--"));
            if (hasValue) {
                chosen = arguments.at(++i);
                // A later valid occurrence clears an earlier missing one; a later bare one sets it
                // again, even after a folder was chosen.
                missing = false;
            } else {
                missing = true;
            }
        } else if (arg.startsWith(kOption + QLatin1Char('='))) {
            const QString value = arg.mid(kOption.size() + 1);
            // --data-dir= with nothing after it counts as missing, the same as a bare option.
            missing = value.isEmpty();
            if (!missing)
                chosen = value;
        }
    }
    // Checked before chosen: a missing value in the last occurrence fails even when an earlier one
    // named a folder.
    if (missing) {
        if (errorMessage) {
            *errorMessage = QCoreApplication::translate("DataDirectory",
                                                        "Die Option %1 verlangt einen Ordner.")
                                .arg(kOption);
        }
        return std::nullopt;
    }
    if (chosen)
        return DataDirectory(*chosen);
    return platformDefault();
}

QString DataDirectory::databaseLocation(const QString &configured) const
{
    // Any non-empty configured location, including the host:path form, is returned unchanged.
    return configured.isEmpty() ? databasePath() : configured;
}
