// Where the game's window opens when no size is asked for: where the player left it last time
// (kept in the settings store), or else centred at the largest 16:9 size the display's usable
// area takes (what the desktop's panels leave), and full screen on a display too small for a
// useful window.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace hr {

class SettingsStore;

// A rectangle of screen pixels: its top left corner and its size.
struct PixelRect {
    glm::ivec2 position{0};
    glm::ivec2 size{0};
    bool contains(const PixelRect& r) const;
    bool operator==(const PixelRect&) const = default;
};

struct WindowPlace {
    PixelRect rect;
    bool fullscreen = false;
};

// `usable`: each display's usable area, the first the primary display (where a new window
// goes); `last`: the window's place when the game last closed, if any. A last place is taken
// again only while it still lies wholly on one display (a display unplugged since, or made
// smaller, leaves it behind).
WindowPlace placeWindow(const std::vector<PixelRect>& usable, std::optional<PixelRect> last);

// The largest 16:9 rectangle inside `area`, centred in it.
PixelRect fitWidescreen(const PixelRect& area);

// Below this a window at 16:9 shows too little: the game takes the whole display instead.
inline constexpr glm::ivec2 kSmallestWindow{960, 540};

// The window's last place in the store ("WindowX", "WindowY", "WindowWidth", "WindowHeight");
// nothing when it was never kept or is not a window's size.
std::optional<PixelRect> lastWindowPlace(const SettingsStore& store);
void keepWindowPlace(SettingsStore& store, const PixelRect& rect);

} // namespace hr
