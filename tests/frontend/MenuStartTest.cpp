// The menu's start sequence, the coin display, the main menu's panels, sound, controls, the
// rating link, quitting, the surviving music and the quality choice.
#include "MenuScene.h"

#include "frontend/Settings.h"
#include "state/Keys.h"

namespace hr::test {
namespace {

// Looks the sound objects up by path at each call, because a test may load the menu several times
// and objects of an earlier menu must not be used again.
class MenuStartTest : public MenuFixture {
  protected:
    Image& soundPicture() { return *obj("SoundToggle/Picture").getComponent<Image>(); }
    Toggle& soundSwitch() { return *obj("SoundToggle").getComponent<Toggle>(); }
    // Child 0 (chosen) and child 1 (not chosen) of a control-scheme button.
    std::pair<bool, bool> markers(const char* button) {
        // Reads the markers' own flags, so the result holds while the settings panel is hidden.
        SceneObject& b = obj(button);
        return {b.child(0)->activeSelf(), b.child(1)->activeSelf()};
    }
};

TEST_F(MenuStartTest, FirstRunWithAnEmptyStore) {
    engine.time().setTimeScale(0.0f); // as a paused level leaves it
    enterMenu();
    EXPECT_EQ(MenuManager::current(engine), &menu());
    EXPECT_EQ(menu().anim.get(), obj("MenuController").getComponent<AnimationPlayer>());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    // Zeros and not -1: the start writes all six keys, including those of the modes not chosen.
    EXPECT_EQ(modeKeys(), (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
    EXPECT_FALSE(menu().mute);
    EXPECT_TRUE(soundSwitch().isOn());
    EXPECT_EQ(soundPicture().sprite, menu().soundOnPicture)
        << "the picture is set although the settings panel is hidden";
    // The empty fallback shows that the start stored the default scheme and did not merely use it.
    EXPECT_EQ(store().getString(keys::kControls, ""), "Arrows");
    EXPECT_EQ(markers("ArrowButton"), std::make_pair(true, false));
    EXPECT_EQ(markers("TiltButton"), std::make_pair(false, true)) << "left as authored";
    EXPECT_FALSE(obj("ResultImage").activeSelf());
    EXPECT_FALSE(menu().adShown);
    EXPECT_EQ(menu().rewardedVideo, &ads().rewardedVideo());
    EXPECT_TRUE(obj("MainMenu").activeSelf()) << "no level asked for the level selection";
}

// 0 and 1 mean sound on, other values off. The switch is authored as on, so for a stored 0 it does
// not change, sends no notification, and the 0 stays. For 5 it flips to off, and the notification
// stores 2.
TEST_F(MenuStartTest, StoredVolumeDecidesTheSound) {
    struct Case {
        int stored;
        bool soundOn;
        int storedAfter; // the switch's notification stores the matching value
    };
    for (const Case c :
         {Case{0, true, 0}, Case{1, true, 1}, Case{2, false, 2}, Case{5, false, 2}}) {
        SCOPED_TRACE(c.stored);
        // Has to come before enterMenu, as the value is read during the menu's start.
        store().setInt(keys::kVolume, c.stored);
        enterMenu();
        EXPECT_EQ(menu().mute, !c.soundOn);
        EXPECT_FLOAT_EQ(engine.audio().masterVolume(), c.soundOn ? 1.0f : 0.0f);
        EXPECT_EQ(soundSwitch().isOn(), c.soundOn);
        EXPECT_EQ(soundPicture().sprite,
                  c.soundOn ? menu().soundOnPicture : menu().soundOffPicture);
        EXPECT_EQ(store().getInt(keys::kVolume, -1), c.storedAfter);
        engine.scenes().loadNow("Game");
        // The next menu's switch is a new one, on again as authored.
    }
}

// Flipping the switch runs its callback into the menu, which must keep four things in step: the
// stored value (1 on, 2 off), the master volume, the mute flag and the picture.
TEST_F(MenuStartTest, FlippingTheSoundSwitchStoresAndAppliesIt) {
    enterMenu();
    soundSwitch().setIsOn(false);
    EXPECT_EQ(store().getInt(keys::kVolume, 0), 2);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
    EXPECT_TRUE(menu().mute);
    EXPECT_EQ(soundPicture().sprite, menu().soundOffPicture);
    soundSwitch().setIsOn(true);
    EXPECT_EQ(store().getInt(keys::kVolume, 0), 1);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
    EXPECT_FALSE(menu().mute);
    EXPECT_EQ(soundPicture().sprite, menu().soundOnPicture);
}

// The comparison is exact, including upper and lower case: "Tilt" marks its button, while "TILT"
// marks none and leaves all three as authored. The odd spelling stays in the store and is not
// replaced by the default.
TEST_F(MenuStartTest, StoredControlsMarkTheirButtonAndOtherSpellingsMarkNone) {
    struct Case {
        const char* stored;
        const char* marked; // nullptr: no button
    };
    for (const Case c : {Case{"Steering", "SteeringButton"}, Case{"Tilt", "TiltButton"},
                         Case{"arrows", nullptr}, Case{"TILT", nullptr}}) {
        SCOPED_TRACE(c.stored);
        store().setString(keys::kControls, c.stored);
        enterMenu();
        EXPECT_EQ(store().getString(keys::kControls, ""), c.stored) << "never overwritten";
        for (const char* b : {"TiltButton", "SteeringButton", "ArrowButton"}) {
            const bool chosen = c.marked && std::string(b) == c.marked;
            EXPECT_EQ(markers(b), std::make_pair(chosen, !chosen)) << b;
        }
    }
}

// The three choices run one after another on the same menu, so each has to undo the marker of the
// one before. After chooseSteering, the tilt button goes from (true, false) back to (false, true).
TEST_F(MenuStartTest, ChoosingAControlSchemeStoresItAndSetsAllSixMarkers) {
    enterMenu();
    struct Case {
        // A pointer to the menu's operation, which lets one loop body check all three schemes.
        void (MenuManager::*op)();
        const char* stored;
        const char* chosen;
    };
    for (const Case c : {Case{&MenuManager::chooseTilt, "Tilt", "TiltButton"},
                         Case{&MenuManager::chooseSteering, "Steering", "SteeringButton"},
                         Case{&MenuManager::chooseArrows, "Arrows", "ArrowButton"}}) {
        (menu().*c.op)();
        EXPECT_EQ(store().getString(keys::kControls, ""), c.stored);
        for (const char* b : {"TiltButton", "SteeringButton", "ArrowButton"}) {
            const bool chosen = std::string(b) == c.chosen;
            EXPECT_EQ(markers(b), std::make_pair(chosen, !chosen)) << c.stored << " " << b;
        }
    }
    // Checks that the operation can be found under this name, without running it.
    EXPECT_TRUE(menu().hasOperation("TiltA"));
}

TEST_F(MenuStartTest, ReturningFromALevelChoosesModeOneAndRunsTimeAgain) {
    enterMenu();
    menu().chooseMode(4);
    menu().playLevel(4, 2);
    engine.scenes().loadNow("Game");
    // The choice of mode 4 is still stored while the level runs. It is the next start of the menu
    // that puts mode 1 back.
    EXPECT_EQ(modeKeys(), (std::vector<int>{0, 0, 0, 1, 0, 0}));
    // Stands for a level that was left while paused. Without the reset on start, the menu would
    // run with its time stopped.
    engine.time().setTimeScale(0.0f);
    enterMenu();
    EXPECT_EQ(modeKeys(), (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

// Writing to the store alone does not change the label; the menu copies the number over when a
// frame runs, hence the step before the second check.
TEST_F(MenuStartTest, CoinLabelFollowsTheStoreEveryFrame) {
    enterMenu();
    EXPECT_EQ(menu().coinsText->text, "0");
    store().setInt(keys::kCoins, 1234);
    host.step();
    EXPECT_EQ(menu().coinsText->text, "1234");
}

TEST_F(MenuStartTest, PanelSwitches) {
    enterMenu();
    auto active = [this](const char* name) { return obj(name).activeSelf(); };
    ASSERT_TRUE(host.press("PlayButton"));
    EXPECT_TRUE(active("VehicleSelection"));
    EXPECT_FALSE(active("MainMenu"));
    menu().showLevelSelection();
    EXPECT_FALSE(active("VehicleSelection"));
    EXPECT_TRUE(active("LevelSelection"));
    // Back works from the level selection as well as from the settings: it shows the main menu and
    // hides the panels above it.
    menu().back();
    EXPECT_TRUE(active("MainMenu"));
    EXPECT_FALSE(active("LevelSelection"));

    // Back from the settings panel hides the garage and level selection too, and leaves the
    // mode panel, the loading panel and the grids alone.
    obj("Grid2").setActive(true);
    // Opens the garage, the level selection and the settings in turn without going back, so that a
    // single back has all three to deal with.
    menu().play();
    menu().openLevelSelection();
    menu().openSettings();
    EXPECT_TRUE(active("SettingsPanel"));
    menu().back();
    for (const char* hidden : {"SettingsPanel", "VehicleSelection", "LevelSelection"})
        EXPECT_FALSE(active(hidden)) << hidden;
    EXPECT_TRUE(active("MainMenu"));
    EXPECT_TRUE(active("ModePanel"));
    EXPECT_TRUE(active("Grid2"));
    EXPECT_FALSE(active("LoadingPanel"));
}

TEST_F(MenuStartTest, RateUsOpensTheStorePageOfThisApplication) {
    enterMenu();
    ASSERT_TRUE(menu().call("RateUs"));
    EXPECT_EQ(engine.app().openedLinks(),
              std::vector<std::string>{"market://details?id=" + engine.app().packageId()});
    // Checked before Quit is called, so that it shows that the rating link alone does not end the
    // application.
    EXPECT_FALSE(engine.app().quitRequested());
    menu().call("Quit");
    EXPECT_TRUE(engine.app().quitRequested());
}

TEST_F(MenuStartTest, ASecondMenuStartKeepsOneMusicObjectPlayingOn) {
    enterMenu();
    // These pointers are still used after two scene loads. That holds because the music object is
    // kept outside the scene being replaced.
    KeepMusic* first = KeepMusic::current(engine);
    ASSERT_NE(first, nullptr);
    auto* source = first->object().getComponent<AudioSource>();
    ASSERT_TRUE(source->isPlaying());
    engine.scenes().loadNow("Game");
    host.step();
    enterMenu();
    // Gives the second menu's own music object a frame to go away before the objects are counted.
    host.step();
    EXPECT_EQ(KeepMusic::current(engine), first);
    int musicObjects = 0;
    int playing = 0;
    // Runs over the persistent scene, where the kept music lives, and over the active one, where a
    // leftover duplicate would be found. Playing sources are counted apart from music objects, so
    // a second source would show even without a KeepMusic beside it.
    auto count = [&](SceneObject& o) {
        if (o.getComponent<KeepMusic>()) ++musicObjects;
        if (auto* a = o.getComponent<AudioSource>(); a && a->isPlaying()) ++playing;
    };
    engine.scenes().persistentScene().forEachObject(count);
    engine.scenes().active()->forEachObject(count);
    EXPECT_EQ(musicObjects, 1);
    EXPECT_EQ(playing, 1);
    // One play since creation means that the music ran on through both loads and was not stopped
    // and started again.
    EXPECT_EQ(source->playCount(), 1) << "no restart";
}

TEST_F(MenuStartTest, QualityChoiceIsStoredAppliedAndBroughtBack) {
    enterMenu();
    // The component sits under the hidden settings panel, so its start step cannot run until the
    // panel is opened and a frame has passed.
    menu().openSettings(); // the quality component starts with its panel
    host.step();
    auto* quality = obj("Quality").getComponent<hr::Settings>();
    quality->setQualityLevel(0);
    EXPECT_EQ(store().getInt(keys::kQuality, -1), 0);
    EXPECT_EQ(engine.graphics().qualityLevel(), 0);
    EXPECT_FALSE(engine.graphics().lastChangeExpensive());
    // Sets the level on the graphics side alone, leaving 0 in the store. The new menu's component
    // then has to bring 0 back from the store, and a value that simply stayed in place would still
    // be 2.
    engine.graphics().setQualityLevel(2, true);
    enterMenu();
    menu().openSettings();
    host.step();
    EXPECT_EQ(engine.graphics().qualityLevel(), 0);
}

} // namespace
} // namespace hr::test
