/*
 * Maps AppSettings to and from the app.ini sections through IniFile. Each read loads the file
 * afresh and falls back to the struct's defaults. Each write loads the current file, overwrites
 * the known keys and saves the whole document. Integers and switches go through SettingsValue with
 * their SettingRanges, [Ports] is matched by COM<n> key names, and the database password is only
 * ever read. The two calls share nothing but the file path, so each sees the file as it is on disk
 * at that moment.
 */
#include "settings/AppIniStore.h"

#include "settings/IniFile.h"
#include "settings/SettingsValue.h"

#include <QRegularExpression>

namespace {
const QString kSonstiges = QStringLiteral("Sonstiges");
const QString kHopping = QStringLiteral("Hopping");
const QString kPorts = QStringLiteral("Ports");
const QString kDatenbank = QStringLiteral("Datenbank");

// COM<n>, n a decimal number; the name matches case-insensitively like any key.
std::optional<int> portNumber(const QString &key)
{
    // Up to nine digits keep toInt within int range: COM123 gives 123, COM0 gives 0, while COM or
    // COM1a do not match.
    static const QRegularExpression re(QStringLiteral("^COM([0-9]{1,9})$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(key);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

QString flag(bool on)
{
    // Switches are written as 1 or 0.
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

AppIniStore::AppIniStore(QString filePath)
    : m_path(std::move(filePath))
{
}

AppSettings AppIniStore::read(QString *errorMessage) const
{
    AppSettings s;
    IniFile ini;
    // Only load fills errorMessage, so a caller can tell an unreadable file (message) from an
    // absent one (defaults, no message).
    if (!IniFile::load(m_path, ini, errorMessage))
        return s; // unreadable counts as missing: the defaults apply

    // Each call passes the field's current value, still the struct default, together with its
    // range to SettingsValue as the fallback.
    auto integer = [&](const QString &section, const char *key, int def, SettingRange range) {
        return SettingsValue::toInt(ini.value(section, QLatin1String(key)), def, range);
    };
    auto boolean = [&](const QString &section, const char *key, bool def) {
        return SettingsValue::toBool(ini.value(section, QLatin1String(key)), def);
    };

    s.Sekunden = integer(kSonstiges, "Sekunden", s.Sekunden, SettingRanges::Sekunden);
    s.Entprellzeit = integer(kSonstiges, "Entprellzeit", s.Entprellzeit, SettingRanges::Entprellzeit);
    s.TonAn = boolean(kSonstiges, "TonAn", s.TonAn);
    s.Modus = integer(kSonstiges, "Modus", s.Modus, SettingRanges::Modus);
    s.EinzelMessung = boolean(kSonstiges, "EinzelMessung", s.EinzelMessung);
    s.AbbruchT = integer(kSonstiges, "AbbruchT", s.AbbruchT, SettingRanges::AbbruchT);
    // Bemerkung is free text: any present value, even an empty one, replaces the default.
    s.Bemerkung = ini.value(kSonstiges, QStringLiteral("Bemerkung")).value_or(s.Bemerkung);
    s.CMJPlaus = integer(kSonstiges, "CMJPlaus", s.CMJPlaus, SettingRanges::CMJPlaus);
    s.SekundenSeit = integer(kSonstiges, "SekundenSeit", s.SekundenSeit, SettingRanges::SekundenSeit);
    s.CountDown = integer(kSonstiges, "CountDown", s.CountDown, SettingRanges::CountDown);
    s.HoppingOptions = integer(kHopping, "HoppingOptions", s.HoppingOptions, SettingRanges::HoppingOptions);
    s.HoppingCount = integer(kHopping, "HoppingCount", s.HoppingCount, SettingRanges::HoppingCount);
    s.ComPort = integer(kSonstiges, "ComPort", s.ComPort, SettingRanges::ComPort);

    // Keys come in file order and the pattern ignores case; with COM3=a then com3=b, Ports[3] is
    // a, and an empty path adds no entry.
    for (const QString &key : ini.keys(kPorts)) {
        const auto n = portNumber(key);
        if (!n || s.Ports.contains(*n))
            continue; // first entry of a number wins, as for any key
        const QString path = ini.value(kPorts, key).value_or(QString());
        if (!path.isEmpty())
            s.Ports.insert(*n, path);
    }

    // Any present Pfad replaces the location, even an empty one, which
    // DataDirectory::databaseLocation reads as Data.gdb in the data directory.
    s.DatabaseLocation = ini.value(kDatenbank, QStringLiteral("Pfad")).value_or(s.DatabaseLocation);
    const QString user = ini.value(kDatenbank, QStringLiteral("Benutzer")).value_or(QString());
    // Unlike Pfad, an empty Benutzer keeps the default user name.
    if (!user.isEmpty())
        s.DatabaseUser = user;
    // Any present Passwort, even an empty one, replaces the default.
    if (const auto password = ini.value(kDatenbank, QStringLiteral("Passwort")))
        s.DatabasePassword = *password;
    return s;
}

bool AppIniStore::write(const AppSettings &s, QString *errorMessage) const
{
    // Start from the file as it is now, so lines written by others survive.
    IniFile ini;
    // An unreadable file stops the write, so it is never replaced by a file holding only these
    // keys; a missing file starts as an empty document.
    if (!IniFile::load(m_path, ini, errorMessage))
        return false;

    // setValue keeps an existing key's line and appends missing keys and sections in call order,
    // so the order below is the order new entries get.
    auto put = [&](const QString &section, const char *key, const QString &value) {
        ini.setValue(section, QLatin1String(key), value);
    };
    put(kSonstiges, "Sekunden", QString::number(s.Sekunden));
    put(kSonstiges, "Entprellzeit", QString::number(s.Entprellzeit));
    put(kSonstiges, "TonAn", flag(s.TonAn));
    put(kSonstiges, "Modus", QString::number(s.Modus));
    put(kSonstiges, "EinzelMessung", flag(s.EinzelMessung));
    put(kSonstiges, "AbbruchT", QString::number(s.AbbruchT));
    put(kSonstiges, "Bemerkung", s.Bemerkung);
    put(kSonstiges, "CMJPlaus", QString::number(s.CMJPlaus));
    put(kSonstiges, "SekundenSeit", QString::number(s.SekundenSeit));
    put(kSonstiges, "CountDown", QString::number(s.CountDown));
    put(kHopping, "HoppingOptions", QString::number(s.HoppingOptions));
    put(kHopping, "HoppingCount", QString::number(s.HoppingCount));
    // Written after [Hopping] but into [Sonstiges], so in a new file it follows CountDown at the
    // end of that section.
    put(kSonstiges, "ComPort", QString::number(s.ComPort));

    // Only COM<n> keys whose number is no longer in the map are removed; other keys in [Ports] are
    // left as they are.
    for (const QString &key : ini.keys(kPorts)) {
        const auto n = portNumber(key);
        if (n && !s.Ports.contains(*n))
            ini.removeKey(kPorts, key);
    }
    for (auto it = s.Ports.cbegin(); it != s.Ports.cend(); ++it)
        ini.setValue(kPorts, QStringLiteral("COM%1").arg(it.key()), it.value());

    put(kDatenbank, "Pfad", s.DatabaseLocation);
    put(kDatenbank, "Benutzer", s.DatabaseUser);
    // "Passwort" is deliberately left alone (see the header).

    return ini.save(m_path, errorMessage);
}
