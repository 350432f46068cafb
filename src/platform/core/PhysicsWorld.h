// The physics world of one scene, as the engine's frame sees it. The Bullet implementation lives
// in platform/physics; scenes without physics get NullPhysicsWorld.
#pragma once

#include "platform/core/Ref.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

namespace hr {

class SceneObject;
class Scene;

struct LineHit {
    float distance = 0.0f;   // from the start of the line to the first hit
    glm::vec3 point{0.0f};   // where the line hit
    Ref<SceneObject> object; // the object hit (triggers are never hit)
};

// What a line test sees besides every solid collider.
struct LineFilter {
    // Also what stops a view and nothing else (a sign's board, a gantry's beam), for cameras.
    bool views = false;
    // Objects the line passes through as if they were not there (a camera's own truck).
    std::function<bool(const SceneObject&)> skip;
};

class PhysicsWorld {
  public:
    virtual ~PhysicsWorld() = default;
    // One fixed step of dt seconds of scaled time; contacts are gathered, not delivered.
    virtual void step(float dt) = 0;
    // Delivers the contacts gathered by the last step to the components of both objects.
    virtual void deliverContacts() = 0;
    // The first non-trigger collider on the straight line from `from` to `to` that `filter`
    // lets the line see.
    virtual std::optional<LineHit> lineTest(glm::vec3 from, glm::vec3 to,
                                            const LineFilter& filter = {}) = 0;
};

class NullPhysicsWorld final : public PhysicsWorld {
  public:
    void step(float) override {}
    void deliverContacts() override {}
    std::optional<LineHit> lineTest(glm::vec3, glm::vec3, const LineFilter& = {}) override {
        return std::nullopt;
    }
};

} // namespace hr
