// Tags that the level's trigger zones look for on the colliders that touch them.
#pragma once

#include "platform/core/EngineNames.h"

#include <string_view>

namespace hr::tags {

inline constexpr std::string_view kPlayer = kPlayerTag; // the driven truck
inline constexpr std::string_view kPickup = "pickup";

} // namespace hr::tags
