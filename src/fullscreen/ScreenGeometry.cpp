#include "fullscreen/ScreenGeometry.h"

#include <cfenv>
#include <cmath>

namespace ScreenGeometry {

int roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode; make sure it is to-nearest-even.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(previous);
    return static_cast<int>(rounded);
}

int scaledFontSize(int designSize, int height, int designHeight)
{
    return roundHalfEven(double(designSize) * height / designHeight);
}

int textOffsetPixels(int offset, int width)
{
    return roundHalfEven(offset / 100.0 * width / 2.0);
}

std::array<QRect, 3> wirbeloRows(int width, int height)
{
    const int b = height / 5;
    const int right = roundHalfEven(0.75 * width);
    // QRect(x, y, w, h): the rows (0, k*b, right, (k+1)*b) with exclusive right and bottom.
    return {QRect(0, b, right, b), QRect(0, 2 * b, right, b), QRect(0, 3 * b, right, b)};
}

} // namespace ScreenGeometry
