// The advert networks as a service of the engine: ticked by real time at the start of every
// frame, so that a paused game's adverts still load and a component sees the result in the same
// frame; installed once however often asked; an engine built without them says so.
#include "platform/adnet/AdNetworks.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace hr {
namespace {

struct Watcher final : Component {
    std::shared_ptr<InterstitialAd> ad;
    std::optional<bool> loadedInUpdate;
    void onUpdate() override { loadedInUpdate = ad->isLoaded(); }
};

TEST(AdService, NetworksTickByRealTimeBeforeTheFramesSteps) {
    Engine engine;
    AdNetworks& ads = AdNetworks::install(engine);
    EXPECT_EQ(&AdNetworks::of(engine), &ads);
    EXPECT_EQ(&AdNetworks::install(engine), &ads) << "a second install is the same, ticked once";
    ads.setLoadDelay(0.5f);
    Watcher* watcher = nullptr;
    engine.scenes().registerScene(
        "S", [&watcher](Scene& s) { watcher = &s.createObject("w").addComponent<Watcher>(); });
    ASSERT_TRUE(engine.scenes().loadNow("S"));
    watcher->ad = ads.createInterstitial("unit");
    watcher->ad->loadAd(AdRequest{});
    engine.time().setTimeScale(0.0f); // a paused game
    engine.frame(0.25f);
    EXPECT_EQ(watcher->loadedInUpdate, false);
    engine.frame(0.25f);
    EXPECT_EQ(watcher->loadedInUpdate, true) << "loaded at the start of the frame that ends it";
}

TEST(AdService, AnEngineWithoutNetworksSaysSoWhenAskedForThem) {
    Engine bare;
    EXPECT_THROW(AdNetworks::of(bare), std::logic_error);
}

} // namespace
} // namespace hr
