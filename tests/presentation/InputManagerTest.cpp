// The engine's drag event and its subscriber that turns the camera.
#include "PresentationTestSupport.h"

#include "platform/core/SceneObject.h"
#include "platform/services/StandardEngine.h"
#include "presentation/CameraController.h"
#include "presentation/InputManager.h"

#include <vector>

namespace hr::test {
namespace {

struct Call {
    std::string who;
    float x;
    float y;
    bool operator==(const Call&) const = default;
};

// Subscribes on start; unsubscribes on removal only when asked to, so a forgotten
// unsubscription can be shown harmless too.
class Listener final : public Component {
  public:
    Listener(std::string name, std::vector<Call>* calls, bool unsubscribeOnRemove = true)
        : name_(std::move(name)), calls_(calls), unsubscribe_(unsubscribeOnRemove) {}
    void onStart() override {
        InputManager::mouseMoved(engine()).subscribe(*this, [this](float x, float y) {
            calls_->push_back({name_, x, y});
        });
    }
    void onRemove() override {
        if (unsubscribe_) InputManager::mouseMoved(engine()).unsubscribe(*this);
    }

  private:
    std::string name_;
    std::vector<Call>* calls_;
    bool unsubscribe_;
};

class InputManagerTest : public SceneTest {
  protected:
    void TearDown() override {
        // Every subscriber goes with its scene.
        engine().scenes().shutdown();
        EXPECT_EQ(InputManager::mouseMoved(engine()).subscriberCount(), 0u);
    }
    void drag(float mouseX, float mouseY, bool held = true) {
        auto& in = host().nextInput();
        in.pointerHeld = held;
        in.axes["Mouse X"] = mouseX;
        in.axes["Mouse Y"] = mouseY;
        host().step();
    }
    std::vector<Call> calls;
};

TEST_F(InputManagerTest, HeldPointerRaisesVerticalThenHorizontalToSubscribersInOrder) {
    InputManager* manager = nullptr;
    load("Drag", [&](Scene& s) {
        manager = &s.createObject("Input").addComponent<InputManager>();
        s.createObject("B").addComponent<Listener>("B", &calls);
        s.createObject("A").addComponent<Listener>("A", &calls);
    });
    drag(3.0f, -2.0f);
    EXPECT_EQ(calls, (std::vector<Call>{{"B", -2.0f, 3.0f}, {"A", -2.0f, 3.0f}}));
    EXPECT_EQ(manager->xMovement, -2.0f);
    EXPECT_EQ(manager->yMovement, 3.0f);

    // Not held: no event, and the last values stay.
    calls.clear();
    drag(7.0f, 7.0f, false);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(manager->xMovement, -2.0f);
    EXPECT_EQ(manager->yMovement, 3.0f);

    // Held but still: the event carries zeros.
    drag(0.0f, 0.0f);
    EXPECT_EQ(calls, (std::vector<Call>{{"B", 0.0f, 0.0f}, {"A", 0.0f, 0.0f}}));
}

TEST_F(InputManagerTest, RemovedSubscriberIsNeverCalledEvenWithoutUnsubscribing) {
    SceneObject* tidy = nullptr;
    SceneObject* careless = nullptr;
    load("Drag", [&](Scene& s) {
        s.createObject("Input").addComponent<InputManager>();
        tidy = &s.createObject("Tidy");
        tidy->addComponent<Listener>("tidy", &calls);
        careless = &s.createObject("Careless");
        careless->addComponent<Listener>("careless", &calls, false);
        s.createObject("Stays").addComponent<Listener>("stays", &calls);
    });
    host().step();
    EXPECT_EQ(InputManager::mouseMoved(engine()).subscriberCount(), 3u);
    tidy->destroy();
    careless->destroy();
    host().step(); // both go at the end of this frame
    drag(1.0f, 1.0f);
    EXPECT_EQ(calls, (std::vector<Call>{{"stays", 1.0f, 1.0f}}));
    EXPECT_EQ(InputManager::mouseMoved(engine()).subscriberCount(), 1u);
}

TEST_F(InputManagerTest, SubscriptionsOutliveScenesWhileTheirSubscriberLives) {
    load("First", [&](Scene& s) {
        s.createObject("Keeper").addComponent<Listener>("keeper", &calls);
        s.createObject("Local").addComponent<Listener>("local", &calls);
    });
    host().step();
    engine().scenes().find("Keeper")->markPersistent();
    load("Second", [&](Scene& s) { s.createObject("Input").addComponent<InputManager>(); });
    drag(2.0f, 0.0f);
    // The first scene's own subscriber went with it; the surviving one still hears the event.
    EXPECT_EQ(calls, (std::vector<Call>{{"keeper", 0.0f, 2.0f}}));
}

// Each InputManager raises the one event: two of them call every subscriber twice a frame.
TEST_F(InputManagerTest, EveryInputManagerRaisesTheSameEvent) {
    load("Drag", [&](Scene& s) {
        s.createObject("Input1").addComponent<InputManager>();
        s.createObject("Input2").addComponent<InputManager>();
        s.createObject("A").addComponent<Listener>("A", &calls);
    });
    drag(1.0f, 0.0f);
    EXPECT_EQ(calls.size(), 2u);
}

// The event on its own: changes of the list made by a handler while it is raised.
TEST(PointerDragEvent, HandlersChangingTheListDuringARaise) {
    struct Plain final : Component {};
    PointerDragEvent event;
    auto a = std::make_shared<Plain>();
    auto b = std::make_shared<Plain>();
    auto late = std::make_shared<Plain>();
    std::vector<std::string> order;
    event.raise(1.0f, 1.0f); // nobody listening: nothing happens
    event.subscribe(*a, [&](float, float) {
        order.push_back("a");
        event.unsubscribe(*b); // removed before its turn: not called
        event.subscribe(*late, [&](float, float) { order.push_back("late"); });
    });
    event.subscribe(*b, [&](float, float) { order.push_back("b"); });
    event.raise(1.0f, 1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    order.clear();
    event.unsubscribe(*a);
    event.raise(1.0f, 1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"late"}));
    late.reset();
    EXPECT_EQ(event.subscriberCount(), 0u);
}

class CameraControllerTest : public InputManagerTest {
  protected:
    CameraController* build(float lerpRate) {
        CameraController* controller = nullptr;
        load("Spin", [&](Scene& s) {
            s.createObject("Input").addComponent<InputManager>();
            SceneObject& cam = s.createObject("Cam");
            cam.setEulerAngles({20.0f, 30.0f, 0.0f});
            controller = &cam.addComponent<CameraController>();
            controller->damping = lerpRate;
        });
        cam_ = engine().scenes().find("Cam");
        return controller;
    }
    // Yaw change of each following frame.
    std::vector<float> turns(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            const float before = cam_->eulerAngles().y;
            host().step();
            out.push_back(yawStep(before, cam_->eulerAngles().y));
        }
        return out;
    }
    // One frame of a drag carrying yMovement 10, and the turn it makes in that frame.
    float flick() {
        const float before = cam_->eulerAngles().y;
        drag(10.0f, 0.0f);
        return yawStep(before, cam_->eulerAngles().y);
    }
    SceneObject* cam_ = nullptr;
};

TEST_F(CameraControllerTest, SpinDecaysGeometricallyToNinetyDegrees) {
    build(0.1f);
    float total = flick();
    EXPECT_NEAR(total, 9.0f, 1e-3f);
    const auto next = turns(2);
    EXPECT_NEAR(next[0], 8.1f, 1e-3f);
    EXPECT_NEAR(next[1], 7.29f, 1e-3f);
    total += next[0] + next[1];
    for (float t : turns(200))
        total += t;
    EXPECT_NEAR(total, 90.0f, 0.05f);
    // Only the yaw turned.
    EXPECT_NEAR(cam_->eulerAngles().x, 20.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(cam_->eulerAngles().z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
}

TEST_F(CameraControllerTest, LerpRateIsUsedClampedToZeroOne) {
    struct Case {
        float rate;
        float firstTurn;
        float laterTurn;
    };
    for (const Case& c : {Case{1.0f, 0.0f, 0.0f}, Case{2.0f, 0.0f, 0.0f}, Case{0.0f, 10.0f, 10.0f},
                          Case{-0.5f, 10.0f, 10.0f}}) {
        SCOPED_TRACE(c.rate);
        engine_ = std::make_unique<StandardEngine>();
        host_ = std::make_unique<HeadlessHost>(*engine_, 0.1f);
        build(c.rate);
        EXPECT_NEAR(flick(), c.firstTurn, 1e-3f);
        for (float t : turns(5))
            EXPECT_NEAR(t, c.laterTurn, 1e-3f);
    }
}

} // namespace
} // namespace hr::test
