// Tags that the level's trigger zones look for on the colliders that touch them.
#pragma once

#include <string_view>

namespace hr::tags {

inline constexpr std::string_view kPlayer = "Player"; // the driven truck
inline constexpr std::string_view kPickup = "pickup";

} // namespace hr::tags
