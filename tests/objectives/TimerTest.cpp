// The level's countdown: loaded from the level's budget, standing still while time is frozen,
// and ending the level once when the time is over.
#include "levels/TestGameScene.h"

#include "objectives/Timer.h"
#include "platform/services/StandardEngine.h"
#include "state/Keys.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace hr {
namespace {

using testscene::GameSceneTest;

struct BudgetCase {
    const char* name;
    glm::vec2 budget;       // minutes, seconds
    std::string firstLabel; // after the first frame, behind the briefing (time scale 0)
    bool overInBriefing;
    // Labels at points of play (seconds since okay), then the play until the level is lost.
    std::vector<std::pair<float, std::string>> labels;
    float lostAfter;
};

void PrintTo(const BudgetCase& c, std::ostream* out) {
    *out << c.name;
}

class CountdownBudget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(CountdownBudget, RunsFromTheBudgetToTheLostPanel) {
    const BudgetCase& c = GetParam();
    testscene::GameSceneOptions options;
    options.budget = [&c](int, int) { return c.budget; };
    GameSceneTest t(options);
    t.store().setInt(keys::kMode1, 1);
    t.store().setInt(keys::kLevel, 1);
    t.loadGame();
    Text& label = *t.game.timerLabel;
    SceneObject& lost = *t.game.gameOverPanel;

    t.host.step();
    EXPECT_EQ(label.text, c.firstLabel);
    if (c.overInBriefing) {
        EXPECT_TRUE(t.game.timer->timeOver);
        EXPECT_FALSE(lost.activeSelf()) << "the level ends on the frame after 00:00";
        t.host.step();
        EXPECT_TRUE(lost.activeSelf());
        return;
    }
    t.host.runFor(5.0f);
    EXPECT_EQ(label.text, c.firstLabel) << "frozen behind the briefing";

    t.manager().okay();
    const double start = t.engine.time().time();
    for (const auto& [at, expected] : c.labels) {
        t.host.runFor(at - static_cast<float>(t.engine.time().time() - start));
        EXPECT_EQ(label.text, expected) << "at " << at << " s of play";
    }
    ASSERT_TRUE(t.host.runUntil([&] { return lost.activeSelf(); }, 200.0f));
    EXPECT_NEAR(t.engine.time().time() - start, c.lostAfter, 0.05);
    EXPECT_EQ(label.text, "00:00");
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const BudgetCase kBudgetCases[] = {
    // 0 - 0 is not above 0: the first frame wraps even at time scale 0.
    {"ZeroZero", {0.0f, 0.0f}, "00:00", true, {}, 0.0f},
    {"TwoMinutes", {2.0f, 0.0f}, "01:59", false, {{30.0f, "01:29"}, {60.0f, "00:58"}}, 118.0f},
    {"OneThirty", {1.0f, 30.0f}, "01:30", false, {{10.0f, "01:20"}, {30.2f, "00:59"}}, 89.0f},
    // Seconds above 59 show as they are until the first wrap.
    {"OneNinety", {1.0f, 90.0f}, "01:90", false, {{80.0f, "01:10"}, {91.0f, "00:58"}}, 149.0f},
    {"SecondsNotANumberWrapAtOnce", {1.0f, kNaN}, "00:59", false, {{20.0f, "00:39"}}, 59.0f},
};

INSTANTIATE_TEST_SUITE_P(Cases, CountdownBudget, ::testing::ValuesIn(kBudgetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Countdown, EndsTheLevelOnceAndKeepsShowingZero) {
    GameSceneTest t;
    t.loadGame();
    t.game.timer->minutes = 0.0f;
    t.game.timer->seconds = 1.0f;
    t.host.step();
    t.manager().okay();
    ASSERT_TRUE(t.host.runUntil([&] { return t.game.gameOverPanel->activeSelf(); }, 5.0f));
    EXPECT_FALSE(t.game.timer->running);

    // A second game-over call would show the lost panel again.
    t.game.gameOverPanel->setActive(false);
    t.engine.time().setTimeScale(1.0f);
    t.host.runFor(3.0f);
    EXPECT_FALSE(t.game.gameOverPanel->activeSelf());
    EXPECT_EQ(t.game.timerLabel->text, "00:00");
    EXPECT_EQ(t.game.timer->minutes, 0.0f);
    EXPECT_EQ(t.game.timer->seconds, 0.0f);
}

// A scene of one clock and its label, with no level around them.
void loadLoneClock(Engine& engine, float minutes, float seconds) {
    engine.scenes().registerScene("Clock", [minutes, seconds](Scene& s) {
        SceneObject& o = s.createObject("Timer");
        o.addComponent<Text>();
        Timer& t = o.addComponent<Timer>();
        t.minutes = minutes;
        t.seconds = seconds;
    });
    engine.scenes().loadNow("Clock");
}

TEST(Countdown, WithoutALevelControllerTheTimeRunsOutQuietly) {
    StandardEngine engine;
    HeadlessHost host(engine, 0.02f);
    loadLoneClock(engine, 0.0f, 0.5f);
    ASSERT_FALSE(GameManager::current(engine));
    host.runFor(2.0f);
    auto* timer = engine.scenes().find("Timer")->getComponent<Timer>();
    EXPECT_TRUE(timer->timeOver);
    EXPECT_FALSE(timer->running);
    EXPECT_EQ(
        engine.log().count("Timer: the time is over, but there is no GameManager to end the level"),
        1u);
    EXPECT_EQ(engine.scenes().find("Timer")->getComponent<Text>()->text, "00:00");
}

// The label shows the clock on every frame: what else wrote there is gone a frame later, and
// a clock set by hand shows at once, even when it shows the same whole seconds as before.
TEST(Countdown, TheLabelShowsTheClockOnEveryFrame) {
    Engine engine;
    HeadlessHost host(engine, 0.25f);
    loadLoneClock(engine, 2.0f, 30.0f);
    auto* timer = engine.scenes().find("Timer")->getComponent<Timer>();
    Text& label = *engine.scenes().find("Timer")->getComponent<Text>();
    host.step(1);
    EXPECT_EQ(label.text, "02:30"); // 29.75 s left of this minute
    label.text = "written over";
    host.step(1);
    EXPECT_EQ(label.text, "02:30"); // 29.5 rounds away from zero: the same whole seconds
    label.text = "";
    host.step(1);
    EXPECT_EQ(label.text, "02:29");
    timer->minutes = 7.0f;
    host.step(1);
    EXPECT_EQ(label.text, "07:29");
}

TEST(Countdown, ANewClockIsAllZero) {
    Timer timer;
    EXPECT_EQ(timer.minutes, 0.0f);
    EXPECT_EQ(timer.seconds, 0.0f);
    EXPECT_FALSE(timer.timeOver);
    EXPECT_FALSE(timer.running);
}

} // namespace
} // namespace hr
