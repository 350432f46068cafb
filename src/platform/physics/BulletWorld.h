// The physics world of one scene, on Bullet (kept out of sight: no Bullet type in this header).
// Install it with useBulletPhysics(config) or config.physicsFactory = bulletPhysics().
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/PhysicsWorld.h"
#include "platform/physics/SurfaceMap.h"

#include <functional>
#include <memory>

namespace hr {

class Collider;
class RigidBody;
namespace physics_detail {
struct WorldImpl;
}

class BulletWorld final : public PhysicsWorld {
  public:
    explicit BulletWorld(Scene& scene);
    ~BulletWorld() override;
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void step(float dt) override;
    void deliverContacts() override;
    std::optional<LineHit> lineTest(glm::vec3 from, glm::vec3 to,
                                    const LineFilter& filter = {}) override;

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 gravity);
    // Physics steps run so far.
    long long stepCount() const;

    // What the ground is made of where the wheels roll (asphalt everywhere without a map).
    void setSurfaces(std::shared_ptr<const SurfaceMap> surfaces);
    SurfaceKind surfaceAt(glm::vec3 point) const;

    // The Bullet world of a scene, or nullptr when the scene has another kind of world.
    static BulletWorld* of(Scene& scene);

    // For the platform's own physics code (colliders, bodies, the vehicle package).
    physics_detail::WorldImpl& impl() { return *impl_; }

  private:
    friend class Collider;
    friend class RigidBody;
    void attach(Collider& collider);
    void detach(Collider& collider);
    void changed(Collider& collider);
    void attach(RigidBody& body);
    void detach(RigidBody& body);
    void changed(RigidBody& body);

    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

// The factory the engine calls for each new scene.
std::function<std::unique_ptr<PhysicsWorld>(Scene&)> bulletPhysics();
void useBulletPhysics(EngineConfig& config);
// A configuration with Bullet physics installed.
inline EngineConfig withBulletPhysics(EngineConfig config = {}) {
    useBulletPhysics(config);
    return config;
}

} // namespace hr
