// Scene loads at once and in the background, unknown names, and objects that survive loads.
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

// These tests drive an engine frame by frame through a headless host and check when one scene
// gives way to another. The fixture registers two small scenes and puts "Menu" in place at once.
// Each test then requests a load, steps frames and looks at the active name, the load count or the
// objects that can be found. Components defined here report through pointers to variables in the
// test body, so results stay readable after their scene is gone.
struct Counter final : Component {
    int* updates;
    explicit Counter(int* u) : updates(u) {}
    void onUpdate() override { ++*updates; }
};

class SceneLoadTest : public ::testing::Test {
  protected:
    SceneLoadTest() : host(engine) {
        engine.scenes().registerScene("Menu", [](Scene& s) { s.createObject("menuThing"); });
        engine.scenes().registerScene("Game", [](Scene& s) { s.createObject("gameThing"); });
        engine.scenes().loadNow("Menu");
    }
    // Members are built in declaration order, so the engine must stay above the host, which takes
    // a reference to it in its constructor. It is also destroyed after the host.
    Engine engine;
    HeadlessHost host;
};

TEST_F(SceneLoadTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndLaterStepsStillRun) {
    struct Loader final : Component {
        bool ranAfterRequest = false;
        void onUpdate() override {
            // The first step runs with a frame count of 1, so the request is made in exactly that
            // frame.
            if (engine().time().frameCount() != 1) return;
            engine().scenes().loadScene("Game");
            // Still the old scene until the end of the frame.
            ranAfterRequest = engine().scenes().activeName() == "Menu";
            // The time scale belongs to the engine, not to the scene, so the test can still read
            // it once this component is destroyed.
            engine().time().setTimeScale(0.5f);
        }
    };
    auto& loader = engine.scenes().active()->createObject("loader").addComponent<Loader>();
    // The plain reference dangles once the old scene goes. The ref turns false instead, so it is
    // the one to test after the step.
    auto loaderRef = loader.ref<Loader>();
    host.step();
    EXPECT_EQ(engine.scenes().activeName(), "Game");
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.5f);
    EXPECT_FALSE(loaderRef) << "the old scene's components are gone";
    EXPECT_NE(engine.scenes().find("gameThing"), nullptr);
    EXPECT_EQ(engine.scenes().find("menuThing"), nullptr);
}

TEST_F(SceneLoadTest, BackgroundLoadCompletesAfterAtLeastOneMoreFrame) {
    std::shared_ptr<const SceneLoad> load;
    struct Requester final : Component {
        std::shared_ptr<const SceneLoad>* out;
        explicit Requester(std::shared_ptr<const SceneLoad>* o) : out(o) {}
        void onUpdate() override {
            // The empty handle acts as a once-only flag. Without the check, the second frame would
            // request another load and overwrite the handle being watched.
            if (!*out) *out = engine().scenes().loadSceneAsync("Game");
        }
    };
    engine.scenes().active()->createObject("loader").addComponent<Requester>(&load);
    host.step(); // the frame of the request
    // This has to be an ASSERT, because the lines below dereference the handle.
    ASSERT_TRUE(load);
    EXPECT_EQ(engine.scenes().activeName(), "Menu");
    EXPECT_FALSE(load->done);
    host.step(); // one more frame: replaced at its end
    EXPECT_EQ(engine.scenes().activeName(), "Game");
    EXPECT_TRUE(load->done);
}

TEST_F(SceneLoadTest, UnknownSceneLogsAndChangesNothing) {
    EXPECT_FALSE(engine.scenes().loadScene("Garage"));
    // Even for an unknown name the handle is not null, but its done flag stays false, so code that
    // waits for done alone would wait forever.
    auto load = engine.scenes().loadSceneAsync("Nowhere");
    // Two frames are as many as the background load in the test above needs from request to
    // completion, so a wrongly accepted load would show here.
    host.step(2);
    EXPECT_EQ(engine.scenes().activeName(), "Menu");
    EXPECT_FALSE(load->done);
    EXPECT_TRUE(
        engine.log().contains("Cannot load scene 'Garage': no scene of that name is registered"));
    EXPECT_TRUE(
        engine.log().contains("Cannot load scene 'Nowhere': no scene of that name is registered"));
}

// A host tells a new scene by the load count: a reload of the same scene counts, a request
// counts only once the scene is in place, and an unknown name does not count.
TEST_F(SceneLoadTest, TheLoadCountGoesUpOnceForEverySceneMadeActive) {
    // The fixture's loadNow has already counted once. From there the count goes 1, 2 after the
    // reload, still 2 after the unknown name, and 3 after the immediate load.
    const auto start = engine.scenes().loadCount();
    EXPECT_EQ(start, 1u) << "the start scene";
    engine.scenes().loadScene("Menu");
    EXPECT_EQ(engine.scenes().loadCount(), start);
    host.step();
    EXPECT_EQ(engine.scenes().loadCount(), start + 1) << "the same scene loaded again";
    EXPECT_FALSE(engine.scenes().loadScene("Nowhere"));
    host.step();
    EXPECT_EQ(engine.scenes().loadCount(), start + 1);
    // Unlike loadScene, this counts before any further step, because the scene is in place when
    // the call returns.
    EXPECT_TRUE(engine.scenes().loadNow("Game"));
    EXPECT_EQ(engine.scenes().loadCount(), start + 2);
}

TEST_F(SceneLoadTest, PersistentObjectsSurviveLoadsAndKeepRunning) {
    int updates = 0;
    SceneObject& music = engine.scenes().active()->createObject("music");
    music.createChild("speaker");
    music.addComponent<Counter>(&updates);
    // Only the parent is marked. The child "speaker" comes along with it, as the findPath check
    // below shows.
    music.markPersistent();
    auto musicRef = music.ref();
    engine.scenes().loadScene("Game");
    host.step();
    engine.scenes().loadScene("Menu");
    host.step(3);
    ASSERT_TRUE(musicRef);
    // One update comes from the frame that ends in "Game" and three from the step(3) that follows:
    // 1 + 3 = 4. A frame skipped or run twice around a load would change the sum.
    EXPECT_EQ(updates, 4);
    // The "Menu" builder makes no "music", so the object found in the new scene can only be the
    // survivor, and comparing the pointers rules out a copy.
    EXPECT_EQ(engine.scenes().find("music"), musicRef.get());
    EXPECT_NE(engine.scenes().findPath("music/speaker"), nullptr);
    EXPECT_TRUE(musicRef->persistent());
}

TEST_F(SceneLoadTest, AtLoadEveryCreationStepRunsBeforeAnyStartStep) {
    std::vector<std::string> order;
    struct Step final : Component {
        std::vector<std::string>* order;
        std::string id;
        Step(std::vector<std::string>* o, std::string i) : order(o), id(std::move(i)) {}
        void onCreate() override { order->push_back("create " + id); }
        void onStart() override { order->push_back("start " + id); }
    };
    // The builder captures the local list by reference and runs during host.step, so the list must
    // still be alive then.
    engine.scenes().registerScene("Two", [&](Scene& s) {
        s.createObject("a").addComponent<Step>(&order, "a");
        SceneObject& b = s.createObject("b");
        b.addComponent<Step>(&order, "b");
        b.createChild("c").addComponent<Step>(&order, "c");
        EXPECT_TRUE(order.empty()) << "no creation step while the builder runs";
    });
    engine.scenes().loadScene("Two");
    // The first frame ends with the load, and the second lets the start steps run. Both passes
    // follow the order in which the objects were made, with child "c" after its parent "b".
    host.step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"create a", "create b", "create c", "start a",
                                               "start b", "start c"}));
}

} // namespace
} // namespace hr
