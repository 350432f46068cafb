// The briefing title and story of every level, as the player reads them.
// Modes count from 1 to kModeCount and levels from 1 within their mode.
#pragma once

#include <array>
#include <string_view>

namespace hr {

struct LevelText {
    std::string_view title;
    std::string_view story;
};

inline constexpr int kModeCount = 6;

// Levels in a mode; a mode outside 1..kModeCount has none.
constexpr int levelCount(int mode) {
    constexpr std::array<int, kModeCount> counts{46, 22, 20, 21, 9, 8};
    return mode >= 1 && mode <= kModeCount ? counts[mode - 1] : 0;
}

// The texts of a level, or nullptr when mode or level names none. Texts are shown exactly as
// they are, trailing spaces included; a level that repeats another carries its texts.
const LevelText* levelText(int mode, int level);

} // namespace hr
