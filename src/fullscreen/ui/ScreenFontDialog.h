#pragma once
// The font dialog of the options: family, style and size as in the
// platform's font dialog, plus the colour of the text.

#include "fullscreen/ScreenFont.h"

#include <optional>

class QWidget;

namespace ScreenFontDialog {

// Nothing when the operator cancels.
std::optional<ScreenFont> choose(QWidget *parent, const ScreenFont &preset);

} // namespace ScreenFontDialog
