// A one-scene engine with Bullet physics, stepped one physics step per frame, and a component
// that writes down every trigger contact it gets.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hr::test {

// Builds an engine with one empty scene on a headless host and gives tests helpers that place
// trigger boxes, gravity-free balls and a static ground. Zones and balls carry a component that
// appends each trigger callback to one shared vector as receiver, kind and other object, so
// entries of different objects stand in the order the callbacks came. A test places objects, steps
// the host, then picks out one receiver's lines by name.
class ContactLog final : public Component {
  public:
    explicit ContactLog(std::vector<std::string>* out) : out_(out) {}
    void onTriggerEnter(SceneObject& o) override { note("enter", o); }
    void onTriggerStay(SceneObject& o) override { note("stay", o); }
    void onTriggerExit(SceneObject& o) override { note("exit", o); }

  private:
    void note(const char* what, SceneObject& o) {
        out_->push_back(object().name() + " " + what + " " + o.name());
    }
    // Borrowed, not owned: several components append to the same vector.
    std::vector<std::string>* out_;
};

inline EngineConfig physicsConfig() {
    EngineConfig c;
    useBulletPhysics(c);
    return c;
}

class PhysicsTest : public ::testing::Test {
  protected:
    // A frame lasts 0.02 s, so 50 steps make one second. The scene must be registered and loaded
    // here because scene() dereferences the active one.
    PhysicsTest() : engine(physicsConfig()), host(engine, 0.02f) {
        engine.scenes().registerScene("Test", [](Scene&) {});
        engine.scenes().loadNow("Test");
    }
    Scene& scene() { return *engine.scenes().active(); }
    BulletWorld& world() { return *BulletWorld::of(scene()); }

    // `half` holds half extents: {2, 2, 2} makes a box 4 m wide. Without a RigidBody the zone is
    // static.
    SceneObject& zone(const std::string& name, glm::vec3 at, glm::vec3 half) {
        SceneObject& o = scene().createObject(name);
        o.setPosition(at);
        o.addComponent<Collider>(Shape::box(half)).setTrigger(true);
        o.addComponent<ContactLog>(&log);
        return o;
    }
    SceneObject& ball(const std::string& name, glm::vec3 at, float radius = 0.5f) {
        SceneObject& o = scene().createObject(name);
        o.setPosition(at);
        o.addComponent<Collider>(Shape::sphere(radius));
        auto& rb = o.addComponent<RigidBody>(10.0f);
        // Without gravity a ball keeps its height and flies straight at the velocity a test sets.
        rb.setUseGravity(false);
        o.addComponent<ContactLog>(&log);
        return o;
    }
    SceneObject& ground(float top = 0.0f) {
        SceneObject& o = scene().createObject("Ground");
        // The box is 0.5 thick each way, so its centre lies 0.5 below the wanted surface.
        o.setPosition({0.0f, top - 0.5f, 0.0f});
        o.addComponent<Collider>(Shape::box({50.0f, 0.5f, 50.0f}));
        return o;
    }
    // Entries of the log that start with `who`.
    std::vector<std::string> of(const std::string& who) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind(who + " ", 0) == 0) out.push_back(l);
        return out;
    }
    static int count(const std::vector<std::string>& lines, const std::string& line) {
        int n = 0;
        for (const auto& l : lines)
            n += l == line;
        return n;
    }

    // Declared before host, which is constructed from it.
    Engine engine;
    HeadlessHost host;
    std::vector<std::string> log;
};

} // namespace hr::test
