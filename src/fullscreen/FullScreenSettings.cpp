/*
 * Copies the full-screen values between the per-user settings store and FullScreenResources.
 * ReadRegistry reads the store once and sets the paths and offsets, then the fonts. WriteRegistry
 * reads the current values first, overwrites only the full-screen fields and writes the whole set
 * back, so the other stored values keep their contents.
 */
#include "fullscreen/FullScreenSettings.h"

#include "fullscreen/FullScreenResources.h"
#include "settings/UserSettingsStore.h"

namespace FullScreenSettings {

namespace {

bool loadFont(const QString &stored, ScreenFont &font)
{
    const std::optional<ScreenFont> decoded = ScreenFont::decode(stored);
    if (!decoded)
        return false;
    // The font changes only when decoding succeeds; otherwise it keeps its value.
    font = *decoded;
    return true;
}

} // namespace

bool loadFonts(const UserSettings &values, bool storeExists, FullScreenResources &resources)
{
    // Without a store neither font is touched, and the load counts as successful.
    if (!storeExists)
        return true;
    bool result = true;
    // The second font is tried even when the first fails; a failing NTGFont keeps its previous
    // value.
    if (!loadFont(values.VFont, resources.VFont))
        result = false;
    if (!loadFont(values.NTGFont, resources.NTGFont))
        result = false;
    return result;
}

void ReadRegistry(const UserSettingsStore &store, FullScreenResources &resources)
{
    const UserSettings values = store.read();
    resources.setPath(FullScreenResources::WirbeloPicture, values.Pfad);
    resources.setPath(FullScreenResources::NtgStartPicture, values.PfadNTGStart);
    resources.setPath(FullScreenResources::NtgCountdownPicture, values.PfadNTGCountdown);
    resources.setPath(FullScreenResources::NtgErgebnisPicture, values.PfadNTGErgebnis);
    resources.TextOffsetNTG_Countdown = values.TextOffsetNTG_Countdown;
    resources.TextOffsetNTG_Ergebnis = values.TextOffsetNTG_Ergebnis;
    // Either font failing replaces VFont, even when VFont itself decoded and only NTGFont failed.
    if (!loadFonts(values, store.exists(), resources))
        resources.VFont = ScreenFont::tahomaFallback();
}

bool WriteRegistry(UserSettingsStore &store, const FullScreenResources &resources, QString *errorMessage)
{
    UserSettings values = store.read(); // keeps the language as it is
    values.Pfad = resources.path(FullScreenResources::WirbeloPicture);
    values.PfadNTGStart = resources.path(FullScreenResources::NtgStartPicture);
    values.PfadNTGCountdown = resources.path(FullScreenResources::NtgCountdownPicture);
    values.PfadNTGErgebnis = resources.path(FullScreenResources::NtgErgebnisPicture);
    values.TextOffsetNTG_Countdown = resources.TextOffsetNTG_Countdown;
    values.TextOffsetNTG_Ergebnis = resources.TextOffsetNTG_Ergebnis;
    // Fonts are stored in their encoded text form, the form decode reads back.
    values.VFont = resources.VFont.encode();
    values.NTGFont = resources.NTGFont.encode();
    // The result and any error message come from the store's write.
    return store.write(values, errorMessage);
}

} // namespace FullScreenSettings
