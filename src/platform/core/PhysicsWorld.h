// The physics world of one scene, as the engine's frame sees it. The Bullet implementation lives
// in platform/physics; scenes without physics get NullPhysicsWorld.
#pragma once

#include "platform/core/Ref.h"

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

class PhysicsWorld {
  public:
    virtual ~PhysicsWorld() = default;
    // One fixed step of dt seconds of scaled time; contacts are gathered, not delivered.
    virtual void step(float dt) = 0;
    // Delivers the contacts gathered by the last step to the components of both objects.
    virtual void deliverContacts() = 0;
    // The first non-trigger collider on the straight line from `from` to `to`.
    virtual std::optional<LineHit> lineTest(glm::vec3 from, glm::vec3 to) = 0;
};

class NullPhysicsWorld final : public PhysicsWorld {
  public:
    void step(float) override {}
    void deliverContacts() override {}
    std::optional<LineHit> lineTest(glm::vec3, glm::vec3) override { return std::nullopt; }
};

} // namespace hr
