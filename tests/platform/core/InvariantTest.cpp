// Which stepped hooks the frame calls, and the invariants that stop a dev build at once.
#include "platform/core/EmptySceneTest.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

struct Counting : Component {
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    // Each override calls the base version, as a component written from a template would.
    void onUpdate() override {
        Component::onUpdate();
        ++updates;
    }
    void onFixedUpdate() override {
        Component::onFixedUpdate();
        ++fixedUpdates;
    }
    void onLateUpdate() override {
        Component::onLateUpdate();
        ++lateUpdates;
    }
};
// Overrides nothing itself, so it is stepped only if hooks overridden in a class between it and
// Component count as well.
struct DerivedCounting final : Counting {};
struct OnlyLate final : Component {
    int lateUpdates = 0;
    void onLateUpdate() override { ++lateUpdates; }
};
struct Quiet final : Component {};

class StepsTest : public EmptySceneTest {
  protected:
    StepsTest() { host.setFrameTime(0.02f); } // one fixed step a frame
};

TEST_F(StepsTest, AnOverrideThatCallsTheBaseKeepsBeingStepped) {
    auto& counting = scene->createObject("a").addComponent<Counting>();
    auto& derived = scene->createObject("b").addComponent<DerivedCounting>();
    host.step(5);
    const Counting* both[] = {&counting, &derived};
    for (const Counting* c : both) {
        EXPECT_EQ(c->updates, 5);
        EXPECT_EQ(c->fixedUpdates, 5);
        EXPECT_EQ(c->lateUpdates, 5);
    }
}

TEST_F(StepsTest, OnlyTheOverriddenHooksAreStepped) {
    auto& late = scene->createObject("late").addComponent<OnlyLate>();
    auto& quiet = scene->createObject("quiet").addComponent<Quiet>();
    // The flags are already right before the first frame has run.
    EXPECT_FALSE(late.steps().update);
    EXPECT_FALSE(late.steps().fixedUpdate);
    EXPECT_TRUE(late.steps().lateUpdate);
    EXPECT_FALSE(quiet.steps().update || quiet.steps().fixedUpdate || quiet.steps().lateUpdate);
    host.step(3);
    EXPECT_EQ(late.lateUpdates, 3);
}

#if HAULROAD_ASSERTS
class InvariantDeathTest : public StepsTest {
  protected:
    // This style starts the test program afresh for each death test instead of only forking it,
    // which matters when other threads are running.
    InvariantDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(InvariantDeathTest, AnEmptyHandleDereferencedStops) {
    Ref<SceneObject> gone;
    {
        SceneObject& o = scene->createObject("gone");
        gone = o.ref();
        o.destroy();
    }
    // destroy only marks the object. The handle empties when the frame ends, so the checks below
    // need this step.
    host.step();
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.get(), nullptr) << "get() stays the way to ask";
    EXPECT_DEATH(gone->name(), "empty handle dereferenced");
    EXPECT_DEATH((void)(*gone).name(), "empty handle dereferenced");
}

struct FrameInsideFrame final : Component {
    void onUpdate() override { engine().frame(0.02f); }
};

TEST_F(InvariantDeathTest, AFrameStartedInsideAFrameStops) {
    scene->createObject("loop").addComponent<FrameInsideFrame>();
    EXPECT_DEATH(host.step(), "a frame was started from inside a frame step");
}

TEST_F(InvariantDeathTest, AWaitOfASequenceTheSequencerDoesNotRunStops) {
    // No sequence was started, so the identifier 12345 belongs to nothing the sequencer runs.
    EXPECT_DEATH(engine.sequencer().suspend(12345, nextFrame()),
                 "a sequence the sequencer is not running waits");
}
#endif

} // namespace
} // namespace hr
