// The simulated networks: load delays, fill rules, "no network", the card on screen, the
// rewarded video's reward and the second network.
#include "platform/adnet/AdNetworks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace hr {
namespace {

// Steps a simulated advert SDK by hand and checks what its objects report. Load and show events
// reach subscribers only in a later ads.update, so most tests act, update and then compare. The
// fixture sets no load delay, so one update of zero seconds ends a load, and turns auto-close off,
// so a card stays until a test closes, clicks or replaces it. watch turns events into words whose
// order can be compared. The handles it returns must be kept for as long as events should arrive.
class AdNetworksTest : public ::testing::Test {
  protected:
    AdNetworksTest() : ads(log) {
        ads.setLoadDelay(0.0f);
        ads.setAutoClose(std::nullopt);
    }

    // Records every event of an SDK object as a short word.
    std::vector<AdSubscription> watch(AdUnit& unit, std::vector<std::string>& out) {
        // The handlers hold out by reference, so the caller's vector must outlive these handles.
        // The tests declare events before subs, which destroys the handles first.
        std::vector<AdSubscription> subs;
        subs.push_back(unit.onAdLoaded.subscribe([&out] { out.push_back("loaded"); }));
        subs.push_back(unit.onAdFailedToLoad.subscribe(
            [&out](const AdFailedToLoadArgs& a) { out.push_back("failed:" + a.message); }));
        subs.push_back(unit.onAdOpening.subscribe([&out] { out.push_back("opening"); }));
        subs.push_back(unit.onAdClosed.subscribe([&out] { out.push_back("closed"); }));
        subs.push_back(unit.onAdLeavingApplication.subscribe([&out] { out.push_back("left"); }));
        return subs;
    }

    // Declared before ads, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the log outlives the networks.
    Log log;
    AdNetworks ads;
};

TEST_F(AdNetworksTest, LoadEndsAfterTheDelayAndEventsComeOnlyFromUpdate) {
    ads.setLoadDelay(0.5f);
    auto ad = ads.createInterstitial("unit-a");
    std::vector<std::string> events;
    auto subs = watch(*ad, events);
    ad->loadAd(AdRequest{});
    EXPECT_EQ(ad->loadState(), AdLoadState::Loading);
    for (int i = 0; i < 29; ++i)
        ads.update(1.0f / 60.0f);
    EXPECT_FALSE(ad->isLoaded()) << "0.483 s is not yet 0.5 s";
    EXPECT_TRUE(events.empty());
    // The thirtieth frame brings the total to 30/60 = 0.5 s, and reaching the delay is enough to
    // end the load.
    ads.update(1.0f / 60.0f);
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});

    // Showing raises "opening" only at the next update, on the thread that runs updates.
    EXPECT_TRUE(ad->show());
    EXPECT_FALSE(ad->isLoaded()) << "an advert is shown once";
    ASSERT_NE(ads.shown(), nullptr);
    EXPECT_EQ(ads.shown()->format, AdFormat::Interstitial);
    EXPECT_EQ(ads.shown()->unitId, "unit-a");
    EXPECT_EQ(events.size(), 1u);
    ads.update(0.1f);
    EXPECT_EQ(events.back(), "opening");
    // close takes the card off the screen at once and returns whether there was one, while the
    // "closed" event is collected from the following update.
    EXPECT_TRUE(ads.close());
    EXPECT_EQ(ads.shown(), nullptr);
    EXPECT_FALSE(ads.close()) << "nothing left to close";
    ads.update(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    // The first show used up the only load, so a second show without a new loadAd is refused.
    EXPECT_FALSE(ad->show());
}

TEST_F(AdNetworksTest, ZeroDelayEndsAtTheNextUpdateNotInsideTheLoad) {
    auto ad = ads.createInterstitial("unit");
    ad->loadAd(AdRequest{});
    // Because the result never arrives inside loadAd, a caller may subscribe right after the call
    // and still miss nothing.
    EXPECT_FALSE(ad->isLoaded());
    ads.update(0.0f);
    EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdNetworksTest, ScriptedOutcomesComeInOrderThenTheRateApplies) {
    // The script belongs to the format, not to one object: five separate interstitials draw from
    // it in turn. Loads 1 to 3 take false, true, false. Loads 4 and 5 find it used up and fall to
    // the rate 0.0, which fails them.
    ads.setFill(AdFormat::Interstitial, FillRule::scripted({false, true, false}, 0.0));
    std::vector<std::string> outcomes;
    for (int i = 0; i < 5; ++i) {
        auto ad = ads.createInterstitial("unit");
        std::vector<std::string> events;
        auto subs = watch(*ad, events);
        ad->loadAd(AdRequest{});
        ads.update(0.0f);
        // A load ends in exactly one event, either loaded or failed. The check also guards the
        // index below.
        ASSERT_EQ(events.size(), 1u);
        outcomes.push_back(events[0]);
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed:No fill", "loaded", "failed:No fill",
                                                  "failed:No fill", "failed:No fill"}));
    // Other formats keep their own rule.
    auto banner = ads.createBannerView("b", AdSize::smartBanner(), AdPosition::Top);
    banner->loadAd(AdRequest{});
    ads.update(0.0f);
    EXPECT_TRUE(banner->isLoaded());
}

TEST_F(AdNetworksTest, AFillRateGivesTheSameOutcomesForTheSameSeed) {
    // Each run builds its own AdNetworks, so no random state carries over and the seed is the only
    // difference between two runs.
    auto run = [](std::uint32_t seed) {
        Log l;
        AdNetworks n(l);
        n.setLoadDelay(0.0f);
        n.setSeed(seed);
        n.setFill(AdFormat::Interstitial, FillRule::rate(0.5));
        std::string out;
        for (int i = 0; i < 64; ++i) {
            auto ad = n.createInterstitial("u");
            ad->loadAd(AdRequest{});
            n.update(0.0f);
            out += ad->isLoaded() ? '1' : '0';
        }
        return out;
    };
    const std::string a = run(7);
    EXPECT_EQ(a, run(7));
    EXPECT_NE(a, run(8));
    const auto filled = std::count(a.begin(), a.end(), '1');
    // At rate 0.5 about 32 of 64 loads fill, with a standard deviation of 4. The limits 16 and 48
    // lie four deviations away, so an ordinary seed passes while a rate that is ignored or badly
    // skewed does not.
    EXPECT_GT(filled, 16);
    EXPECT_LT(filled, 48);
}

TEST_F(AdNetworksTest, NoNetworkFailsLoadsAndHidesTheSecondNetwork) {
    // Readiness is set before the network goes away, so the end of the test can show that "no
    // network" only hides the flag: it reads true again without another setReady.
    ads.second().setReady(true);
    ads.setNoNetwork(true);
    auto ad = ads.createInterstitial("unit");
    std::vector<std::string> events;
    auto subs = watch(*ad, events);
    ad->loadAd(AdRequest{});
    ads.update(0.0f);
    // The message differs from "No fill", so a handler can tell the two failures apart.
    EXPECT_EQ(events, std::vector<std::string>{"failed:Network Error"});
    EXPECT_FALSE(ads.second().isReady());
    ads.second().show();
    // A show that cannot happen is neither counted nor given a card.
    EXPECT_EQ(ads.second().shows(), 0);
    EXPECT_EQ(ads.shown(), nullptr);
    ads.setNoNetwork(false);
    EXPECT_TRUE(ads.second().isReady());
}

TEST_F(AdNetworksTest, AnEmptyUnitIdentifierFailsWithAMessage) {
    // Creation accepts the empty identifier. The error comes as a failed event from the update
    // after the load, the same path as other load failures.
    auto view = ads.createNativeExpressAdView("", AdSize::custom(0, 0), AdPosition::Top);
    std::vector<std::string> events;
    auto subs = watch(*view, events);
    view->loadAd(AdRequest{});
    ads.update(0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"failed:Invalid ad unit identifier"});
}

TEST_F(AdNetworksTest, ADroppedObjectsLoadNeverEndsAndItsHandlersNeverRun) {
    int loaded = 0;
    // Lives outside the block so that the handle outlasts the advert it is subscribed to.
    AdSubscription sub;
    {
        auto ad = ads.createInterstitial("unit");
        sub = ad->onAdLoaded.subscribe([&loaded] { ++loaded; });
        ad->loadAd(AdRequest{});
    }
    ads.update(0.0f);
    EXPECT_EQ(loaded, 0);
    // The handle notices that its event is gone and reports itself inactive, so keeping it longer
    // than the advert is allowed.
    EXPECT_FALSE(sub.active());
}

TEST_F(AdNetworksTest, ASubscriptionEndsWithItsHandle) {
    auto ad = ads.createInterstitial("unit");
    int a = 0, b = 0;
    auto subA = ad->onAdLoaded.subscribe([&a] { ++a; });
    {
        // subB ends with this block and takes its handler with it, which brings the count from 2
        // back to 1 before the load starts.
        auto subB = ad->onAdLoaded.subscribe([&b] { ++b; });
        EXPECT_EQ(ad->onAdLoaded.subscriberCount(), 2u);
    }
    EXPECT_EQ(ad->onAdLoaded.subscriberCount(), 1u);
    ad->loadAd(AdRequest{});
    ads.update(0.0f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(AdNetworksTest, ShownAdvertOutlivesTheCallersHandleUntilItCloses) {
    auto ad = ads.createInterstitial("unit");
    std::vector<std::string> events;
    auto subs = watch(*ad, events);
    ad->loadAd(AdRequest{});
    ads.update(0.0f);
    ad->show();
    ad.reset(); // the game replaced its interstitial right after showing it
    // The caller holds no handle any more, so the networks must keep the shown object alive
    // themselves. Otherwise "opening" and "closed" would be lost, since the handlers of a dropped
    // object do not run.
    ads.update(0.0f);
    ads.close();
    ads.update(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdNetworksTest, HeadlessCardsCloseByThemselves) {
    ads.setAutoClose(1.0f);
    ads.second().setReady(true);
    ads.second().show();
    ASSERT_NE(ads.shown(), nullptr);
    EXPECT_EQ(ads.shown()->format, AdFormat::Second);
    // Nine steps of 0.1 s make 0.9 s, short of the 1 s limit. The tenth step below reaches it and
    // removes the card.
    for (int i = 0; i < 9; ++i)
        ads.update(0.1f);
    EXPECT_NE(ads.shown(), nullptr);
    ads.update(0.1f);
    EXPECT_EQ(ads.shown(), nullptr);
    EXPECT_EQ(ads.second().shows(), 1);
    EXPECT_TRUE(ads.second().isReady()) << "the placement refills at once";
}

TEST_F(AdNetworksTest, ANewerCardTakesTheScreenAndTheOlderOneCloses) {
    auto ad = ads.createInterstitial("unit");
    std::vector<std::string> events;
    auto subs = watch(*ad, events);
    ad->loadAd(AdRequest{});
    ads.update(0.0f);
    ad->show();
    ads.second().setReady(true);
    ads.second().show();
    ASSERT_NE(ads.shown(), nullptr);
    EXPECT_EQ(ads.shown()->format, AdFormat::Second);
    // No update ran between the two shows, so "opening" and "closed" of the older card are both
    // waiting. This one update delivers them in the order they happened.
    ads.update(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdNetworksTest, ClickingTheCardLeavesTheApplicationAndClosesIt) {
    auto ad = ads.createInterstitial("unit");
    std::vector<std::string> events;
    auto subs = watch(*ad, events);
    ad->loadAd(AdRequest{});
    ads.update(0.0f);
    ad->show();
    ads.update(0.0f);
    EXPECT_TRUE(ads.click());
    // The card is gone as soon as click returns. The two events wait for the next update, with
    // "left" ahead of "closed".
    EXPECT_EQ(ads.shown(), nullptr);
    ads.update(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "left", "closed"}));
}

TEST_F(AdNetworksTest, PlacedViewsAreTheLoadedBannersAndNativeViewsStillAlive) {
    auto banner = ads.createBannerView("b", AdSize::custom(468, 60), AdPosition::Bottom);
    auto native = ads.createNativeExpressAdView("n", AdSize::custom(320, 80), AdPosition::Center);
    EXPECT_TRUE(ads.placedViews().empty()) << "nothing loaded yet";
    banner->loadAd(AdRequest{});
    native->loadAd(AdRequest{});
    ads.update(0.0f);
    auto views = ads.placedViews();
    // Guards the index reads below, which also rely on the banner coming first, as it was created
    // and loaded first.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].format, AdFormat::Banner);
    EXPECT_EQ(views[0].size, AdSize::custom(468, 60));
    EXPECT_EQ(views[0].position, AdPosition::Bottom);
    std::vector<std::string> events;
    // Subscribed after the load has ended, so the list below has no "loaded" in it.
    auto subs = watch(*banner, events);
    // A banner click gives "opening", "left" and "closed", yet the banner stays placed: it is the
    // one view still counted at the end.
    EXPECT_TRUE(ads.clickBanner());
    ads.update(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "left", "closed"}));
    // Dropping the handle is enough to take the view off the screen, with no close call.
    native.reset();
    EXPECT_EQ(ads.placedViews().size(), 1u);
}

// --- the rewarded video -----------------------------------------------------------------

class RewardedVideoTest : public AdNetworksTest {
  protected:
    // The base constructor has already run, so ads exists with a zero load delay and auto-close
    // off. The reward time of 1 s lets the tests split the countdown into simple halves.
    RewardedVideoTest() {
        ads.setRewardSeconds(1.0f);
        rewardSub = ads.rewardedVideo().onAdRewarded.subscribe(
            [this](const Reward& r) { rewards.push_back(r.amount); });
    }
    // The update ends the load at once, but the outcome depends on the fill rule, so a test that
    // needs a loaded video checks isLoaded itself.
    void loadVideo() {
        ads.rewardedVideo().loadAd(AdRequest{}, "video");
        ads.update(0.0f);
    }
    // Declared before rewardSub, so the subscription is destroyed first and its handler cannot
    // write into a destroyed vector.
    std::vector<double> rewards;
    AdSubscription rewardSub;
};

TEST_F(RewardedVideoTest, IsOneSharedObject) {
    // Being one object, it keeps the fixture's single reward subscription working across every
    // later load and show.
    EXPECT_EQ(&ads.rewardedVideo(), &ads.rewardedVideo());
}

TEST_F(RewardedVideoTest, PaysOnceAfterTheCountdownOnUpdate) {
    ads.setReward({"coins", 25.0});
    loadVideo();
    ASSERT_TRUE(ads.rewardedVideo().isLoaded());
    ASSERT_TRUE(ads.rewardedVideo().show());
    EXPECT_TRUE(ads.shown()->rewarded);
    EXPECT_FLOAT_EQ(ads.shown()->rewardRemaining(), 1.0f);
    ads.update(0.5f);
    EXPECT_TRUE(rewards.empty());
    EXPECT_FLOAT_EQ(ads.shown()->rewardRemaining(), 0.5f);
    // The second half second brings the countdown from 0.5 to 0, and the reward is paid within
    // that same update.
    ads.update(0.5f);
    EXPECT_EQ(rewards, std::vector<double>{25.0});
    // The card remains after paying, since auto-close is off. That gives the long update below a
    // chance to pay twice if the earned flag were not kept.
    EXPECT_TRUE(ads.shown()->rewardEarned);
    ads.update(5.0f);
    EXPECT_EQ(rewards.size(), 1u) << "one reward per shown video";
    ads.close();
}

TEST_F(RewardedVideoTest, ALoadStartedRightAfterTheShowKeepsThatShowsReward) {
    loadVideo();
    ads.rewardedVideo().show();
    // The same object loads its next video while the first is still on screen. The countdown and
    // its reward must therefore belong to the shown card, or this load would reset them.
    ads.rewardedVideo().loadAd(AdRequest{}, "video");
    ads.update(0.0f);
    EXPECT_TRUE(ads.rewardedVideo().isLoaded()) << "the next video is already here";
    ads.update(1.0f);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(RewardedVideoTest, ClosedBeforeTheCountdownPaysNothing) {
    loadVideo();
    ads.rewardedVideo().show();
    ads.update(0.5f);
    ads.close();
    // Five seconds are far more than the half second that was left, so a countdown that survived
    // the close would pay here.
    ads.update(5.0f);
    EXPECT_TRUE(rewards.empty());
}

TEST_F(RewardedVideoTest, HeadlessAutoCloseWaitsForTheReward) {
    ads.setAutoClose(0.2f);
    loadVideo();
    ads.rewardedVideo().show();
    // 0.5 s is past the auto-close limit of 0.2 s but short of the 1 s reward time, so the card
    // has to stay.
    ads.update(0.5f);
    EXPECT_NE(ads.shown(), nullptr) << "a rewarded video runs to its end";
    ads.update(0.5f);
    EXPECT_EQ(rewards.size(), 1u);
    // The update that completes the reward also closes the card, because the auto-close time has
    // long passed.
    EXPECT_EQ(ads.shown(), nullptr);
}

TEST_F(RewardedVideoTest, AHeldVideoStaysHeldThroughAnotherLoad) {
    // The second load finds a video already held and takes no entry from the script. If it took
    // the false, the last load would be decided by the rate that follows the script instead.
    ads.setFill(AdFormat::RewardedVideo, FillRule::scripted({true, false}));
    loadVideo();
    loadVideo(); // a second menu start loads again
    EXPECT_TRUE(ads.rewardedVideo().isLoaded());
    ads.rewardedVideo().show();
    loadVideo(); // the script's "false" comes now
    EXPECT_FALSE(ads.rewardedVideo().isLoaded());
}

// --- the second network and the call record ------------------------------------------

TEST_F(AdNetworksTest, SecondNetworkShowsOnlyWhenReady) {
    ads.second().show();
    // A show before readiness is ignored, not queued: setting ready later opens no card until show
    // is called again.
    EXPECT_EQ(ads.second().shows(), 0);
    EXPECT_EQ(ads.shown(), nullptr);
    ads.second().setReady(true);
    ads.second().show();
    EXPECT_EQ(ads.second().shows(), 1);
    ASSERT_NE(ads.shown(), nullptr);
    EXPECT_EQ(ads.shown()->unitId, "default");
}

TEST_F(AdNetworksTest, RecordingListsTheCallsInOrder) {
    // Created and loaded before recording starts, so neither call appears in the list below.
    auto ad = ads.createInterstitial("unit");
    ad->loadAd(AdRequest{});
    EXPECT_TRUE(ads.calls().empty()) << "recording is off by default";
    ads.setRecording(true);
    auto again = ads.createInterstitial("unit-2");
    again->loadAd(AdRequest{});
    (void)again->isLoaded();
    (void)ads.second().isReady();
    ads.rewardedVideo().loadAd(AdRequest{}, "video");
    // Queries such as isLoaded and isReady are recorded along with the calls that change
    // something, so an added query in the caller changes this list.
    EXPECT_EQ(ads.callTexts(), (std::vector<std::string>{"interstitial.create", "interstitial.load",
                                                         "interstitial.isLoaded", "second.isReady",
                                                         "rewarded.load"}));
    EXPECT_EQ(ads.calls()[0].unitId, "unit-2");
    // Entry 4 is the rewarded load. That object is shared, so its unit identifier comes from the
    // loadAd call and not from a create call.
    EXPECT_EQ(ads.calls()[4].unitId, "video");
    ads.clearCalls();
    EXPECT_TRUE(ads.calls().empty());
}

} // namespace
} // namespace hr
