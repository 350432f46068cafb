/*
 * Chooses where the window opens and carries its place from run to run through the settings store.
 * lastWindowPlace reads and vets the stored rectangle, placeWindow takes it or falls back to a
 * fitted one on the first display, and keepWindowPlace writes the place back.
 */
#include "platform/host/desktop/WindowPlacement.h"

#include "platform/store/SettingsStore.h"

#include <algorithm>

namespace hr {

namespace {
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr glm::ivec2 kMinimum{320, 240}; // the window is never made smaller than this
} // namespace

bool PixelRect::contains(const PixelRect& r) const {
    // Touching edges count as inside, so a window filling the whole usable area is still accepted.
    return r.position.x >= position.x && r.position.y >= position.y &&
           r.position.x + r.size.x <= position.x + size.x &&
           r.position.y + r.size.y <= position.y + size.y;
}

PixelRect fitWidescreen(const PixelRect& area) {
    glm::ivec2 size = area.size;
    // Cross-multiplied to compare the ratios in integers. An area of 1920x1040 is too wide (17280
    // > 16640), so the width becomes 1848 and the window sits 36 pixels in from the left.
    if (size.x * 9 > size.y * 16)
        size.x = size.y * 16 / 9;
    else
        size.y = size.x * 9 / 16;
    return {area.position + (area.size - size) / 2, size};
}

WindowPlace placeWindow(const std::vector<PixelRect>& usable, std::optional<PixelRect> last) {
    if (usable.empty() || usable[0].size.x <= 0 || usable[0].size.y <= 0)
        return {{{0, 0}, {1280, 720}}, false}; // nothing known of the displays
    if (last && last->size.x >= kMinimum.x && last->size.y >= kMinimum.y)
        for (const PixelRect& display : usable)
            if (display.contains(*last)) return {*last, false};
    const PixelRect fitted = fitWidescreen(usable[0]);
    // An 800x600 area fits only 800x450, so the whole area is taken, full screen.
    if (fitted.size.x < kSmallestWindow.x || fitted.size.y < kSmallestWindow.y)
        return {usable[0], true};
    return {fitted, false};
}

std::optional<PixelRect> lastWindowPlace(const SettingsStore& store) {
    if (!store.has(kWidth) || !store.has(kHeight) || !store.has(kX) || !store.has(kY))
        return std::nullopt;
    const PixelRect r{{store.getInt(kX, 0), store.getInt(kY, 0)},
                      {store.getInt(kWidth, 0), store.getInt(kHeight, 0)}};
    // a size no window of the game can have is a value written by something else
    if (r.size.x < kMinimum.x || r.size.y < kMinimum.y || r.size.x > 16384 || r.size.y > 16384)
        return std::nullopt;
    return r;
}

void keepWindowPlace(SettingsStore& store, const PixelRect& rect) {
    const std::pair<const char*, int> values[] = {{kX, rect.position.x},
                                                  {kY, rect.position.y},
                                                  {kWidth, rect.size.x},
                                                  {kHeight, rect.size.y}};
    // The fallback value - 1 makes a missing key count as changed, while an unchanged value causes
    // no write.
    for (const auto& [key, value] : values)
        if (store.getInt(key, value - 1) != value) store.setInt(key, value);
}

} // namespace hr
