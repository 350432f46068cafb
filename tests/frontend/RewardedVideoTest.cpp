// The menu's rewarded video: 500 coins per earned reward, the reward picture for two seconds,
// the second network as an unpaid fallback, and one handler however often the menu was entered.
#include "MenuScene.h"

#include "state/Keys.h"

namespace hr::test {
namespace {

class RewardedVideoTest : public MenuFixture {
  protected:
    // A reward is earned one second into a video; the test with two rewards builds its timing on
    // this.
    RewardedVideoTest() { ads().setRewardSeconds(1.0f); }
    // Enters the menu and waits one frame for its video to load.
    void enterReady() {
        // A failed ASSERT leaves only this helper, not the test that called it.
        enterMenu();
        host.step();
        ASSERT_TRUE(ads().rewardedVideo().isLoaded());
    }
    int coins() { return store().getInt(keys::kCoins, 0); }
    bool pictureShown() { return obj("ResultImage").activeSelf(); }
    // Watches the video on show to its reward, then closes the card.
    void watchToTheEnd() {
        // The card must be on show before the wait, because the condition dereferences it. Five
        // seconds leave ample room for a reward due after one.
        ASSERT_TRUE(host.press("VideoButton"));
        ASSERT_NE(ads().shown(), nullptr);
        ASSERT_TRUE(host.runUntil([this] { return ads().shown()->rewardEarned; }, 5.0f));
        ads().close();
    }
};

TEST_F(RewardedVideoTest, AnEarnedRewardPaysFiveHundredAndShowsThePictureForTwoSeconds) {
    // Stored before the menu opens, so the label has to follow the payment: 40 + 500 = 540.
    store().setInt(keys::kCoins, 40);
    enterReady();
    ads().setReward({"gems", 3.0}); // what the network reports does not matter
    watchToTheEnd();
    EXPECT_EQ(coins(), 540);
    EXPECT_EQ(menu().coinsText->text, "540");
    EXPECT_TRUE(pictureShown());
    EXPECT_EQ(obj("ResultImage/Message").getComponent<Text>()->text,
              "Great, you have been rewarded with 500 coins");
    // The two waits straddle the limit: still shown at 1.95 s, gone by 2.05 s.
    host.runFor(1.95f);
    EXPECT_TRUE(pictureShown());
    host.runFor(0.1f);
    EXPECT_FALSE(pictureShown());
    EXPECT_FALSE(menu().adShown);
}

TEST_F(RewardedVideoTest, ShowingLoadsTheNextVideoAtOnce) {
    enterReady();
    ads().setRecording(true);
    menu().showRewardedVideo();
    // The load comes straight after the show, without waiting for the reward or the closing.
    EXPECT_EQ(ads().callTexts(),
              (std::vector<std::string>{"rewarded.isLoaded", "rewarded.show", "rewarded.load"}));
    EXPECT_EQ(ads().calls().back().unitId, MenuManager::kDefaultRewardedAdId);
}

TEST_F(RewardedVideoTest, OneVideoPaysOnceHoweverOftenTheMenuWasEntered) {
    // With the entry below the menu opens four times; a handler left behind by each visit would
    // pay 2000 instead of 500.
    for (int visit = 0; visit < 3; ++visit) {
        enterMenu();
        engine.scenes().loadNow("Game");
        host.step();
    }
    enterReady();
    EXPECT_EQ(ads().rewardedVideo().onAdRewarded.subscriberCount(), 1u);
    watchToTheEnd();
    host.step();
    EXPECT_EQ(coins(), 500);
}

TEST_F(RewardedVideoTest, TwoRewardsOneSecondApartPayTwiceAndThePictureGoesAfterTheFirst) {
    enterReady();
    watchToTheEnd();
    const double first = engine.time().time();
    // Without this frame the second press would find no loaded video.
    host.step(); // the next video, loaded right after the first show, is here
    watchToTheEnd();
    const double second = engine.time().time();
    EXPECT_NEAR(second - first, 1.0, 0.05);
    EXPECT_EQ(coins(), 1000);
    // Rewards fall at about 0 s and 1 s. The picture goes at 2 s, not 3 s, so the second reward
    // shows it for only about a second.
    host.runUntil([this] { return !pictureShown(); }, 3.0f);
    EXPECT_NEAR(engine.time().time() - first, 2.0, 0.05)
        << "the first reward's Setoff hides the picture";
}

TEST_F(RewardedVideoTest, WithOnlyTheSecondNetworkReadyItsAdvertShowsAndPaysNothing) {
    // With no rewarded video ever filling, the press has to fall through to the second network.
    ads().setFill(AdFormat::RewardedVideo, FillRule::never());
    ads().second().setReady(true);
    ads().setAutoClose(0.5f);
    enterMenu();
    host.step();
    menu().showRewardedVideo();
    ASSERT_NE(ads().shown(), nullptr);
    EXPECT_EQ(ads().shown()->format, AdFormat::Second);
    // Well past the automatic close at 0.5 s, so a late payment would show up too.
    host.runFor(3.0f);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(pictureShown());
}

TEST_F(RewardedVideoTest, WithNothingReadyThePressChangesNothing) {
    ads().setFill(AdFormat::RewardedVideo, FillRule::never());
    enterMenu();
    host.step();
    ads().setRecording(true);
    menu().showRewardedVideo();
    EXPECT_EQ(ads().shown(), nullptr);
    // Both networks are asked once, the rewarded one first, and nothing is shown.
    EXPECT_EQ(ads().callTexts(), (std::vector<std::string>{"rewarded.isLoaded", "second.isReady"}))
        << "pressing does not load";
    host.runFor(2.0f);
    EXPECT_EQ(coins(), 0);
}

TEST_F(RewardedVideoTest, LeavingTheMenuDropsThePendingSetoff) {
    enterReady();
    watchToTheEnd();
    engine.scenes().loadNow("Game");
    // Runs beyond the two seconds after which the picture would have been hidden; the payment
    // stays and no error may be logged.
    host.runFor(3.0f);
    EXPECT_EQ(coins(), 500);
    for (std::size_t i = 0; i < log().lines().size(); ++i)
        EXPECT_NE(log().levelOf(i), LogLevel::Error) << log().lines()[i];
}

TEST_F(RewardedVideoTest, GiveRewardPaysWithoutThePicture) {
    enterMenu();
    // Called by its name, which must resolve for the test to go on. Payment and label update do
    // not depend on the picture.
    ASSERT_TRUE(menu().call("GiveReward"));
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(menu().coinsText->text, "500");
    EXPECT_FALSE(pictureShown());
}

TEST_F(RewardedVideoTest, TheBalanceStopsAtTheTopOfItsRange) {
    // Only 47 below the largest 32-bit signed value, so adding 500 has to stop at 2147483647
    // rather than wrap to a negative balance.
    store().setInt(keys::kCoins, 2147483600);
    enterMenu();
    menu().giveReward();
    EXPECT_EQ(coins(), 2147483647);
}

} // namespace
} // namespace hr::test
