#pragma once
// The rounding of the report layouts: rnd is to the nearest integer with
// halves to even; div is C++ integer division (truncating toward zero).

#include <cmath>

namespace ReportMath {

inline int rnd(double v)
{
    return int(std::nearbyint(v)); // default rounding mode: halves to even
}

} // namespace ReportMath
