#pragma once
// The full-screen values in the per-user store: the four picture paths, the
// two text offsets and the two fonts.
//
// Reading the fonts answers false when the store exists but lacks "VFont" or
// "NTGFont" (or holds something that is not a stored font there); the reader
// then gives VFont the fallback Tahoma 48 white. NTGFont gets no fallback.
// A store that does not exist at all leaves both fonts as they are.

#include <QString>

class FullScreenResources;
class UserSettingsStore;
struct UserSettings;

namespace FullScreenSettings {

// The font loading step on values read from the store; answers the load result.
bool loadFonts(const UserSettings &values, bool storeExists, FullScreenResources &resources);

// ReadRegistry: paths, offsets, then the fonts with the Tahoma fallback.
void ReadRegistry(const UserSettingsStore &store, FullScreenResources &resources);

// WriteRegistry: paths, offsets and both fonts. The language value is left alone.
bool WriteRegistry(UserSettingsStore &store, const FullScreenResources &resources,
                   QString *errorMessage = nullptr);

} // namespace FullScreenSettings
