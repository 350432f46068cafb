// The one π of the code, from the standard library, for the files that turn angles.
#pragma once

#include <numbers>

namespace hr {

inline constexpr float kPi = std::numbers::pi_v<float>;

} // namespace hr
