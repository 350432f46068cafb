// The level's states and panels, the operations its buttons are bound to, and the progress a
// won level stores.
#include "TestGameScene.h"

#include "ads/InterstitialAds.h"
#include "platform/adnet/AdNetworks.h"
#include "state/Keys.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hr {
namespace {

using testscene::GameSceneTest;

// Drives a loaded game scene through its states and reads the results back from the panels, the
// time scale, the labels and the store. The fixture loads the scene with an empty store, so a test
// that needs another stored level writes it and loads the scene again. Buttons are pressed by
// their path, while other steps call the manager directly. The progress tests further down build
// their own scene for each row instead, since the stored values must be in place before the load.
class GameManagerFlow : public ::testing::Test {
  protected:
    GameManagerFlow() { t.loadGame(); }

    // Which of the five panels are active, in a fixed order.
    std::string panels() const {
        const testscene::GameScene& g = t.game;
        std::string out;
        auto mark = [&out](const Ref<SceneObject>& panel, const char* name) {
            // Names are joined by single spaces, so two panels open at once give a text such as
            // "play pause" and fail a comparison with one name.
            if (panel->activeSelf()) out += out.empty() ? name : std::string(" ") + name;
        };
        mark(g.objectivePanel, "briefing");
        mark(g.gamePlayPanel, "play");
        mark(g.pausePanel, "pause");
        mark(g.levelCompletePanel, "won");
        mark(g.gameOverPanel, "lost");
        return out;
    }
    bool press(const std::string& path) { return t.host.press("Canvas/" + path); }
    float scale() { return t.engine.time().timeScale(); }

    GameSceneTest t;
};

TEST_F(GameManagerFlow, EveryOperationIsBoundByName) {
    for (const char* name :
         {"okay", "Pause", "Resume", "Restart", "MainMenu", "Next", "Quit", "LevelComplete",
          "GameOverFunc", "MobileController", "GiveReward", "Setoff"}) {
        EXPECT_TRUE(t.manager().hasOperation(name)) << name;
    }
}

TEST_F(GameManagerFlow, BriefingThenDrivingPausedAndBack) {
    t.host.step();
    EXPECT_EQ(panels(), "briefing");
    EXPECT_EQ(scale(), 0.0f);
    // The start step hid the reward picture.
    EXPECT_FALSE(t.game.resultImage->activeSelf());
    EXPECT_FALSE(t.manager().adShown);

    ASSERT_TRUE(press("ObjectivePanel/OkButton"));
    // Read without a frame in between: the press itself must switch the panels and the time scale.
    EXPECT_EQ(panels(), "play");
    EXPECT_EQ(scale(), 1.0f);

    ASSERT_TRUE(press("GamePlayPanel/PauseButton"));
    EXPECT_EQ(panels(), "pause");
    EXPECT_EQ(scale(), 0.0f);

    ASSERT_TRUE(press("PausePanel/ResumeButton"));
    EXPECT_EQ(panels(), "play");
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(GameManagerFlow, ThePausedClockContinuesWhereItStood) {
    // Set while the briefing holds the time scale at 0, so the single step below takes nothing
    // off. 90 s less 10 s of driving gives 01:20, 30 s of pause change nothing, and 5 s more leave
    // 01:15.
    t.game.timer->minutes = 1.0f;
    t.game.timer->seconds = 30.0f;
    t.host.step();
    t.manager().okay();
    t.host.runFor(10.0f);
    const std::string before = t.game.timerLabel->text;
    EXPECT_EQ(before, "01:20");
    t.manager().pause();
    t.host.runFor(30.0f);
    EXPECT_EQ(t.game.timerLabel->text, before);
    t.manager().resume();
    t.host.runFor(5.0f);
    EXPECT_EQ(t.game.timerLabel->text, "01:15");
}

TEST_F(GameManagerFlow, CoinLabelReadsTheStoreEveryFrame) {
    t.host.step();
    EXPECT_EQ(t.game.coins->text, "0");
    t.store().setInt(keys::kCoins, 4200);
    t.host.step();
    EXPECT_EQ(t.game.coins->text, "4200");
    // The reward adds 500 to the stored 4200; the label is read after the next step.
    t.manager().giveReward();
    t.host.step();
    EXPECT_EQ(t.game.coins->text, "4700");
}

TEST_F(GameManagerFlow, LevelCompleteShowsTheWonPanelAndWritesNoCoins) {
    t.host.step();
    t.manager().okay();
    t.manager().levelComplete();
    EXPECT_EQ(panels(), "won");
    EXPECT_EQ(scale(), 0.0f);
    EXPECT_FALSE(t.store().has(keys::kCoins));
    // The default of -1 tells a missing key from a stored value. No level was chosen, so the level
    // counts as 0 and the counter becomes 1.
    EXPECT_EQ(t.store().getInt(keys::kRoboLevelCompleted, -1), 1);
}

TEST_F(GameManagerFlow, GameOverUsesTheSecondNetworkWhenItIsReady) {
    t.host.step();
    t.manager().okay();
    AdNetworks::of(t.engine).second().setReady(true);
    t.manager().gameOver();
    EXPECT_EQ(panels(), "lost");
    EXPECT_EQ(scale(), 0.0f);
    EXPECT_EQ(AdNetworks::of(t.engine).second().shows(), 1);
    EXPECT_TRUE(t.store().all().empty()) << "a lost level writes nothing";

    // A second call in the same frame repeats every step.
    t.game.gameOverPanel->setActive(false);
    // The count of shows is cumulative, so 2 means this call showed one more advert. The panel was
    // closed by hand to prove that it is opened again.
    t.manager().gameOver();
    EXPECT_TRUE(t.game.gameOverPanel->activeSelf());
    EXPECT_EQ(AdNetworks::of(t.engine).second().shows(), 2);
}

TEST_F(GameManagerFlow, GameOverWithoutAnyAdvertGoesOn) {
    // No second-network advert and no interstitial service: the advert steps are skipped.
    ASSERT_FALSE(InterstitialAds::current(t.engine));
    t.host.step();
    t.manager().okay();
    t.manager().gameOver();
    EXPECT_EQ(panels(), "lost");
    EXPECT_EQ(AdNetworks::of(t.engine).second().shows(), 0);
}

TEST_F(GameManagerFlow, SetoffHidesTheRewardPicture) {
    t.host.step();
    t.game.resultImage->setActive(true);
    t.manager().adShown = true;
    t.manager().hideRewardPicture();
    EXPECT_FALSE(t.game.resultImage->activeSelf());
    EXPECT_FALSE(t.manager().adShown);
}

TEST_F(GameManagerFlow, RestartSetsUpTheSameLevelWithAFreshClock) {
    // Mode 2 level 4 starts at 02:04 in this scene, so one second of driving shows 02:03 and a
    // fresh clock can be told from a continued one.
    t.store().setInt(keys::kMode2, 1);
    t.store().setInt(keys::kM2Level, 4);
    t.engine.scenes().loadNow("Game"); // pick up the stored level
    t.host.step();
    t.manager().okay();
    t.host.runFor(1.0f);
    EXPECT_EQ(t.game.timerLabel->text, "02:03");

    ASSERT_TRUE(press("GamePlayPanel/PauseButton"));
    ASSERT_TRUE(press("PausePanel/RestartButton"));
    EXPECT_EQ(scale(), 1.0f) << "steps after the load request still run";
    // Counted after the press: had the button loaded at once, the load would already be in this
    // number and the check for one more would fail.
    const int loadsBefore = t.game.loads;
    t.host.step(); // the load happens at the end of this frame
    EXPECT_EQ(t.game.loads, loadsBefore + 1);
    EXPECT_EQ(scale(), 0.0f) << "the new scene's set-up froze time again";
    t.host.step();
    EXPECT_EQ(t.game.activeLevels(), std::vector<std::string>{"2:4"});
    EXPECT_EQ(t.game.timerLabel->text, "02:04");
    EXPECT_EQ(panels(), "briefing");
}

TEST_F(GameManagerFlow, MainMenuLeavesTheLevelAndItsController) {
    t.host.step();
    // Without this check the later one for no controller could pass on a scene that never had one.
    ASSERT_TRUE(GameManager::current(t.engine));
    t.manager().levelComplete();
    ASSERT_TRUE(press("LevelCompletePanel/MenuButton"));
    t.host.step();
    EXPECT_EQ(t.engine.scenes().activeName(), "Menu");
    EXPECT_FALSE(GameManager::current(t.engine))
        << "refers to no controller once its scene has ended";
    t.host.runFor(2.0f);
    EXPECT_EQ(t.menu.starts, 1);
    EXPECT_TRUE(t.menu.nextLevelAt.empty()) << "a plain menu start opens the main menu";
}

TEST_F(GameManagerFlow, QuitAsksThePlatformToEnd) {
    t.host.step();
    t.manager().gameOver();
    ASSERT_TRUE(press("GameOverPanel/QuitButton"));
    EXPECT_TRUE(t.engine.app().quitRequested());
}

// --- progress ------------------------------------------------------------------------------

struct ProgressCase {
    const char* name;
    // The keys are views that do not own their text, so they must refer to constants that outlive
    // the table.
    std::vector<std::pair<std::string_view, int>> stored;
    // The six open-level counters afterwards; none: the key is still absent.
    std::array<std::optional<int>, 6> counters;
};

// GoogleTest finds this through the namespace of the argument and prints the row's name on a
// failure in place of its raw bytes.
void PrintTo(const ProgressCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelCompleteProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(LevelCompleteProgress, StoresTheProgressOfAllSixModes) {
    const ProgressCase& c = GetParam();
    GameSceneTest t;
    for (const auto& [key, value] : c.stored)
        t.store().setInt(key, value);
    // The store is filled first because the set-up reads the chosen mode and level from it while
    // loading.
    t.loadGame();
    t.host.step();
    t.manager().okay();
    t.manager().levelComplete();
    for (int mode = 1; mode <= 6; ++mode) {
        SCOPED_TRACE(mode);
        const auto key = keys::unlockedKey(mode);
        const std::optional<int>& expected = c.counters[static_cast<std::size_t>(mode - 1)];
        // Presence is compared before the value, since the default given to getInt would hide a
        // missing key. A mismatch ends the whole row, leaving later modes unchecked.
        ASSERT_EQ(t.store().has(key), expected.has_value());
        if (expected) {
            EXPECT_EQ(t.store().getInt(key, 0), *expected);
        }
    }
}

constexpr int kMax = std::numeric_limits<std::int32_t>::max();

// The rows follow one rule for each mode, whether its flag is set or not. With level and counter
// read as 0 when absent, a level at or above the counter sets the counter to level plus one, and a
// lower level leaves it alone. Level 12 with counter 7 gives 13; level 3 with counter 5 keeps 5;
// level -3 is below 0, so no key is written. At the top of the range the result stays at the
// maximum.
const ProgressCase kProgressCases[] = {
    // Fresh store, mode 1 level 1: the unplayed modes get 1, which opens nothing new.
    {"FirstLevelOnAFreshStore", {{keys::kMode1, 1}, {keys::kLevel, 1}}, {2, 1, 1, 1, 1, 1}},
    {"HighestOpenLevelOpensTheNext",
     {{keys::kMode2, 1}, {keys::kM2Level, 3}, {keys::kRoboLevelCompletedM2, 3}},
     {1, 4, 1, 1, 1, 1}},
    {"EarlierLevelChangesNothing",
     {{keys::kMode2, 1}, {keys::kM2Level, 1}, {keys::kRoboLevelCompletedM2, 4}},
     {1, 4, 1, 1, 1, 1}},
    {"EarlierLevelKeepsAHigherCounter",
     {{keys::kMode2, 1}, {keys::kM2Level, 3}, {keys::kRoboLevelCompletedM2, 5}},
     {1, 5, 1, 1, 1, 1}},
    // Whichever mode was played, a mode whose last level equals its counter moves on.
    {"OtherModeAtItsCounterMovesToo",
     {{keys::kMode1, 1},
      {keys::kLevel, 2},
      {keys::kRoboLevelCompleted, 2},
      {keys::kM2Level, 5},
      {keys::kRoboLevelCompletedM2, 5},
      {keys::kM3Level, 5},
      {keys::kRoboLevelCompletedM3, 5}},
     {3, 6, 6, 1, 1, 1}},
    {"LevelAboveTheCounterJumpsPastIt",
     {{keys::kLevel, 12}, {keys::kRoboLevelCompleted, 7}},
     {13, 1, 1, 1, 1, 1}},
    {"LastLevelOfAModeGoesOnePast",
     {{keys::kMode6, 1}, {keys::kM6Level, 8}, {keys::kRoboLevelCompletedM6, 8}},
     {1, 1, 1, 1, 1, 9}},
    {"AllSixModesAtTheirCounters",
     {{keys::kLevel, 4},
      {keys::kRoboLevelCompleted, 4},
      {keys::kM2Level, 5},
      {keys::kRoboLevelCompletedM2, 5},
      {keys::kM3Level, 6},
      {keys::kRoboLevelCompletedM3, 6},
      {keys::kM4Level, 7},
      {keys::kRoboLevelCompletedM4, 7},
      {keys::kM5Level, 8},
      {keys::kRoboLevelCompletedM5, 8},
      {keys::kM6Level, 2},
      {keys::kRoboLevelCompletedM6, 2}},
     {5, 6, 7, 8, 9, 3}},
    // Level keys the menu never writes: 0 opens level 1, a negative one leaves the key alone.
    {"LevelKeyZero", {{keys::kM4Level, 0}}, {1, 1, 1, 1, 1, 1}},
    {"LevelKeyNegative", {{keys::kM4Level, -3}}, {1, 1, 1, std::nullopt, 1, 1}},
    // A damaged store must not wrap the counter round to a negative number.
    {"LevelKeyAtTheTopOfTheRange", {{keys::kM5Level, kMax}}, {1, 1, 1, 1, kMax, 1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LevelCompleteProgress, ::testing::ValuesIn(kProgressCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hr
