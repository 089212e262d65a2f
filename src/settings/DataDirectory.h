#pragma once
// The data directory: the folder that holds app.ini and Data.gdb.
//
// Default: Windows %ProgramData%\Kelvora\Wirbelo\ ; elsewhere
// $XDG_DATA_HOME/Kelvora/Wirbelo/ ($XDG_DATA_HOME unset, empty or relative:
// ~/.local/share). "--data-dir DIR" or "--data-dir=DIR" on the command line
// replaces it (the last one given wins); a relative DIR is taken from the
// current folder. The path is absolute, uses "/" as Qt does, and always ends
// with a separator. The program never creates the folder.

#include <QString>
#include <QStringList>
#include <optional>

class DataDirectory {
public:
    explicit DataDirectory(const QString &path);

    static DataDirectory platformDefault();
    // The directory the arguments ask for, else the platform default;
    // nullopt (with a message) for "--data-dir" without a folder.
    // The arguments may include the program name; it is ignored.
    static std::optional<DataDirectory> fromArguments(const QStringList &arguments,
                                                      QString *errorMessage = nullptr);

    const QString &path() const { return m_path; }
    QString appIniPath() const { return m_path + QStringLiteral("app.ini"); }
    QString databasePath() const { return m_path + QStringLiteral("Data.gdb"); }
    // The database to open: the configured location, or Data.gdb here when empty.
    QString databaseLocation(const QString &configured) const;

private:
    QString m_path;
};
