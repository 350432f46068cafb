// What the scenes' panels show around the game's own steps: progress on the mode and level
// tiles, the garage's badge, backdrop and browse swing, the settings' marks, the dispatch line
// through a pause, why a job was lost, the briefing's facts and the parking finish menu.
#include "content/SharedContent.h"
#include "levels/GameManager.h"
#include "objectives/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Widgets.h"
#include "platform/physics/BulletWorld.h"
#include "platform/services/StandardEngine.h"
#include "presentation/GarageOrbitCamera.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "tools/ScriptRunner.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hr {
namespace {

// Each test writes its starting state to the settings store, opens the menu or a level, then
// drives it with button presses and time steps of 0.05 s. What it checks is read back from the
// scene: whether an object is shown, what its label says, what was stored. The store has to be
// filled before the scene loads, because the tiles, the chosen truck and the level are taken from
// it. Engine and host belong to one test's fixture and carry on across scene loads within that
// test.
class PanelPieces : public ::testing::Test {
  protected:
    PanelPieces() : engine_(config()), host_(engine_, 0.05f) {
        registerScenes(engine_, testcontent::sharedContent());
    }
    // Static because it runs in the constructor's initializer list, before engine_ exists.
    static EngineConfig config() {
        EngineConfig c;
        useBulletPhysics(c);
        return c;
    }
    void openMenu() {
        ASSERT_TRUE(engine_.scenes().loadNow("Menu"));
        host_.step(1);
    }
    // All six mode flags are rewritten so that exactly one is set, even when a test plays a second
    // level. A failed ASSERT in here leaves only this helper, not the test that called it.
    void playLevel(int mode, int level) {
        for (int k = 1; k <= 6; ++k)
            store().setInt(keys::modeFlag(k), k == mode ? 1 : 0);
        store().setInt(keys::levelKey(mode), level);
        ASSERT_TRUE(engine_.scenes().loadNow("Game"));
        host_.step(1);
    }
    // Takes the first match of a path that may be just the tail of the full one, and null when
    // there is none. Hidden objects are found too, so callers check visibility separately.
    SceneObject* at(std::string_view path) {
        auto all = ScriptRunner::findAll(engine_, path);
        return all.empty() ? nullptr : all.front();
    }
    // A hidden parent counts as hidden, and so does a path that matches nothing.
    bool shown(std::string_view path) {
        SceneObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    std::string text(std::string_view path) {
        SceneObject* o = at(path);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<no label at " + std::string(path) + ">";
    }
    SettingsStore& store() { return SettingsStore::of(engine_); }

    StandardEngine engine_;
    HeadlessHost host_;
};

TEST_F(PanelPieces, ModeTilesCountTheDeliveredJobsOfTheirMode) {
    // The unlocked level is the next one to play, so 13 means 12 delivered.
    store().setInt(keys::unlockedKey(1), 13);
    store().setInt(keys::unlockedKey(5), 99); // beyond the mode's last level
    openMenu();
    ASSERT_TRUE(host_.press("NextLevel"));
    host_.step(1);
    EXPECT_EQ(text("Modes1/Progress"), "12 of 46 done");
    EXPECT_EQ(text("Modes2/Progress"), "0 of 22 done");
    // The stored 99 is cut to the mode's 9 levels; without that limit the tile would count more
    // jobs than exist.
    EXPECT_EQ(text("Modes5/Progress"), "9 of 9 done");
    EXPECT_EQ(text("Modes1/Jobs"), "46 jobs");
}

TEST_F(PanelPieces, LevelTilesShowTheirNumberLockedOpenOrDelivered) {
    store().setInt(keys::unlockedKey(1), 13);
    openMenu();
    ASSERT_TRUE(host_.press("NextLevel"));
    ASSERT_TRUE(host_.press("Modes1"));
    host_.step(2);
    struct Case {
        int level;
        // The cases sit on both sides of the unlocked level 13: 12 is delivered, 13 is open but
        // not yet delivered, 14 is locked.
        bool open, delivered;
    } cases[] = {{1, true, true}, {12, true, true}, {13, true, false}, {14, false, false}};
    for (const auto& c : cases) {
        const std::string tile = "gameModes1/PlayLevel" + std::to_string(c.level);
        EXPECT_EQ(shown(tile + "/Open"), c.open) << tile;
        EXPECT_EQ(shown(tile + "/Lock"), !c.open) << tile;
        EXPECT_EQ(shown(tile + "/Delivered"), c.delivered) << tile;
        // the number shows either way: bright when open, dimmed beside the padlock when locked
        EXPECT_EQ(text(tile + (c.open ? "/Open" : "/Lock/Number")), std::to_string(c.level));
    }
    EXPECT_TRUE(shown("gameModes1/PlayLevel14/Lock/Padlock"));
    // A press on a locked tile must be refused, which the host reports as false.
    EXPECT_FALSE(host_.press("gameModes1/PlayLevel14"));
}

TEST_F(PanelPieces, BuyingATruckHidesItsLockedBadgeAtOnce) {
    store().setInt(keys::kCoins, 100000);
    openMenu();
    ASSERT_TRUE(host_.press("Play"));
    ASSERT_TRUE(host_.press("1/NextWeapon"));
    host_.step(1);
    ASSERT_TRUE(shown("2/Buy/LockedBadge"));
    EXPECT_EQ(text("2/Name").find("LOCKED"), std::string::npos);
    ASSERT_TRUE(host_.press("2/BuyWeapon"));
    host_.step(1);
    // The fallback "locked" differs from the expected value, so a purchase that stored nothing
    // fails here.
    EXPECT_EQ(store().getString(keys::truckOwnershipKey(2), "locked"), "Unlocked");
    EXPECT_FALSE(shown("2/Buy/LockedBadge"));
    EXPECT_FALSE(shown("2/BuyWeapon"));
}

TEST_F(PanelPieces, TheBackdropShowsTheChosenTruckNotTheLastOneBrowsed) {
    store().setInt(keys::kVehicles, 3);
    openMenu();
    host_.step(1);
    // Checking all ten trucks proves that truck 3 is the only one on show, not merely that it is
    // visible.
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(shown("GarageTruck" + std::to_string(k)), k == 3) << k;
    // browse on without choosing, then leave: the chosen truck is back on show
    ASSERT_TRUE(host_.press("Play"));
    ASSERT_TRUE(host_.press("3/NextWeapon"));
    host_.step(1);
    EXPECT_TRUE(shown("GarageTruck4"));
    ASSERT_TRUE(host_.press("vehicleSelectionPanel/Back"));
    host_.step(1);
    EXPECT_TRUE(shown("GarageTruck3"));
    EXPECT_FALSE(shown("GarageTruck4"));
    // The card's own flag is read, as that does not depend on whether its parents are shown.
    EXPECT_TRUE(at("3")->activeSelf());
}

TEST_F(PanelPieces, BrowsingSwingsTheCameraRoundAndBackOntoTheTruck) {
    openMenu();
    ASSERT_TRUE(host_.press("Play"));
    host_.runFor(1.0f); // the orbit camera has settled on its start yaw
    auto* orbit = at("Main Camera")->getComponent<GarageOrbitCamera>();
    const float rest = orbit->x;
    ASSERT_TRUE(host_.press("1/NextWeapon"));
    // One step of 0.05 s after the press the camera must still be more than 10 away from its rest
    // yaw; a second later it must be back within 0.01.
    host_.step(1);
    EXPECT_GT(std::abs(orbit->x - rest), 10.0f);
    host_.runFor(1.0f);
    EXPECT_NEAR(orbit->x, rest, 0.01f);
}

TEST_F(PanelPieces, TheQualityInUseIsMarked) {
    openMenu();
    ASSERT_TRUE(host_.press("Settings"));
    ASSERT_TRUE(host_.press("settingsPanel/Good"));
    host_.step(1);
    EXPECT_TRUE(shown("settingsPanel/Good/Chosen"));
    EXPECT_FALSE(shown("settingsPanel/Low/Chosen"));
    EXPECT_FALSE(shown("settingsPanel/High/Chosen"));
    EXPECT_TRUE(shown("settingsPanel/Arrows/Chosen")); // the first run's control scheme
}

TEST_F(PanelPieces, TheDispatchLineHoldsThroughAPauseAndTypesOn) {
    playLevel(1, 3);
    EXPECT_FALSE(shown("Dispatch")); // not during the briefing
    ASSERT_TRUE(host_.press("okay"));
    host_.runFor(1.0f);
    const std::string before = text("Dispatch");
    EXPECT_GE(before.size(), 6u);
    ASSERT_TRUE(host_.press("Pause"));
    host_.runFor(2.0f);
    // Two seconds pass while paused, so an unchanged text shows that the typing stood still rather
    // than ran on unseen.
    EXPECT_EQ(text("Dispatch"), before);
    EXPECT_FALSE(at("Dispatch")->getComponent<Text>()->enabled()); // hidden under the panel
    ASSERT_TRUE(host_.press("Resume"));
    host_.runFor(1.0f);
    const std::string after = text("Dispatch");
    EXPECT_GT(after.size(), before.size());
    // Searching backwards from position 0 is a "starts with" test: the line must go on from where
    // it stopped, not start over.
    EXPECT_EQ(after.rfind(before, 0), 0u);
    EXPECT_TRUE(at("Dispatch")->getComponent<Text>()->enabled());
}

TEST_F(PanelPieces, TheLostPanelSaysWhy) {
    playLevel(1, 3);
    ASSERT_TRUE(host_.press("okay"));
    auto* timer = GameManager::current(engine_)->clockObject->getComponent<Timer>();
    // The clock is cut to a tenth of a second, so the half second that follows, ten steps, is
    // ample for it to run out.
    timer->minutes = 0.0f;
    timer->seconds = 0.1f;
    host_.runFor(0.5f);
    ASSERT_TRUE(shown("gameOverPanel"));
    EXPECT_EQ(text("LossReason").rfind("Out of time", 0), 0u) << text("LossReason");

    // Driven into a closed road: its barrier's contact says so.
    const std::string closed = "Levels/Mode1/M1L5/RoadClosed1";
    // Loading another level puts a fresh scene in place, so the panel lost to the clock cannot
    // satisfy the check below.
    playLevel(1, 5);
    ASSERT_TRUE(host_.press("okay"));
    SceneObject* block = at(closed);
    ASSERT_NE(block, nullptr);
    SceneObject* truck = engine_.scenes().findWithTag("Player");
    ASSERT_NE(truck, nullptr);
    // The contact is handed straight to every component of the barrier, so the test needs neither
    // a drive nor knowledge of which component reacts.
    for (const auto& c : block->components())
        c->onTriggerEnter(*truck);
    host_.step(1);
    ASSERT_TRUE(shown("gameOverPanel"));
    EXPECT_EQ(text("LossReason").rfind("Road closed", 0), 0u) << text("LossReason");
}

TEST_F(PanelPieces, TheBriefingGivesTheTimeBudgetAndTheRoute) {
    playLevel(1, 3);
    const LevelPlan& plan = *testcontent::sharedContent()->campaign.level(1, 3);
    const std::string facts = text("ObjectivePanel/Card/Facts");
    char clock[8];
    // Both numbers are padded to two digits, so 5 minutes 30 seconds would read 05:30. They come
    // from the plan, so a changed budget needs no edit here.
    std::snprintf(clock, sizeof clock, "%02d:%02d", plan.minutes, plan.seconds);
    EXPECT_NE(facts.find(std::string("Time ") + clock), std::string::npos) << facts;
    EXPECT_NE(facts.find("Route "), std::string::npos) << facts;
}

TEST_F(PanelPieces, AParkingJobOffersTheParkingFinishMenuAndItsExitOpensTheGarage) {
    playLevel(1, 3);
    // Completion is called directly on the manager, which spares the test the drive. Level 3 is
    // the counterexample: an ordinary job must keep the usual menu.
    GameManager::current(engine_)->levelComplete();
    host_.step(1);
    EXPECT_FALSE(shown("levelCompletePanel/ParkingFinish"));
    EXPECT_TRUE(shown("levelCompletePanel/Restart"));

    playLevel(1, 4); // a parking job
    GameManager::current(engine_)->levelComplete();
    host_.step(1);
    ASSERT_TRUE(shown("levelCompletePanel/ParkingFinish"));
    EXPECT_TRUE(shown("levelCompletePanel/Next"));
    EXPECT_FALSE(shown("levelCompletePanel/Restart"));
    ASSERT_TRUE(host_.press("ParkingFinish/Exit"));
    // Read before any step, so the label must change within the press itself; the scene change is
    // only expected after the two steps below.
    EXPECT_EQ(text("ParkingFinish/LoadingTXT"), "Loading...");
    host_.step(2);
    EXPECT_EQ(engine_.scenes().activeName(), "Menu");
    EXPECT_TRUE(shown("vehicleSelectionPanel"));
    EXPECT_FALSE(shown("mainMenu"));

    // A later visit of the menu opens on the main menu again.
    ASSERT_TRUE(engine_.scenes().loadNow("Menu"));
    // The menu is loaded a second time to show that the exit's wish for the garage is used up by
    // one visit.
    host_.step(1);
    EXPECT_TRUE(shown("mainMenu"));
    EXPECT_FALSE(shown("vehicleSelectionPanel"));
}

TEST_F(PanelPieces, TheParkingFinishMenusContinueCountsAndReplays) {
    playLevel(1, 4);
    GameManager::current(engine_)->levelComplete();
    host_.step(1);
    ASSERT_TRUE(host_.press("ParkingFinish/Continue"));
    host_.step(2);
    // The fallback is 0, so 1 proves that Continue wrote the count.
    EXPECT_EQ(store().getInt(keys::kLevelID, 0), 1);
    EXPECT_EQ(engine_.scenes().activeName(), "Game");
}

} // namespace
} // namespace hr
