// Every advert placement of the game, in its order, against a recording network: the menu's,
// the garage's, the loading screen's and the level's.
#include "MenuScene.h"

#include "ads/CrossPromotion.h"
#include "levels/GameManager.h"
#include "platform/services/StandardEngine.h"

namespace hr::test {
namespace {

using Calls = std::vector<std::string>;

// A request is always a create followed by a load, so a bare load or a second create fails the
// comparison.
const Calls kRequest{"interstitial.create", "interstitial.load"};
const Calls kShowLoaded{"interstitial.isLoaded", "interstitial.show"};

// Takes the left list by value, so joining the shared constants never alters them.
Calls operator+(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Recording is switched on in the constructor, before a test enters the menu, so the calls made on
// entry are caught too.
class PlacementsTest : public MenuFixture {
  protected:
    PlacementsTest() : MenuFixture(MenuSceneOptions{.gameManager = true}) {
        ads().setRecording(true);
    }
    // The calls made since the last look.
    Calls taken() {
        // Copied before clearing. Calls nobody takes stay in the list and turn up in the next
        // comparison.
        Calls out = ads().callTexts();
        ads().clearCalls();
        return out;
    }
    // The step lets the game react to the closing, and whatever it calls in that frame is dropped
    // as well.
    void closeCard() {
        ads().close();
        host.step();
        ads().clearCalls();
    }
    // The menu's calls and those of loading are cleared before the step, leaving only what the
    // level's first frame does.
    void enterLevel() {
        enterMenu();
        engine.scenes().loadNow("Game");
        ads().clearCalls();
        host.step(); // the level's start steps
    }
    // Dereferences without a check, so a level must have been entered first.
    GameManager& level() { return *GameManager::current(engine); }
};

TEST_F(PlacementsTest, MenuStartGarageAndLoadingScreen) {
    enterMenu();
    EXPECT_EQ(taken(), (Calls{"banner.create", "banner.load", "rewarded.load"} + kRequest))
        << "the service's banner, then the menu's video and interstitial";

    // Choosing a mode requests an interstitial and shows none, for mode 2 and mode 9 alike.
    menu().chooseMode(2);
    EXPECT_EQ(taken(), kRequest);
    menu().chooseMode(9);
    EXPECT_EQ(taken(), kRequest);

    // A frame for the requested interstitial to load, since the garage is expected to find it
    // ready.
    host.step();
    menu().play();
    host.press("VehicleSelection/1/Select");
    EXPECT_EQ(taken(), kShowLoaded) << "selectTruck shows and requests nothing after";
    closeCard();

    menu().playLevel(1, 1);
    std::vector<Calls> frames;
    // Calls are kept frame by frame, so the loop below can tell in how many frames the advert was
    // tried.
    while (engine.scenes().activeName() == "Menu") {
        host.step();
        frames.push_back(taken());
    }
    // The interstitial was used in the garage: the screen tries the second network, then the
    // service, which tries it again.
    const Calls advert{"second.isReady", "interstitial.isLoaded", "second.isReady"};
    std::size_t advertFrames = 0, requestFrames = 0;
    for (const Calls& f : frames) {
        if (f.empty() || f == kRequest) {
            // Adds 1 for a frame with a request and 0 for a silent one; any other frame must match
            // the advert exactly.
            requestFrames += !f.empty();
            continue;
        }
        ++advertFrames;
        EXPECT_EQ(f, advert);
    }
    EXPECT_EQ(advertFrames, 1u);
    EXPECT_GT(requestFrames, 10u);
    EXPECT_TRUE(log().contains("Interstitial is not ready yet"));
    host.step();
    EXPECT_EQ(taken(), kRequest + kRequest) << "GameManager's start, then InterstitialOnStart's";
}

TEST_F(PlacementsTest, LevelStartPauseWonAndLost) {
    enterLevel();
    EXPECT_EQ(taken(), kRequest + kRequest) << "GameManager's start, then InterstitialOnStart's";

    host.step();
    // The pause shows the interstitial already loaded, then requests another that must not fill,
    // so the second pause finds none.
    ads().setFill(AdFormat::Interstitial, FillRule::never()); // for the request after this show
    level().pause();
    EXPECT_EQ(taken(), kShowLoaded + kRequest);
    level().resume();
    closeCard();
    // Filling again before the second pause lets the request that ends it load, which gives
    // levelComplete an interstitial to show.
    ads().setFill(AdFormat::Interstitial, FillRule::always());

    // Nothing loaded yet, the second network ready: its advert, the line, then the request.
    ads().second().setReady(true);
    log().clear();
    level().pause();
    EXPECT_EQ(taken(),
              (Calls{"interstitial.isLoaded", "second.isReady", "second.show"} + kRequest));
    EXPECT_EQ(log().count("Interstitial is not ready yet"), 1u);
    level().resume();
    closeCard();

    ads().second().setReady(false);
    level().levelComplete();
    EXPECT_EQ(taken(), kShowLoaded + kRequest);
    closeCard();

    // A lost level with the second network ready: only its advert, no request.
    ads().second().setReady(true);
    // Here the second network is asked first, while pause asks it only after the interstitial.
    level().gameOver();
    EXPECT_EQ(taken(), (Calls{"second.isReady", "second.show"}));
    closeCard();

    ads().second().setReady(false);
    // The interstitial requested by levelComplete was not used by the first gameOver, so it is
    // still loaded for this fallback.
    level().gameOver();
    EXPECT_EQ(taken(), (Calls{"second.isReady"} + kShowLoaded + kRequest));
}

TEST_F(PlacementsTest, WithoutTheServiceEveryPlacementSkipsItsAdvertAndGoesOn) {
    MenuSceneOptions options{.adService = false, .gameManager = true};
    StandardEngine bare;
    HeadlessHost h(bare);
    // Recording starts before the scenes load and is never cleared, so the list compared at the
    // end covers the whole run.
    AdNetworks::of(bare).setRecording(true);
    AdNetworks::of(bare).setLoadDelay(0.0f);
    registerScenes(bare, options);
    bare.scenes().loadNow("Menu");
    h.step();
    MenuManager& m = *MenuManager::current(bare);
    m.chooseMode(3);
    EXPECT_EQ(SettingsStore::of(bare).getInt("Mode3", 0), 1);
    m.play();
    m.selectTruck(bare.scenes().findPath("VehicleSelection/1/Select"));
    EXPECT_EQ(SettingsStore::of(bare).getInt("vehicles", 0), 1);
    EXPECT_EQ(AdNetworks::of(bare).callTexts(), Calls{"rewarded.load"})
        << "only the menu's own video";
}

TEST_F(PlacementsTest, CrossPromotionOpensTheConfiguredLinkAndTouchesNoNetwork) {
    AdSettings settings;
    settings.crossPromotionLink = "market://details?id=com.haulroad.citybus";
    ads().setSettings(settings);
    enterMenu();
    // Throws away the menu's own calls, so the emptiness checked below concerns callAd alone.
    taken();
    auto& promo = engine.scenes().active()->createObject("Promo").addComponent<CrossPromotion>();
    promo.callAd();
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(engine.app().openedLinks().back(), "market://details?id=com.haulroad.citybus");
}

} // namespace
} // namespace hr::test
