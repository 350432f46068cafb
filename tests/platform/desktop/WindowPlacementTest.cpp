// Where the window opens without a size asked for: the largest 16:9 window the display's usable
// area takes, full screen on a small display, or where the player left it while that still
// lies on a display; and the place kept in the settings store between runs.
#include "platform/host/desktop/WindowPlacement.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace hr {
namespace {

TEST(WindowPlacement, OpensAtTheLargestWidescreenWindowTheDisplayTakes) {
    struct Case {
        const char* what;
        std::vector<PixelRect> usable;
        std::optional<PixelRect> last;
        WindowPlace expected;
    };
    const PixelRect wide{{0, 0}, {1920, 1080}};
    const PixelRect square{{0, 0}, {1024, 768}};
    const PixelRect panel{{0, 28}, {1920, 1052}}; // a desktop panel along the top
    const PixelRect second{{1920, 0}, {1280, 1024}};
    const Case cases[] = {
        {"1024x768: as wide as the display", {square}, {}, {{{0, 96}, {1024, 576}}, false}},
        {"1920x1080: all of it", {wide}, {}, {{{0, 0}, {1920, 1080}}, false}},
        {"under a panel: as tall as what is left", {panel}, {}, {{{25, 28}, {1870, 1052}}, false}},
        {"a small display: full screen", {{{0, 0}, {800, 600}}}, {}, {{{0, 0}, {800, 600}}, true}},
        {"where it was left",
         {wide},
         {{{100, 80}, {1000, 700}}},
         {{{100, 80}, {1000, 700}}, false}},
        {"left on the second display",
         {wide, second},
         {{{2000, 100}, {1100, 700}}},
         {{{2000, 100}, {1100, 700}}, false}},
        {"the second display is gone",
         {wide},
         {{{2000, 100}, {1100, 700}}},
         {{{0, 0}, {1920, 1080}}, false}},
        {"left larger than the display is now",
         {square},
         {{{0, 0}, {1280, 720}}},
         {{{0, 96}, {1024, 576}}, false}},
        {"partly off the display",
         {square},
         {{{-200, 0}, {800, 450}}},
         {{{0, 96}, {1024, 576}}, false}},
        {"no displays known", {}, {}, {{{0, 0}, {1280, 720}}, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlace p = placeWindow(c.usable, c.last);
        EXPECT_EQ(p.rect, c.expected.rect) << p.rect.position.x << "," << p.rect.position.y << " "
                                           << p.rect.size.x << "x" << p.rect.size.y;
        EXPECT_EQ(p.fullscreen, c.expected.fullscreen);
    }
}

TEST(WindowPlacement, ThePlaceIsKeptInTheStoreForTheNextRun) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("haulroad-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Log log;
    {
        SettingsStore store(log, dir);
        EXPECT_FALSE(lastWindowPlace(store));
        keepWindowPlace(store, {{40, 60}, {1600, 900}});
    }
    {
        SettingsStore store(log, dir);
        const auto kept = lastWindowPlace(store);
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, (PixelRect{{40, 60}, {1600, 900}}));
        EXPECT_EQ(store.getInt("WindowWidth", 0), 1600);
        // a size no window has (written by hand, say) is not taken
        store.setInt("WindowHeight", 10);
        EXPECT_FALSE(lastWindowPlace(store));
        store.setString("WindowHeight", "tall");
        EXPECT_FALSE(lastWindowPlace(store));
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace hr
