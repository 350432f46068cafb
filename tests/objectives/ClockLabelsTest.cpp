// The elapsed-time label, the plain countdown label and the number formats of the clocks.
#include "objectives/CountdownLabel.h"
#include "objectives/ElapsedClock.h"
#include "objectives/TimerFormat.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/SceneObject.h"
#include "platform/services/StandardEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace hr {
namespace {

// Pins how clock values become text, then steps an elapsed clock and a plain countdown frame by
// frame and reads their labels. ClockScene loads a fresh scene with one label and the clock under
// test on one object. Each clock test wires the label to the clock before the first step and picks
// a frame time that makes the expected text exact. The clocks move on scaled game time, so a label
// changes only when the host runs frames.
TEST(ClockFormats, WriteTheExpectedTexts) {
    struct Case {
        float value;
        const char* twoDigits;
        const char* floor;
    };
    const Case cases[] = {
        {4.0f, "04", "4"},
        {58.5f, "59", "58"},
        {0.4f, "00", "0"},
        {125.0f, "125", "125"},
        {0.5f, "01", "0"},
        {2.5f, "03", "2"},
        {59.0f, "59", "59"},
        {5.7f, "06", "5"},
        {-0.4f, "00", "-1"},
        {0.0f, "00", "0"},
        {1e20f, "100000002004087734272", "100000002004087734272"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatTwoDigits(c.value), c.twoDigits);
        EXPECT_EQ(formatFloor(c.value), c.floor);
    }
    EXPECT_EQ(formatTwoDigits(std::int32_t{5}), "05");
    EXPECT_EQ(formatTwoDigits(std::int32_t{0}), "00");
    EXPECT_EQ(formatTwoDigits(std::int32_t{100}), "100");
    EXPECT_EQ(formatShortest(2.0f), "2");
    EXPECT_EQ(formatShortest(1.5f), "1.5");
    EXPECT_EQ(formatShortest(0.1f), "0.1");
    EXPECT_EQ(formatShortest(0.0f), "0");
}

// One label with the clock under test on one object of a fresh scene.
template <class Clock> class ClockScene {
  public:
    // The engine must be declared before the host, which is built on it. The label and clock
    // handles are filled by the scene builder during loadNow, so they are valid once the
    // constructor returns.
    explicit ClockScene(float frameTime = 0.02f) : host(engine, frameTime) {
        engine.scenes().registerScene("Clock", [this](Scene& s) {
            SceneObject& o = s.createObject("Clock");
            label = o.addComponent<Text>().template ref<Text>();
            clock = o.addComponent<Clock>().template ref<Clock>();
        });
        engine.scenes().loadNow("Clock");
    }
    StandardEngine engine;
    HeadlessHost host;
    Ref<Text> label;
    Ref<Clock> clock;
};

TEST(ElapsedClock, CountsFromWhenItsObjectStarts) {
    ClockScene<ElapsedClock> s;
    s.clock->timerLabel = s.label;
    SceneObject& clockObject = s.clock->object();
    clockObject.setActive(false);
    s.host.runFor(3.0f);
    // The three seconds spent inactive must not count: the first frame after activation reads
    // zero, and 2.5 s more reads two seconds and 50 hundredths.
    clockObject.setActive(true);
    s.host.step();
    EXPECT_EQ(s.label->text, "00 : 00 : 00");
    s.host.runFor(2.5f);
    EXPECT_EQ(s.label->text, "00 : 02 : 50");
}

TEST(ElapsedClock, ShowsMinutesSecondsAndHundredths) {
    ClockScene<ElapsedClock> s;
    s.clock->timerLabel = s.label;
    s.host.step();
    EXPECT_EQ(s.label->text, "00 : 00 : 00");
    s.host.setFrameTime(65.4272f);
    s.host.step();
    // 65.4272 s is one minute, five seconds and 42.72 hundredths; the hundredths are cut, not
    // rounded to 43.
    EXPECT_EQ(s.label->text, "01 : 05 : 42");
    EXPECT_EQ(s.clock->minutes, 1);
    EXPECT_EQ(s.clock->seconds, 5);
    EXPECT_EQ(s.clock->fraction, 42);

    // Frozen time stops it.
    s.engine.time().setTimeScale(0.0f);
    s.host.step(3);
    EXPECT_EQ(s.label->text, "01 : 05 : 42");

    s.engine.time().setTimeScale(1.0f);
    // Brings the total to 6000 s. There is no hours field, so the minutes grow to three digits.
    s.host.setFrameTime(6000.0f - 65.4272f);
    s.host.step();
    EXPECT_EQ(s.label->text, "100 : 00 : 00");
}

TEST(ElapsedClock, ReachesOneMinuteAfterSixtySecondsOfPlay) {
    ClockScene<ElapsedClock> s(0.02f);
    s.clock->timerLabel = s.label;
    s.host.step();
    // 3000 frames of 0.02 s must add up to a full minute; a sum slightly short of 60 would still
    // read 59 seconds.
    s.host.runFor(60.0f);
    EXPECT_EQ(s.clock->minutes, 1);
    EXPECT_EQ(s.clock->seconds, 0);
}

TEST(PlainCountdown, CreationValuesRunDownToZeroAndStay) {
    ClockScene<CountdownLabel> s(0.125f); // exact in binary, so the last frames fall where expected
    s.clock->label = s.label;
    EXPECT_EQ(s.clock->minutes, 0.0f);
    EXPECT_EQ(s.clock->seconds, 59.0f);
    s.host.step();
    EXPECT_EQ(s.label->text, "0:58");
    // 59 - 0.125 leaves 58.875 after the first frame; 58.5 s more leaves 0.375, and the next three
    // frames reach exactly 0. Only the frame after that writes the final "0:00".
    s.host.runFor(58.5f);
    EXPECT_EQ(s.label->text, "0:0") << "the last second";
    s.host.step(3);
    EXPECT_EQ(s.label->text, "0:0");
    EXPECT_EQ(s.clock->seconds, 0.0f);
    s.host.step();
    EXPECT_EQ(s.label->text, "0:00");
    s.host.runFor(5.0f);
    EXPECT_EQ(s.label->text, "0:00");
    EXPECT_EQ(s.clock->minutes, 0.0f);
    EXPECT_EQ(s.clock->seconds, 0.0f);
}

TEST(PlainCountdown, NeverShowsANegativeSecond) {
    ClockScene<CountdownLabel> s(0.375f);
    s.clock->label = s.label;
    s.clock->seconds = 0.25f;
    // The result, -0.125, would be written as -1 if it were floored without a limit at zero.
    s.host.step(); // 0.25 - 0.375 goes below zero in this frame
    EXPECT_EQ(s.label->text, "0:0");
    s.host.step();
    EXPECT_EQ(s.label->text, "0:00");
}

TEST(PlainCountdown, AWholeMinuteWrapsWithoutTouchingTheLabel) {
    ClockScene<CountdownLabel> s(0.1f);
    s.clock->label = s.label;
    s.label->text = "start";
    s.clock->minutes = 1.0f;
    s.clock->seconds = 0.0f;
    s.host.step();
    EXPECT_EQ(s.label->text, "start");
    EXPECT_EQ(s.clock->minutes, 0.0f);
    EXPECT_EQ(s.clock->seconds, 59.0f);
    // The wrap frame only sets 0:59, so the next frame shows 58.9 as 58 and the label never reads
    // 59.
    s.host.step();
    EXPECT_EQ(s.label->text, "0:58");
}

TEST(PlainCountdown, MinutesInShortestFormSecondsWhole) {
    ClockScene<CountdownLabel> s(0.01f);
    s.clock->label = s.label;
    s.clock->minutes = 2.0f;
    s.clock->seconds = 5.75f;
    // 5.75 - 0.01 is 5.74, shown as 5 without padding.
    s.host.step();
    EXPECT_EQ(s.label->text, "2:5");
    s.clock->minutes = 1.5f;
    s.host.step();
    EXPECT_EQ(s.label->text, "1.5:5");
}

} // namespace
} // namespace hr
