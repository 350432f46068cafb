// "Next" on the won panel: the menu starts and half a second of game time later opens on its
// level selection, once.
#include "TestGameScene.h"
#include "platform/services/StandardEngine.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

using testscene::GameSceneTest;

class NextLevel : public ::testing::Test {
  protected:
    NextLevel() {
        t.loadGame();
        t.host.step();
        t.manager().okay();
        t.manager().levelComplete();
    }
    GameSceneTest t;
};

TEST_F(NextLevel, MenuRunsNextLevelOnceHalfASecondAfterItStarts) {
    ASSERT_TRUE(t.host.press("Canvas/LevelCompletePanel/NextButton"));
    EXPECT_TRUE(NextLevelRequest::pending(t.engine));
    t.host.step(); // the menu replaces the level at the end of this frame
    ASSERT_EQ(t.engine.scenes().activeName(), "Menu");
    EXPECT_TRUE(t.menu.nextLevelAt.empty());

    t.host.runFor(3.0f);
    EXPECT_EQ(t.menu.starts, 1);
    ASSERT_EQ(t.menu.nextLevelAt.size(), 1u);
    EXPECT_NEAR(t.menu.nextLevelAt[0] - t.menu.startedAt, NextLevelRequest::kDelaySeconds, 1e-5);
    EXPECT_FALSE(NextLevelRequest::pending(t.engine));
    EXPECT_EQ(t.engine.scenes().persistentScene().roots().size(), 0u)
        << "the request leaves nothing behind";

    // A later menu start, without a new request, opens the main menu.
    t.engine.scenes().loadNow("Menu");
    t.host.runFor(2.0f);
    EXPECT_EQ(t.menu.starts, 2);
    EXPECT_EQ(t.menu.nextLevelAt.size(), 1u);
}

TEST_F(NextLevel, PressingTwiceAsksOnce) {
    t.manager().next();
    t.manager().next();
    t.host.runFor(3.0f);
    EXPECT_EQ(t.menu.nextLevelAt.size(), 1u);
}

TEST_F(NextLevel, WaitsForGameTimeAtTheMenu) {
    t.manager().next();
    t.host.step();
    // Something at the menu freezes time before the half second is over.
    t.host.step(5);
    t.engine.time().setTimeScale(0.0f);
    t.host.runFor(5.0f);
    EXPECT_TRUE(t.menu.nextLevelAt.empty());
    t.engine.time().setTimeScale(1.0f);
    t.host.runFor(1.0f);
    EXPECT_EQ(t.menu.nextLevelAt.size(), 1u);
}

TEST(NextLevelWithoutMenu, NoRequestIsLeftWhenTheMenuCannotLoad) {
    StandardEngine engine;
    HeadlessHost host(engine);
    engine.scenes().registerScene(
        "Game", [](Scene& s) { s.createObject("GameManager").addComponent<GameManager>(); });
    engine.scenes().loadNow("Game");
    host.step();
    GameManager::current(engine)->next();
    EXPECT_FALSE(NextLevelRequest::pending(engine));
    EXPECT_TRUE(
        engine.log().contains("Cannot load scene 'Menu': no scene of that name is registered"));
}

TEST(NextLevelRequests, BelongToTheirOwnEngine) {
    StandardEngine first;
    StandardEngine second;
    NextLevelRequest::post(first);
    EXPECT_TRUE(NextLevelRequest::pending(first));
    EXPECT_FALSE(NextLevelRequest::take(second));
    EXPECT_TRUE(NextLevelRequest::take(first));
    EXPECT_FALSE(NextLevelRequest::take(first)) << "used up at once, not at the end of the frame";
}

} // namespace
} // namespace hr
