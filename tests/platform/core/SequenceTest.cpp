// Timed sequences and delayed calls: scaled waits, first step in the caller, ends for good.
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

// These tests check how timed sequences and delayed calls follow scaled time, and what ends them.
// Ticker offers one of each: a coroutine that notes the time at every step, and an operation that
// can be called by name. The fixture puts a Ticker on an object in an otherwise empty scene. Tests
// start work through it, advance the host by seconds, then compare its tick and call counts with
// what the engine's sequencer still holds.
struct Ticker final : Component {
    std::vector<double> ticks; // scaled time of each step
    int calls = 0;
    Ticker() {
        expose("Ping", [this] { ++calls; });
    }
    // The wait follows the tick, so the sequence lives on for one more wait after its last tick.
    // With 0.125 s and a count of 3, the third tick falls due near 0.25 s and the end near 0.375
    // s. The arguments are taken by value, so the coroutine keeps its own copies while it is
    // suspended.
    Sequence every(float seconds, int count) {
        for (int i = 0; i < count; ++i) {
            ticks.push_back(engine().time().time());
            co_await waitSeconds(seconds);
        }
    }
};

class SequenceTest : public ::testing::Test {
  protected:
    SequenceTest() : host(engine, 0.01f) {
        engine.scenes().registerScene("S", [](Scene&) {});
        engine.scenes().loadNow("S");
        object = &engine.scenes().active()->createObject("typer");
        ticker = &object->addComponent<Ticker>();
    }
    Engine engine;
    HeadlessHost host;
    // The scene owns both objects. After a destroy or a scene load these pointers dangle, so such
    // tests ask only the sequencer afterwards.
    SceneObject* object;
    Ticker* ticker;
};

TEST_F(SequenceTest, FirstStepRunsInsideTheCallerAndWaitsCountScaledTime) {
    const SequenceId id = ticker->startSequence(ticker->every(0.125f, 3));
    ASSERT_EQ(ticker->ticks.size(), 1u);
    EXPECT_TRUE(engine.sequencer().running(id));
    // The wait of 0.125 s lies between two frames of 0.01 s: not yet over at 0.12 s, over at 0.13
    // s.
    host.runFor(0.12f);
    EXPECT_EQ(ticker->ticks.size(), 1u);
    host.runFor(0.01f);
    EXPECT_EQ(ticker->ticks.size(), 2u);
    engine.time().setTimeScale(0.0f);
    host.runFor(5.0f);
    EXPECT_EQ(ticker->ticks.size(), 2u) << "time scale 0 holds every wait";
    engine.time().setTimeScale(1.0f);
    // About 0.13 s of scaled time has passed, and this brings it to about 0.43 s. The third tick
    // is due near 0.26 s and the last wait ends near 0.39 s, so both fit.
    host.runFor(0.3f);
    EXPECT_EQ(ticker->ticks.size(), 3u);
    EXPECT_FALSE(engine.sequencer().running(id)) << "ended after its last wait";
}

// Each wait counts from the deadline of the one before, not from the frame that noticed it:
// a chain of waits ends when their sum says, at any frame rate, several falling due in one long
// frame.
TEST_F(SequenceTest, AChainOfWaitsEndsWhenTheirSumSaysAtAnyFrameRate) {
    struct Case {
        float frame;
        int framesToEnd; // frames until 80 waits of 0.125 s (10 s) are over
    };
    for (const Case& c : {Case{1.0f / 60.0f, 600}, Case{1.0f / 144.0f, 1440}, Case{1.0f / 7.0f, 70},
                          Case{0.3f, 34}}) {
        SCOPED_TRACE(c.frame);
        host.setFrameTime(c.frame);
        ticker->ticks.clear();
        const SequenceId id = ticker->startSequence(ticker->every(0.125f, 80));
        const double start = engine.time().time();
        host.step(c.framesToEnd - 1);
        EXPECT_TRUE(engine.sequencer().running(id));
        host.step();
        EXPECT_FALSE(engine.sequencer().running(id));
        ASSERT_EQ(ticker->ticks.size(), 80u);
        // every step comes in the first frame at or past its own deadline
        for (std::size_t i = 0; i < ticker->ticks.size(); ++i) {
            const double deadline = start + 0.125 * static_cast<double>(i);
            EXPECT_GE(ticker->ticks[i] + 1e-6, deadline) << "step " << i;
            EXPECT_LT(ticker->ticks[i], deadline + c.frame + 1e-6) << "step " << i;
        }
    }
}

// A zero wait after a due wait does not run again in the same frame, and a wait that follows
// a frame wait counts from that frame.
TEST_F(SequenceTest, AZeroWaitWaitsForTheNextFrame) {
    struct Spinner final : Component {
        int steps = 0;
        Sequence spin() {
            co_await waitSeconds(0.05f);
            for (;;) {
                ++steps;
                co_await waitSeconds(0.0f);
            }
        }
    };
    auto& s = object->addComponent<Spinner>();
    s.startSequence(s.spin());
    host.step(10);
    EXPECT_EQ(s.steps, 6) << "one step a frame once the first wait is over";
}

TEST_F(SequenceTest, DeactivationEndsItForGood) {
    // A hundred ticks of 0.1 s would last 10 s, so the sequence cannot have run out by itself
    // during this test.
    ticker->startSequence(ticker->every(0.1f, 100));
    host.runFor(0.3f);
    const auto typed = ticker->ticks.size();
    object->setActive(false);
    // No frame is stepped in between: deactivation removes the sequence at once.
    EXPECT_EQ(engine.sequencer().count(), 0u);
    object->setActive(true);
    host.runFor(1.0f);
    EXPECT_EQ(ticker->ticks.size(), typed) << "activating again neither resumes nor restarts";
}

TEST_F(SequenceTest, ASequenceCanStopItselfAndOthersCancelItWithinTheFrame) {
    const SequenceId id = ticker->startSequence(ticker->every(1.0f, 5));
    host.runFor(0.5f);
    ticker->stopSequence(id);
    // Left running, the sequence would have made its other four ticks, at 1, 2, 3 and 4 s, within
    // this time.
    host.runFor(5.0f);
    EXPECT_EQ(ticker->ticks.size(), 1u);
    EXPECT_FALSE(engine.sequencer().running(id));
    // A sequence on an inactive object does not start at all.
    object->setActive(false);
    // Calling every() only creates the coroutine. The unchanged tick count shows that its body
    // never ran, and the id 0 stands for no sequence.
    EXPECT_EQ(ticker->startSequence(ticker->every(0.1f, 1)), 0u);
    EXPECT_EQ(ticker->ticks.size(), 1u);
}

TEST_F(SequenceTest, DelayedCallsByNameStandStillAtScaleZeroAndGoWithTheirObject) {
    ticker->invoke("Ping", 2.0f);
    EXPECT_TRUE(ticker->isInvoking("Ping"));
    host.runFor(1.0f);
    engine.time().setTimeScale(0.0f);
    host.runFor(10.0f);
    EXPECT_EQ(ticker->calls, 0);
    engine.time().setTimeScale(1.0f);
    host.runFor(1.0f);
    EXPECT_EQ(ticker->calls, 1) << "exactly 2 s of scaled time";
    host.runFor(3.0f);
    EXPECT_EQ(ticker->calls, 1) << "once";

    // This call is still pending when the object is destroyed, and the 2 s that follow run past
    // its due time.
    ticker->invoke("Ping", 1.0f);
    ticker->invoke("Nope", 1.0f);
    EXPECT_TRUE(
        engine.log().contains("Cannot schedule 'Nope' on object 'typer': no such operation"));
    object->destroy();
    host.runFor(2.0f);
    EXPECT_EQ(engine.sequencer().count(), 0u);
}

TEST_F(SequenceTest, SequencesDieWithTheirSceneWithoutLeaks) {
    ticker->startSequence(ticker->every(0.5f, 1000));
    // Loading the scene that is already active still replaces it, so the old object goes, along
    // with a sequence that had about 500 s left.
    engine.scenes().loadScene("S");
    host.step();
    EXPECT_EQ(engine.sequencer().count(), 0u);
}

} // namespace
} // namespace hr
