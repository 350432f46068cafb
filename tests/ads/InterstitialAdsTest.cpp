// The advert service: one live copy across scene loads, the banner sizes, the fallback to the
// second network and the fixed lines its handlers write; InterstitialOnStart and the
// cross-promotion link.
#include "ads/InterstitialAds.h"
#include "ads/CrossPromotion.h"
#include "ads/InterstitialOnStart.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/services/StandardEngine.h"

#include <gtest/gtest.h>

#include <functional>

namespace hr {
namespace {

using BannerAdType = InterstitialAds::BannerAdType;

// Drives the advert service through real scene loads and host steps, then checks what it left
// behind: the recorded network calls, the log lines and the views. The fixture makes adverts load
// without delay and records the calls; scenes registered here create the service, and a host step
// lets it start and delivers pending events. Requests only begin a load, so a test that needs the
// result has to step the host first. `ServiceTest` builds on this with a service that is already
// running.
class InterstitialAdsTest : public ::testing::Test {
  protected:
    // A delay of zero still does not finish a load inside the request itself; the loaded or failed
    // event arrives with a later host step. Recording is switched on before any scene loads, so
    // the very first banner call is in the list.
    InterstitialAdsTest() : host(engine) {
        AdNetworks::of(engine).setLoadDelay(0.0f);
        AdNetworks::of(engine).setAutoClose(std::nullopt);
        AdNetworks::of(engine).setRecording(true);
    }
    // A scene holding the service object; `setUp` fills its fields.
    void registerAdsScene(const std::string& name,
                          std::function<void(InterstitialAds&)> setUp = {}) {
        // The builder runs on every load of the scene, so loading "Menu" twice creates two
        // components. `setUp` is captured by value because it must outlive this call, and it runs
        // while the scene is built, before the component starts and reads its fields.
        engine.scenes().registerScene(name, [setUp](Scene& s) {
            auto& ads = s.createObject("Ads").addComponent<InterstitialAds>();
            if (setUp) setUp(ads);
        });
    }
    // Needs a scene with the service to have been loaded; tests that cannot count on that ask
    // `InterstitialAds::current` and check the pointer.
    InterstitialAds& service() { return *InterstitialAds::current(engine); }
    Log& log() { return engine.log(); }

    // Declared before `host`, which is constructed from it; members are destroyed in reverse
    // order, so the engine also outlives the host.
    StandardEngine engine;
    HeadlessHost host;
};

TEST_F(InterstitialAdsTest, ASecondCopyNeverBecomesTheServiceAndNeverStarts) {
    registerAdsScene("Menu");
    registerAdsScene("Game");
    engine.scenes().loadNow("Menu");
    InterstitialAds* first = InterstitialAds::current(engine);
    ASSERT_NE(first, nullptr);
    host.step();
    // Each of these loads builds a further copy of the component while the first one lives on in
    // the persistent scene. The steps afterwards give a surplus copy the chance to start, which
    // would show up as a second banner request.
    engine.scenes().loadNow("Game");
    engine.scenes().loadNow("Menu");
    host.step(2);
    EXPECT_EQ(InterstitialAds::current(engine), first);
    int live = 0;
    // Comparing the pointer is not enough, since a surplus copy could survive without being the
    // current service; so the live components are counted as well.
    engine.scenes().persistentScene().forEachObject([&live](SceneObject& o) {
        if (o.getComponent<InterstitialAds>()) ++live;
    });
    EXPECT_EQ(live, 1);
    EXPECT_EQ(AdNetworks::of(engine).callTexts(),
              (std::vector<std::string>{"banner.create", "banner.load"}))
        << "the banner is requested once per run";
}

TEST_F(InterstitialAdsTest, BannerTypesSelectSizeAndLoggedText) {
    struct Case {
        int type;
        AdSize size;
        const char* text;
    };
    // The types are plain integers so that values outside the enum can be tried too: 7 and -1 both
    // fall back to the smart banner in size and in text.
    const Case cases[] = {{0, AdSize::smartBanner(), "Smart Banner"},
                          {1, AdSize::custom(320, 50), "Universal Banner"},
                          {2, AdSize::custom(300, 250), "Medium Rectangle"},
                          {3, AdSize::custom(468, 60), "IAB Banner"},
                          {4, AdSize::custom(728, 90), "LeaderBoard"},
                          {7, AdSize::smartBanner(), "Smart Banner"},
                          {-1, AdSize::smartBanner(), "Smart Banner"}};
    for (const Case& c : cases) {
        EXPECT_EQ(InterstitialAds::bannerSize(static_cast<BannerAdType>(c.type)), c.size) << c.type;
        EXPECT_EQ(InterstitialAds::bannerSizeText(static_cast<BannerAdType>(c.type)), c.text);
    }
    // The fields are filled while the scene is built, because the banner is requested at start
    // with whatever they hold then. Type 3 is used since its 468 by 60 differs from the default
    // smart banner, so a field that was ignored would be noticed.
    registerAdsScene("Menu", [](InterstitialAds& ads) {
        ads.bannerAdType = static_cast<BannerAdType>(3);
        ads.bannerAdLayoutType = AdPosition::BottomLeft;
        ads.bannerAdId = "banner-x";
    });
    engine.scenes().loadNow("Menu");
    host.step(2);
    ASSERT_NE(service().bannerView, nullptr);
    EXPECT_EQ(service().bannerView->size(), AdSize::custom(468, 60));
    EXPECT_EQ(service().bannerView->position(), AdPosition::BottomLeft);
    EXPECT_EQ(service().bannerView->unitId(), "banner-x");
    EXPECT_TRUE(log().contains("IAB Banner"));
    EXPECT_TRUE(log().contains("HandleAdLoaded event received"));
    EXPECT_EQ(AdNetworks::of(engine).placedViews().size(), 1u);
}

TEST_F(InterstitialAdsTest, IdentifiersHaveBuiltInDefaults) {
    // Built without a scene or an engine: the defaults belong to the component itself and do not
    // depend on its having started.
    InterstitialAds ads;
    EXPECT_EQ(ads.bannerAdId, InterstitialAds::kDefaultBannerAdId);
    EXPECT_EQ(ads.interstitialAdId, InterstitialAds::kDefaultInterstitialAdId);
    EXPECT_TRUE(ads.nativeExpressAdViewId.empty());
    EXPECT_EQ(ads.bannerAdType, BannerAdType::SmartBanner);
    EXPECT_EQ(ads.bannerAdLayoutType, AdPosition::Top);
    EXPECT_EQ(ads.nativeAdLayoutType, AdPosition::Top);
    EXPECT_EQ(ads.nativeAdWidth, 0);
    EXPECT_EQ(ads.nativeAdHeight, 0);
}

// Starts each test with the service running and its banner already requested. Calls and log are
// cleared last, so tests can compare complete lists and see only what they caused themselves.
class ServiceTest : public InterstitialAdsTest {
  protected:
    ServiceTest() {
        registerAdsScene("Menu");
        engine.scenes().loadNow("Menu");
        host.step(); // the banner
        AdNetworks::of(engine).clearCalls();
        log().clear();
    }
};

TEST_F(ServiceTest, ShowBeforeAnyRequestFallsBackAndSaysSo) {
    service().showInterstitial();
    // No "interstitial.isLoaded" appears because there is no interstitial to ask yet; the service
    // goes straight to the second network.
    EXPECT_EQ(AdNetworks::of(engine).callTexts(), std::vector<std::string>{"second.isReady"});
    EXPECT_EQ(log().lines(), std::vector<std::string>{"Interstitial is not ready yet"});
    EXPECT_EQ(AdNetworks::of(engine).shown(), nullptr);
}

TEST_F(ServiceTest, NotLoadedWithTheSecondNetworkReadyShowsItsAdvertAndStillSaysSo) {
    AdNetworks::of(engine).second().setReady(true);
    service().requestInterstitial(); // still loading: not shown
    service().showInterstitial();
    // The order matters: the service's own interstitial is asked first and the second network only
    // after it says no. The message is logged even though an advert from the second network is
    // shown.
    EXPECT_EQ(AdNetworks::of(engine).callTexts(),
              (std::vector<std::string>{"interstitial.create", "interstitial.load",
                                        "interstitial.isLoaded", "second.isReady", "second.show"}));
    EXPECT_EQ(AdNetworks::of(engine).second().shows(), 1);
    EXPECT_TRUE(log().contains("Interstitial is not ready yet"));
}

TEST_F(ServiceTest, ALoadedInterstitialIsShownAndEveryEventLogsItsLine) {
    service().requestInterstitial();
    host.step();
    EXPECT_TRUE(log().contains("HandleInterstitialLoaded event received"));
    // The second network is made ready on purpose, so that its absence from the calls below shows
    // the loaded interstitial takes precedence, and not merely that there was nothing to fall back
    // on.
    AdNetworks::of(engine).second().setReady(true);
    AdNetworks::of(engine).clearCalls();
    service().showInterstitial();
    EXPECT_EQ(AdNetworks::of(engine).callTexts(),
              (std::vector<std::string>{"interstitial.isLoaded", "interstitial.show"}));
    EXPECT_FALSE(log().contains("Interstitial is not ready yet"));
    // Events reach the handlers on a host step and not inside the call that causes them, hence a
    // step after the show and after each click.
    host.step();
    EXPECT_TRUE(log().contains("HandleInterstitialOpened event received"));
    // One click on the open interstitial accounts for both lines below: the player leaves the
    // application and the advert closes.
    AdNetworks::of(engine).click();
    host.step();
    EXPECT_TRUE(log().contains("HandleInterstitialLeftApplication event received"));
    EXPECT_TRUE(log().contains("HandleInterstitialClosed event received"));
    AdNetworks::of(engine).clickBanner();
    host.step();
    for (const char* line :
         {"HandleAdOpened event received", "HandleAdLeftApplication event received",
          "HandleAdClosed event received"})
        EXPECT_TRUE(log().contains(line)) << line;
}

TEST_F(ServiceTest, EveryRequestReplacesTheInterstitialAndFailuresCarryTheMessage) {
    AdNetworks::of(engine).setFill(AdFormat::Interstitial, FillRule::never());
    service().requestInterstitial();
    // Keeping a reference to the old interstitial holds it alive during the second request.
    // Otherwise the new one might be given the same address and the comparison below would prove
    // nothing.
    auto first = service().interstitial;
    service().requestInterstitial();
    EXPECT_NE(service().interstitial, first);
    // Must come before the step: this gives up the last reference, and the old load goes with it.
    // Two requests then log one failure and not two.
    first.reset();
    host.step();
    EXPECT_EQ(log().count("HandleInterstitialFailedToLoad event received with message: No fill"),
              1u)
        << "the dropped interstitial's load ends with it";
}

TEST_F(ServiceTest, NativeViewUsesItsFieldsAndLogsItsEvents) {
    service().nativeExpressAdViewId = "native-1";
    service().nativeAdWidth = 320;
    service().nativeAdHeight = 132;
    service().nativeAdLayoutType = AdPosition::Center;
    // Called by its name here, as scene data would call it, and directly further down; both ways
    // must lead to the same request.
    ASSERT_TRUE(service().call("RequestNativeExpressAdView"));
    ASSERT_NE(service().nativeExpressAdView, nullptr);
    EXPECT_EQ(service().nativeExpressAdView->size(), AdSize::custom(320, 132));
    EXPECT_EQ(service().nativeExpressAdView->position(), AdPosition::Center);
    host.step();
    EXPECT_TRUE(log().contains("HandleNativeExpressAdAdLoaded event received"));

    service().nativeExpressAdViewId = "native-2";
    // Without a network the failure carries "Network Error", where a network that has no advert to
    // offer gives "No fill".
    AdNetworks::of(engine).setNoNetwork(true);
    service().requestNativeExpressAdView();
    host.step();
    EXPECT_TRUE(log().contains(
        "HandleNativeExpressAdFailedToReceiveAd event received with message: Network Error"));
}

TEST_F(ServiceTest, BannerFailureLogsTheMessage) {
    // Set after the fixture has requested its own banner, so only the new request below fails.
    AdNetworks::of(engine).setFill(AdFormat::Banner, FillRule::never());
    service().requestBanner();
    host.step();
    EXPECT_TRUE(log().contains("HandleFailedToReceiveAd event received with message: No fill"));
}

TEST_F(ServiceTest, AdScriptRequestsAnInterstitialWhenItStarts) {
    // The component asks for the advert when it starts, which happens on the next step and not
    // when it is added.
    engine.scenes().active()->createObject("Script").addComponent<InterstitialOnStart>();
    host.step();
    EXPECT_EQ(AdNetworks::of(engine).callTexts(),
              (std::vector<std::string>{"interstitial.create", "interstitial.load"}));
}

TEST(AdScriptAloneTest, WithoutAServiceNothingHappens) {
    StandardEngine engine;
    HeadlessHost host(engine);
    // Switched on before the scene loads; an empty list then means that no call was made, not that
    // none was recorded.
    AdNetworks::of(engine).setRecording(true);
    engine.scenes().registerScene(
        "Game", [](Scene& s) { s.createObject("S").addComponent<InterstitialOnStart>(); });
    engine.scenes().loadNow("Game");
    host.step();
    EXPECT_TRUE(AdNetworks::of(engine).calls().empty());
}

// Needs no host, because the link is opened inside the call and not on a later step.
TEST(CrossPromotionTest, OpensTheConfiguredLinkAndSaysSoWhenThereIsNone) {
    StandardEngine engine;
    engine.scenes().registerScene(
        "Menu", [](Scene& s) { s.createObject("Promo").addComponent<CrossPromotion>(); });
    engine.scenes().loadNow("Menu");
    auto* promo = engine.scenes().find("Promo")->getComponent<CrossPromotion>();
    ASSERT_TRUE(promo->call("callAd"));
    EXPECT_TRUE(engine.app().openedLinks().empty());
    EXPECT_TRUE(engine.log().contains("No cross-promotion link is configured; nothing to open"));
    AdSettings settings;
    settings.crossPromotionLink = "market://details?id=com.haulroad.citybus";
    // The settings change after the component was created and already called once, so the second
    // call passes only if the link is looked up at the time of the call.
    AdNetworks::of(engine).setSettings(settings);
    promo->callAd();
    // Comparing the whole list also confirms that the first call, made without a link, opened
    // nothing.
    EXPECT_EQ(engine.app().openedLinks(),
              std::vector<std::string>{"market://details?id=com.haulroad.citybus"});
}

} // namespace
} // namespace hr
