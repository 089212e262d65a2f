#pragma once
// app.ini <-> AppSettings.
//
// Sections and keys:
//   [Sonstiges] Sekunden, Entprellzeit, TonAn, Modus, EinzelMessung, AbbruchT,
//               Bemerkung, CMJPlaus, SekundenSeit, CountDown, ComPort
//   [Hopping]   HoppingOptions, HoppingCount
//   [Ports]     COM<n>=device path (the port map on systems without COM names)
//   [Datenbank] Pfad (database location, empty = Data.gdb in the data
//               directory), Benutzer (user name), Passwort (password)
//
// Reading: a missing file, section or key, a value that is not an integer
// where one is expected, or an integer outside the range of its setting
// (SettingRanges.h), gives the default of AppSettings. Switches are on for
// any integer other than 0. Nothing is cached: every read and write goes to
// the file, like the Windows profile functions.
//
// Writing rewrites the values in the order above ([Hopping] between
// CountDown and ComPort, so ComPort lands in [Sonstiges] after CountDown),
// booleans as "1"/"0", keeping every other line of the file (unknown keys and
// sections, comments) and its code page and line ends (see IniFile). [Ports]
// is written from AppSettings::Ports; COM<n> keys no longer in the map go.
//
// The database password: read from "Passwort" when the file has that key
// (otherwise the default stays). The program never writes it: a "Passwort"
// line already in the file is kept exactly as it was, whatever the value in
// memory; no other line is ever added for it. It is never logged, and no
// message of this class contains it.
//
// A write that fails (missing data directory, read-only file, ...) returns
// false with a message naming the file; the file on disk stays as it was and
// the settings in memory are untouched.

#include "settings/AppSettings.h"

#include <QString>

class AppIniStore {
public:
    explicit AppIniStore(QString filePath);

    const QString &filePath() const { return m_path; }

    // The settings of the file, defaults for everything missing or invalid.
    // A file that exists but cannot be read also gives the defaults; the
    // message (naming the file) tells the caller why, if it wants to show it.
    AppSettings read(QString *errorMessage = nullptr) const;
    bool write(const AppSettings &settings, QString *errorMessage = nullptr) const;

private:
    QString m_path;
};
