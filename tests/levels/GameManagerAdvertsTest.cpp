// Where the level shows and requests adverts, seen through the advert networks' call record.
#include "TestGameScene.h"

#include "ads/InterstitialAds.h"
#include "platform/adnet/AdNetworks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hr {
namespace {

// Runs the game scene with an advert service present and compares the recorded call texts after
// steps of a level. Recording is switched on before the scene loads, and the constructor runs one
// frame, so start-up calls are already in the record when a test begins. Tests about later steps
// therefore take and drop them first with calls(), then drive the manager directly and look again.
class LevelAdverts : public ::testing::Test {
  protected:
    LevelAdverts() {
        t.engine.scenes().persistentScene().createObject("Ads").addComponent<InterstitialAds>();
        AdNetworks::of(t.engine).setRecording(true);
        t.loadGame();
        t.host.step();
    }
    // Interstitial and second-network calls since the last look.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        for (const std::string& c : AdNetworks::of(t.engine).callTexts())
            if (c.starts_with("interstitial.") || c.starts_with("second.")) out.push_back(c);
        // Emptying the record makes the next look cover new calls alone; otherwise the check after
        // resume() would find the calls of pause() again.
        AdNetworks::of(t.engine).clearCalls();
        return out;
    }
    static bool showsThenRequests(const std::vector<std::string>& c) {
        // The isLoaded query marks the attempt to show; the load must come last, and calls in
        // between are not compared.
        auto shown = std::find(c.begin(), c.end(), "interstitial.isLoaded");
        return shown != c.end() && !c.empty() && c.back() == "interstitial.load";
    }
    testscene::GameSceneTest t;
};

TEST_F(LevelAdverts, StartRequestsAnInterstitial) {
    ASSERT_TRUE(InterstitialAds::current(t.engine));
    // The service's own start (banner) and the controller's start both ran in the first frame.
    AdNetworks::of(t.engine).clearCalls();
    t.engine.scenes().loadNow("Game");
    t.host.step();
    const auto c = calls();
    EXPECT_FALSE(c.empty());
    EXPECT_EQ(c.back(), "interstitial.load");
}

TEST_F(LevelAdverts, PauseAndCompletionShowThenRequest) {
    calls();
    t.manager().okay();
    EXPECT_TRUE(calls().empty());
    t.manager().pause();
    EXPECT_TRUE(showsThenRequests(calls()));
    t.manager().resume();
    EXPECT_TRUE(calls().empty());
    t.manager().levelComplete();
    EXPECT_TRUE(showsThenRequests(calls()));
}

TEST_F(LevelAdverts, GameOverPrefersTheSecondNetwork) {
    calls();
    t.manager().okay();
    AdNetworks::of(t.engine).second().setReady(true);
    t.manager().gameOver();
    // Exact equality also proves that no interstitial call was made.
    EXPECT_EQ(calls(), (std::vector<std::string>{"second.isReady", "second.show"}));

    AdNetworks::of(t.engine).second().setReady(false);
    t.manager().gameOver();
    const auto c = calls();
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.front(), "second.isReady");
    EXPECT_TRUE(showsThenRequests(c));
}

} // namespace
} // namespace hr
