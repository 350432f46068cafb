// The stored format of the game: every settings key and stored value text, letter for letter.
// Keys are case-sensitive, so a text that differs from these only in case is another key.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hr::keys {

inline constexpr std::string_view kCoins = "Coins";

// Mode flags: 1 marks the chosen mode, 0 the others.
inline constexpr std::string_view kMode1 = "Mode1";
inline constexpr std::string_view kMode2 = "Mode2";
inline constexpr std::string_view kMode3 = "Mode3";
inline constexpr std::string_view kMode4 = "Mode4";
inline constexpr std::string_view kMode5 = "Mode5";
inline constexpr std::string_view kMode6 = "Mode6";

// The level last started in each mode (mode 1's key has no mode suffix).
inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kM2Level = "M2Level";
inline constexpr std::string_view kM3Level = "M3Level";
inline constexpr std::string_view kM4Level = "M4Level";
inline constexpr std::string_view kM5Level = "M5Level";
inline constexpr std::string_view kM6Level = "M6Level";

// The highest open level of each mode.
inline constexpr std::string_view kRoboLevelCompleted = "RoboLevelCompleted";
inline constexpr std::string_view kRoboLevelCompletedM2 = "RoboLevelCompletedM2";
inline constexpr std::string_view kRoboLevelCompletedM3 = "RoboLevelCompletedM3";
inline constexpr std::string_view kRoboLevelCompletedM4 = "RoboLevelCompletedM4";
inline constexpr std::string_view kRoboLevelCompletedM5 = "RoboLevelCompletedM5";
inline constexpr std::string_view kRoboLevelCompletedM6 = "RoboLevelCompletedM6";

// Read by the level lock but never written, so its readers always get their default.
inline constexpr std::string_view kERoboLevelCompleted = "ERoboLevelCompleted";

inline constexpr std::string_view kVehicles = "vehicles"; // the selected truck, from 1
inline constexpr std::string_view kControls = "Controls"; // one of kArrows, kSteering, kTilt
inline constexpr std::string_view kVolume = "Volume";     // 1 = sound on, 2 = sound off
inline constexpr std::string_view kQuality = "Quality";
inline constexpr std::string_view kLevelID = "LevelID";

// Values of "Controls".
inline constexpr std::string_view kArrows = "Arrows";
inline constexpr std::string_view kSteering = "Steering";
inline constexpr std::string_view kTilt = "Tilt";

// Values of a truck ownership key; only kUnlocked counts as owned.
inline constexpr std::string_view kUnlocked = "Unlocked";
inline constexpr std::string_view kLocked = "locked";

namespace detail {
inline constexpr std::array<std::string_view, 6> kModeFlags{kMode1, kMode2, kMode3,
                                                            kMode4, kMode5, kMode6};
inline constexpr std::array<std::string_view, 6> kLevelKeys{kLevel,   kM2Level, kM3Level,
                                                            kM4Level, kM5Level, kM6Level};
inline constexpr std::array<std::string_view, 6> kUnlockedKeys{
    kRoboLevelCompleted,   kRoboLevelCompletedM2, kRoboLevelCompletedM3,
    kRoboLevelCompletedM4, kRoboLevelCompletedM5, kRoboLevelCompletedM6};

constexpr std::string_view forMode(const std::array<std::string_view, 6>& keys, int mode) {
    return mode >= 1 && mode <= static_cast<int>(keys.size()) ? keys[mode - 1] : std::string_view{};
}
} // namespace detail

// Per-mode keys. `mode` counts from 1 (1..6); any other mode gets an empty view, which names no
// key the game uses.
constexpr std::string_view modeFlag(int mode) {
    return detail::forMode(detail::kModeFlags, mode);
}
constexpr std::string_view levelKey(int mode) {
    return detail::forMode(detail::kLevelKeys, mode);
}
constexpr std::string_view unlockedKey(int mode) {
    return detail::forMode(detail::kUnlockedKeys, mode);
}

// A truck's ownership key is its number in decimal, the same text as its garage card's name.
inline std::string truckOwnershipKey(int truck) {
    return std::to_string(truck);
}

} // namespace hr::keys
