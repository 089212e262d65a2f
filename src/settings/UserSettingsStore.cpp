/*
 * Maps UserSettings fields to named keys in a QSettings object it borrows by reference, so the
 * caller must keep that object alive as long as the store. read() fetches each key as text and
 * turns the two offsets into integers through SettingsValue; write() and writeLanguage() set their
 * keys and then go through flush(), which syncs and turns a failed status into a translated
 * message naming the store's location.
 */
#include "settings/UserSettingsStore.h"

#include "settings/SettingsValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {
// These are the key names inside the store; renaming one makes values saved earlier unreadable.
const QString kPfad = QStringLiteral("Pfad");
const QString kPfadNTGStart = QStringLiteral("PfadNTGStart");
const QString kPfadNTGCountdown = QStringLiteral("PfadNTGCountdown");
const QString kPfadNTGErgebnis = QStringLiteral("PfadNTGErgebnis");
const QString kOffsetCountdown = QStringLiteral("TextOffsetNTG_Countdown");
const QString kOffsetErgebnis = QStringLiteral("TextOffsetNTG_Ergebnis");
const QString kVFont = QStringLiteral("VFont");
const QString kNTGFont = QStringLiteral("NTGFont");
const QString kLocalizerExt = QStringLiteral("LocalizerExt");
} // namespace

UserSettingsStore::UserSettingsStore(QSettings &settings)
    : m_settings(settings)
{
}

std::unique_ptr<QSettings> UserSettingsStore::openNative()
{
    // Native format in user scope is the current user's registry on Windows and a per-user config
    // file elsewhere.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Kelvora"), QStringLiteral("Wirbelo"));
}

bool UserSettingsStore::exists() const
{
    // An empty key list also covers a user who never saved anything.
    return !m_settings.allKeys().isEmpty();
}

UserSettings UserSettingsStore::read() const
{
    auto text = [&](const QString &name) { return m_settings.value(name).toString(); };
    // A missing key gives an invalid QVariant, its toString() is empty, parseInt rejects it, and
    // the result is 0.
    auto number = [&](const QString &name) {
        return SettingsValue::toInt(m_settings.value(name).toString(), 0);
    };

    UserSettings u;
    u.Pfad = text(kPfad);
    u.PfadNTGStart = text(kPfadNTGStart);
    u.PfadNTGCountdown = text(kPfadNTGCountdown);
    u.PfadNTGErgebnis = text(kPfadNTGErgebnis);
    u.TextOffsetNTG_Countdown = number(kOffsetCountdown);
    u.TextOffsetNTG_Ergebnis = number(kOffsetErgebnis);
    u.VFont = text(kVFont);
    u.NTGFont = text(kNTGFont);
    u.LocalizerExt = text(kLocalizerExt);
    return u;
}

bool UserSettingsStore::write(const UserSettings &u, QString *errorMessage)
{
    m_settings.setValue(kPfad, u.Pfad);
    m_settings.setValue(kPfadNTGStart, u.PfadNTGStart);
    m_settings.setValue(kPfadNTGCountdown, u.PfadNTGCountdown);
    m_settings.setValue(kPfadNTGErgebnis, u.PfadNTGErgebnis);
    // Written as decimal text so read() can parse it back with the same rules as every other
    // stored number.
    m_settings.setValue(kOffsetCountdown, QString::number(u.TextOffsetNTG_Countdown));
    m_settings.setValue(kOffsetErgebnis, QString::number(u.TextOffsetNTG_Ergebnis));
    m_settings.setValue(kVFont, u.VFont);
    m_settings.setValue(kNTGFont, u.NTGFont);
    return flush(errorMessage);
}

QString UserSettingsStore::readLanguage() const
{
    return m_settings.value(kLocalizerExt).toString();
}

bool UserSettingsStore::writeLanguage(const QString &extension, QString *errorMessage)
{
    m_settings.setValue(kLocalizerExt, extension);
    return flush(errorMessage);
}

bool UserSettingsStore::flush(QString *errorMessage)
{
    // sync() writes pending changes and rereads the store; status() after it reports access or
    // format errors.
    m_settings.sync();
    if (m_settings.status() == QSettings::NoError)
        return true;
    // With a null errorMessage the caller only learns of the failure through the false result.
    if (errorMessage) {
        *errorMessage = QCoreApplication::translate("UserSettingsStore",
                                                    "Die Benutzereinstellungen können nicht gespeichert werden: %1")
                            .arg(QDir::toNativeSeparators(m_settings.fileName()));
    }
    return false;
}
