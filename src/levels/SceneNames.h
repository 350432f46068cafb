// The names under which the two main scenes are registered.
#pragma once

#include <string_view>

namespace hr {

inline constexpr std::string_view kGameSceneName = "Game";
inline constexpr std::string_view kMenuSceneName = "Menu";

} // namespace hr
