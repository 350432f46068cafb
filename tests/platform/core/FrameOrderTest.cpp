// The order of every callback kind within one frame, which the game's timing rules rest on.
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

std::vector<std::string>* gRecord = nullptr;
void note(const std::string& s) {
    gRecord->push_back(s);
}

// A physics world that reports one trigger contact per step to every object named "zone".
class RecordingPhysics final : public PhysicsWorld {
  public:
    explicit RecordingPhysics(Scene& s) : scene_(s) {}
    void step(float) override { note("physics"); }
    void deliverContacts() override {
        scene_.forEachObject([&](SceneObject& o) {
            if (o.name() != "zone") return;
            o.forEachLiveComponent([&](Component& c) { c.onTriggerStay(o); });
        });
    }
    std::optional<LineHit> lineTest(glm::vec3, glm::vec3, const LineFilter& = {}) override {
        return std::nullopt;
    }

  private:
    Scene& scene_;
};

class Recorder final : public Component {
  public:
    Recorder() {
        expose("Later", [] { note("delayed"); });
    }
    void onCreate() override { note("create"); }
    void onStart() override {
        note("start");
        invoke("Later", 0.0f);
        startSequence(timed());
        startSequence(atEnd());
    }
    void onFixedUpdate() override { note("fixed"); }
    void onTriggerStay(SceneObject&) override { note("contact"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onRemove() override { note("remove"); }

  private:
    Sequence timed() {
        note("sequence first step");
        co_await nextFrame();
        note("sequence");
    }
    Sequence atEnd() {
        co_await endOfFrame();
        note("end of frame");
    }
};

TEST(FrameOrder, EveryCallbackKindRunsAtItsPlace) {
    std::vector<std::string> record;
    gRecord = &record;
    EngineConfig config;
    config.physicsFactory = [](Scene& s) { return std::make_unique<RecordingPhysics>(s); };
    Engine engine(config);
    engine.scenes().registerScene(
        "Level", [](Scene& s) { s.createObject("zone").addComponent<Recorder>(); });
    engine.scenes().registerScene("Other", [](Scene&) { note("build other"); });
    engine.setRenderHook([] { note("render"); });
    engine.addFrameStartHook([] { note("frame start"); });
    engine.addFrameEndHook([] { note("frame end"); });
    ASSERT_TRUE(engine.scenes().loadNow("Level"));
    EXPECT_EQ(record, std::vector<std::string>{"create"});
    record.clear();

    // Frame 1: 1/50 s of scaled time holds exactly one fixed step of 0.02 s.
    engine.frame(0.02f);
    const std::vector<std::string> first{"frame start", "start",        "sequence first step",
                                         "fixed",       "physics",      "contact",
                                         "update",      "delayed",      "late",
                                         "render",      "end of frame", "frame end"};
    EXPECT_EQ(record, first);
    record.clear();

    // Frame 2: the "next frame" wait resumes after the per-frame steps; a load at the end.
    engine.scenes().loadScene("Other");
    engine.frame(0.02f);
    const std::vector<std::string> second{"frame start", "fixed",       "physics",  "contact",
                                          "update",      "sequence",    "late",     "render",
                                          "remove",      "build other", "frame end"};
    EXPECT_EQ(record, second);
    gRecord = nullptr;
}

// What a service makes durable on going to the background it makes durable once more when the
// engine goes, after the last component's removal step (which may still write).
TEST(FrameOrder, SuspendHooksRunOnSuspendAndAfterTheLastRemoval) {
    std::vector<std::string> record;
    gRecord = &record;
    {
        Engine engine;
        engine.scenes().registerScene(
            "Level", [](Scene& s) { s.createObject("zone").addComponent<Recorder>(); });
        engine.addSuspendHook([] { note("suspend 1"); });
        engine.addSuspendHook([] { note("suspend 2"); });
        ASSERT_TRUE(engine.scenes().loadNow("Level"));
        engine.suspend();
        EXPECT_EQ(record, (std::vector<std::string>{"create", "suspend 1", "suspend 2"}));
        record.clear();
    }
    EXPECT_EQ(record, (std::vector<std::string>{"remove", "suspend 1", "suspend 2"}));
    gRecord = nullptr;
}

TEST(FrameOrder, FixedStepsFollowScaledTimeAndAreCapped) {
    EngineConfig config;
    config.maxFixedStepsPerFrame = 3;
    Engine engine(config);
    engine.frame(0.05f); // 2.5 steps of 0.02 s
    EXPECT_EQ(engine.lastFixedSteps(), 2);
    engine.frame(0.03f); // the half step left over plus 1.5
    EXPECT_EQ(engine.lastFixedSteps(), 2);
    engine.frame(1.0f); // a long stall: capped, the rest is dropped
    EXPECT_EQ(engine.lastFixedSteps(), 3);
    engine.frame(0.0f);
    EXPECT_EQ(engine.lastFixedSteps(), 0);
    engine.time().setTimeScale(0.0f);
    engine.frame(0.5f);
    EXPECT_EQ(engine.lastFixedSteps(), 0);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.0f);
}

} // namespace
} // namespace hr
