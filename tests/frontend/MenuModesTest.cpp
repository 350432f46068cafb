// Choosing a mode, opening its grid, starting a level, the level locks, and the level
// selection that a won level's "go on" opens.
#include "MenuScene.h"

#include "frontend/ModeLevelLock.h"
#include "levels/GameManager.h"
#include "levels/NextLevelRequest.h"
#include "state/Keys.h"

namespace hr::test {
namespace {

// Drives the mode and level operations and reads their effect back from the store, the panels, the
// log and the recorded advert calls.
class MenuModesTest : public MenuFixture {
  protected:
    MenuModesTest() { ads().setRecording(true); }
    // Forgets the calls and log lines of the menu's start, so that tests can compare whole lists
    // with what their own operations caused. The mode keys are kept: mode 1 is already chosen at
    // this point.
    void enter() {
        enterMenu();
        ads().clearCalls();
        log().clear();
    }
    // Index 0 stands for mode 1. It reads the grid's own flag, so a grid counts as shown even
    // while the level selection above it is hidden, and tests need not open that panel first.
    std::vector<bool> gridsShown() {
        std::vector<bool> out;
        for (int k = 1; k <= 6; ++k)
            out.push_back(obj("Grid" + std::to_string(k)).activeSelf());
        return out;
    }
    bool modePanelShown() { return obj("ModePanel").activeSelf(); }
    std::vector<std::string> requestOnly{"interstitial.create", "interstitial.load"};
};

// The menu's start has stored mode 1 as chosen, which is why Next finds a grid to open without a
// mode button being pressed.
TEST_F(MenuModesTest, NextRightAfterTheStartOpensModeOne) {
    enter();
    menu().next();
    EXPECT_EQ(gridsShown(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_FALSE(modePanelShown());
    EXPECT_EQ(log().lines(), std::vector<std::string>{"mode 1 selected"});
    EXPECT_TRUE(ads().calls().empty()) << "Next requests no advert";
}

// Choosing mode 3 also clears the key that the start set for mode 1, so exactly one key stays set,
// and the grid replaces the mode panel.
TEST_F(MenuModesTest, ModesOneToFiveChooseOneModeAndOpenItsGrid) {
    enter();
    menu().chooseMode(3);
    EXPECT_EQ(ads().callTexts(), requestOnly);
    EXPECT_EQ(modeKeys(), (std::vector<int>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(gridsShown(), (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_FALSE(modePanelShown());
    EXPECT_TRUE(log().lines().empty());
}

// Mode 6 adds its key without clearing the others, so keys 1 and 6 are both set. Next then takes
// the lowest one, opens grid 1 and clears key 6.
TEST_F(MenuModesTest, ModeSixOnlyMarksItsKeyThenNextOpensTheLowestChosenMode) {
    enter();
    menu().chooseMode(6);
    EXPECT_EQ(ads().callTexts(), requestOnly);
    EXPECT_EQ(modeKeys(), (std::vector<int>{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(gridsShown(), std::vector<bool>(6, false));
    EXPECT_TRUE(modePanelShown());
    EXPECT_EQ(log().lines(), std::vector<std::string>{"mode 6"});
    menu().next();
    EXPECT_EQ(gridsShown(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(modeKeys(), (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(log().lines(), (std::vector<std::string>{"mode 6", "mode 1 selected"}));
}

// The counterpart of the test above: closing the grids clears all six keys first, so mode 6 is the
// sole choice when Next looks for one.
TEST_F(MenuModesTest, BackModesThenModeSixThenNextOpensModeSix) {
    enter();
    menu().chooseMode(2);
    menu().closeModeGrids();
    EXPECT_EQ(modeKeys(), std::vector<int>(6, 0));
    EXPECT_EQ(gridsShown(), std::vector<bool>(6, false));
    EXPECT_FALSE(modePanelShown()) << "BackModes does not show the mode panel again";
    menu().chooseMode(6);
    menu().next();
    EXPECT_EQ(gridsShown(), (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_EQ(modeKeys(), (std::vector<int>{0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(log().contains("mode 6 selected"));
}

TEST_F(MenuModesTest, NextWithNoModeChosenDoesNothing) {
    enter();
    // Needed to remove the choice of mode 1 made by the menu's start; otherwise Next would open
    // grid 1.
    menu().closeModeGrids();
    obj("ModePanel").setActive(true); // as the scene's own binding shows it again
    log().clear();
    menu().call("Next");
    EXPECT_EQ(gridsShown(), std::vector<bool>(6, false));
    EXPECT_TRUE(modePanelShown());
    EXPECT_TRUE(log().lines().empty());
    EXPECT_EQ(modeKeys(), std::vector<int>(6, 0));
}

TEST_F(MenuModesTest, ModesOutsideOneToSixOnlyRequestAnInterstitial) {
    enter();
    // The values just outside both ends of the range, and a negative one. No round changes the
    // state, so the keys and panels expected are those left by the menu's start.
    for (int k : {0, 7, -1}) {
        SCOPED_TRACE(k);
        ads().clearCalls();
        menu().chooseMode(k);
        EXPECT_EQ(ads().callTexts(), requestOnly);
        EXPECT_EQ(modeKeys(), (std::vector<int>{1, 0, 0, 0, 0, 0}));
        EXPECT_EQ(gridsShown(), std::vector<bool>(6, false));
        EXPECT_TRUE(modePanelShown());
        EXPECT_TRUE(log().lines().empty());
    }
}

// Starting a level and choosing a mode are separate: level 7 of mode 4 is stored while mode 2
// stays the chosen one.
TEST_F(MenuModesTest, PlayOperationsShowTheLoadingPanelAndStoreOnlyTheirLevelKey) {
    enter();
    menu().chooseMode(2);
    const auto before = modeKeys();
    menu().playLevel(4, 7);
    EXPECT_TRUE(obj("LoadingPanel").activeSelf());
    EXPECT_EQ(store().getInt(keys::kM4Level, 0), 7);
    EXPECT_EQ(modeKeys(), before);
    // Leaves out mode 4, whose 7 from above must still be there after the other five modes have
    // stored a 5.
    for (const int mode : {1, 2, 3, 5, 6}) {
        menu().playLevel(mode, 5);
        EXPECT_EQ(store().getInt(keys::levelKey(mode), 0), 5) << keys::levelKey(mode);
    }
    EXPECT_EQ(store().getInt(keys::kM4Level, 0), 7) << "each mode keeps its own level";
}

// Goes through the scene's buttons instead of calling the menu, so it covers the bindings as well.
// The store has no progress, so level 1 can be pressed, while the press on level 2 is refused and
// leaves the stored level at 1.
TEST_F(MenuModesTest, AModeButtonPressLeadsThroughTheGridToTheLoadingScreen) {
    enter();
    menu().play();
    menu().showLevelSelection();
    ASSERT_TRUE(host.press("ModePanel/Mode2"));
    host.step(); // the grid's buttons start and show their locks
    ASSERT_TRUE(host.press("Grid2/L1"));
    EXPECT_EQ(store().getInt(keys::kM2Level, 0), 1);
    EXPECT_FALSE(host.press("Grid2/L2")) << "level 2 is still locked";
    EXPECT_EQ(store().getInt(keys::kM2Level, 0), 1);
}

// --- level locks --------------------------------------------------------------------------

class LevelLockTest : public MenuModesTest {
  protected:
    // Per level of a grid: pressable, open look shown, lock badge shown.
    struct Look {
        bool pressable, open, badge;
        bool operator==(const Look&) const = default;
    };
    // Relies on the order in which the scene builder creates the children: the open look is child
    // 0 and the lock badge child 1. The flags are the children's own.
    Look look(const std::string& path) {
        SceneObject& b = obj(path);
        return {b.getComponent<Button>()->enabled(), b.child(0)->activeSelf(),
                b.child(1)->activeSelf()};
    }
    // Opens the parents and then all six grids together. The locks sit under hidden grids until
    // now, so progress stored before this call is still picked up when they start.
    void showAllGrids() {
        menu().play();
        menu().showLevelSelection();
        for (int k = 1; k <= 6; ++k)
            obj("Grid" + std::to_string(k)).setActive(true);
        host.step(); // start steps read the progress, the first frame shows it
    }
    const Look open{true, true, false};
    const Look locked{false, false, true};
};

TEST_F(LevelLockTest, AnEmptyStoreOpensOnlyLevelOneOfEveryMode) {
    enter();
    showAllGrids();
    for (int k = 1; k <= 6; ++k)
        for (int n = 1; n <= options.levelsPerGrid; ++n)
            EXPECT_EQ(look("Grid" + std::to_string(k) + "/L" + std::to_string(n)),
                      n == 1 ? open : locked)
                << "mode " << k << " level " << n;
}

// For k = 3, levels 1 to 3 are open and 4 to 6 locked; grid 6 ends up fully open. The values are
// stored before the grids are shown because a lock reads its progress on start.
TEST_F(LevelLockTest, ProgressOpensEveryLevelUpToIt) {
    // Each mode its own progress (mode k opens k levels), so a lock reading another mode's key
    // shows.
    for (int k = 1; k <= 6; ++k)
        store().setInt(keys::unlockedKey(k), k);
    enter();
    showAllGrids();
    for (int k = 1; k <= 6; ++k)
        for (int n = 1; n <= options.levelsPerGrid; ++n)
            EXPECT_EQ(look("Grid" + std::to_string(k) + "/L" + std::to_string(n)),
                      n <= k ? open : locked)
                << "mode " << k << " level " << n;
}

// The two buttons stand on both sides of the limit: 21 is not above 21 and opens, 22 is above it
// and stays locked. Without a stored value, a mode's own grid opens just level 1.
TEST_F(LevelLockTest, LevelLockComparesAgainstTwentyOneWhileItsKeyIsAbsent) {
    enter();
    showAllGrids();
    EXPECT_EQ(look("ExtraLevels/E21"), open);
    EXPECT_EQ(look("ExtraLevels/E22"), locked);
}

TEST_F(LevelLockTest, ProgressIsReadOnceButComparedEveryFrame) {
    enter();
    showAllGrids();
    store().setInt(keys::kRoboLevelCompleted, 3);
    host.step();
    EXPECT_EQ(look("Grid1/L3"), locked) << "the progress was read on start";
    // Changes the other side of the comparison. The progress read on start still allows level 1,
    // so the button opens in the next frame without a new start.
    obj("Grid1/L3").getComponent<ModeLevelLock>()->level = 1;
    host.step();
    EXPECT_EQ(look("Grid1/L3"), open);
}

TEST_F(LevelLockTest, AnOpenButtonWithASingleChildShowsIt) {
    enter();
    SceneObject& b = obj("Grid1/L1");
    // Takes the lock badge away before the grid is first shown, so the lock meets a single child
    // from its first frame on. The step lets the removal take effect before the count is checked.
    b.child(1)->destroy();
    host.step();
    ASSERT_EQ(b.childCount(), 1u);
    b.child(0)->setActive(false);
    showAllGrids();
    EXPECT_TRUE(b.child(0)->activeSelf());
    EXPECT_TRUE(b.getComponent<Button>()->enabled());
    // Looks for errors in the log because a lock that reached for the absent second child could
    // still leave the button looking right.
    for (std::size_t i = 0; i < log().lines().size(); ++i)
        EXPECT_NE(log().levelOf(i), LogLevel::Error) << log().lines()[i];
}

// --- the level selection asked for by a won level -------------------------------------

TEST_F(MenuModesTest, ARequestOpensTheLevelSelectionHalfASecondAfterTheStartOnce) {
    // Posted on the engine before the menu exists, so the request has to wait for the menu's start
    // to pick it up.
    NextLevelRequest::post(engine);
    enterMenu();
    EXPECT_TRUE(obj("MainMenu").activeSelf());
    // The two runs bracket the half second: the main menu is still up after 0.45 s, and the level
    // selection is up 0.1 s later.
    host.runFor(0.45f);
    EXPECT_TRUE(obj("MainMenu").activeSelf());
    host.runFor(0.1f);
    EXPECT_FALSE(obj("MainMenu").activeSelf());
    EXPECT_TRUE(obj("LevelSelection").activeSelf());

    // The next start of the menu has no request and opens on the main menu.
    engine.scenes().loadNow("Game");
    enterMenu();
    // Runs well past the half second, so a request that had not been used up would show here.
    host.runFor(1.0f);
    EXPECT_TRUE(obj("MainMenu").activeSelf());
    EXPECT_FALSE(obj("LevelSelection").activeSelf());
}

// Asks for a level scene with a GameManager, which the default options leave out.
class WonLevelTest : public MenuFixture {
  protected:
    WonLevelTest() : MenuFixture(MenuSceneOptions{.gameManager = true}) {}
};

TEST_F(WonLevelTest, TheLevelsNextOpensTheMenuOnItsLevelSelection) {
    enterMenu();
    engine.scenes().loadNow("Game");
    host.step();
    ASSERT_NE(GameManager::current(engine), nullptr);
    // Makes the round trip: the level's next both asks for the level selection and leads back to
    // the menu, which picks the request up after its start.
    GameManager::current(engine)->next();
    host.step(); // the menu loads at the end of this frame
    ASSERT_EQ(engine.scenes().activeName(), "Menu");
    host.runFor(0.6f);
    EXPECT_TRUE(obj("LevelSelection").activeSelf());
    EXPECT_FALSE(obj("MainMenu").activeSelf());
}

} // namespace
} // namespace hr::test
