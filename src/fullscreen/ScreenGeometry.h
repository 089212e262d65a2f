#pragma once
// The arithmetic of the full-screen layouts: rounding to whole pixels (ties
// to even), font sizes scaled from a design height, the text offset of the
// jump screens and the three text rows of the mode-1 screen.

#include <QRect>
#include <array>

namespace ScreenGeometry {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(double value);

// A design font size drawn on a surface of height `height`: size x height / designHeight, rounded.
int scaledFontSize(int designSize, int height, int designHeight);

// Horizontal shift of a jump text: offset / 100 x width / 2, rounded; positive moves right.
int textOffsetPixels(int offset, int width);

// The three text rows of the mode-1 screen: the second, third and fourth
// fifth of the height (b = height div 5), each ending at three quarters of the width.
std::array<QRect, 3> wirbeloRows(int width, int height);

} // namespace ScreenGeometry
