// The whole campaign, played as a player would through the menu with the autopilot at the
// wheel: every level is won with at least 15 % of its time budget to spare. One test per mode,
// each from a fresh store, so the modes can run side by side.
#include "levels/LevelTexts.h"
#include "platform/store/SettingsStore.h"
#include "state/Keys.h"
#include "tools/HeadlessGame.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

class Campaign : public ::testing::TestWithParam<int> {};

TEST_P(Campaign, EveryLevelOfTheModeIsWonWithTimeToSpare) {
    const int mode = GetParam();
    testgame::HeadlessGame game;
    ASSERT_TRUE(game.start());
    Engine& engine = game.engine;
    MenuPilot pilot(game.host, *game.content);
    for (int level = 1; level <= levelCount(mode); ++level) {
        const LevelResult r = pilot.play(mode, level);
        ASSERT_TRUE(r.won) << r.line();
        EXPECT_LE(r.secondsUsed, 0.85f * static_cast<float>(r.budgetSeconds)) << r.line();
        EXPECT_EQ(r.coins, 3500 * level) << r.line();
        EXPECT_EQ(SettingsStore::of(engine).getInt(keys::unlockedKey(mode), 0), level + 1)
            << r.line();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Campaign, ::testing::Range(1, 7),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

} // namespace
} // namespace hr
