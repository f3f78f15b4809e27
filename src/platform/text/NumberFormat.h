#pragma once
// Numbers as the windows show them: a fixed number of decimals ("0.000" for partial
// credit, "0.00" for percentages, "0.0" for the countdown and the points of a test
// row), and the shortest decimal form of a single-precision setting ("1.5", "2").
#include <QString>

namespace vx {

// value with exactly `places` decimals (0 to 20), halves rounded away from zero on the
// exact binary value: 0.3125 gives "0.313", -0.3125 gives "-0.313". A result that
// rounds to zero carries no sign. A float passed here keeps its exact value.
QString formatFixed(double value, int places);

// The shortest plain decimal text that reads back as the same float: 1.5f gives
// "1.5", 2.0f "2", 0.1f "0.1"; never an exponent.
QString shortestText(float value);

} // namespace vx
