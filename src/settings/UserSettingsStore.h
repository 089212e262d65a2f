#pragma once
// The per-user native store (the registry key Software\Kelvora\Wirbelo of the
// current user on Windows, a config file elsewhere) <-> UserSettings.
//
// The QSettings object is passed in, so tests can point it at a temporary
// location; the program uses openNative(). Offsets are stored as strings with
// the decimal number and read back as 0 for anything that is not a number.
//
// write() stores the picture paths, the offsets and both fonts. The language
// ("LocalizerExt") is read by read() but written only by writeLanguage(), which
// the language switcher calls when the user picks a language, so a settings
// object read earlier cannot undo that choice.

#include "settings/AppSettings.h"

#include <QString>
#include <memory>

class QSettings;

class UserSettingsStore {
public:
    explicit UserSettingsStore(QSettings &settings);

    // QSettings(NativeFormat, UserScope, "Kelvora", "Wirbelo").
    static std::unique_ptr<QSettings> openNative();

    // True when the store holds any value at all (the key exists).
    bool exists() const;
    UserSettings read() const;
    bool write(const UserSettings &values, QString *errorMessage = nullptr);

    QString readLanguage() const;
    bool writeLanguage(const QString &extension, QString *errorMessage = nullptr);

private:
    bool flush(QString *errorMessage);

    QSettings &m_settings;
};
