// A collider: the shape an object has for physics. Without a RigidBody on the object or an
// ancestor it is static (it follows the object when code moves it); under a RigidBody it is
// part of that body. A trigger collider reports overlaps (onTriggerEnter/Stay/Exit) and never
// pushes anything. A view-only collider (static ones alone) stops a camera's line of sight and
// nothing else: trucks pass through it and wheels do not stand on it.
#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Shape.h"

#include <vector>

namespace hr {

class BulletWorld;
namespace physics_detail {
struct ColliderEntry;
struct WorldImpl;
} // namespace physics_detail

class Collider final : public Component {
  public:
    explicit Collider(Shape shape = Shape{});
    explicit Collider(std::vector<Shape> shapes);
    ~Collider() override;

    // Several shapes make a compound collider. Changes take effect at the next physics step.
    const std::vector<Shape>& shapes() const { return shapes_; }
    void setShape(Shape shape);
    void setShapes(std::vector<Shape> shapes);
    // Offset of every shape from the object's origin, in the object's frame.
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    bool isViewOnly() const { return viewOnly_; }
    void setViewOnly(bool viewOnly);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float restitution() const { return restitution_; }
    void setRestitution(float restitution);

    void onCreate() override;
    void onRemove() override;

  private:
    friend class BulletWorld;
    friend struct physics_detail::WorldImpl;
    void changed();

    std::vector<Shape> shapes_;
    glm::vec3 center_{0.0f};
    bool trigger_ = false;
    bool viewOnly_ = false;
    float friction_ = 0.6f;
    float restitution_ = 0.0f;
    BulletWorld* world_ = nullptr;
    physics_detail::ColliderEntry* entry_ = nullptr;
};

} // namespace hr
