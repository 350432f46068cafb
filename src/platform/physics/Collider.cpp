/*
 * Stores a collider's shape settings and tells the scene's Bullet world when they change. Setters
 * write the field first, then call changed(), which passes the whole collider on, not the single
 * value. The link to the world is made in onCreate and given up in onRemove.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BulletInternal.h"
#include "platform/physics/BulletWorld.h"

namespace hr {

Collider::Collider(Shape shape) : shapes_{std::move(shape)} {}
Collider::Collider(std::vector<Shape> shapes) : shapes_(std::move(shapes)) {}
Collider::~Collider() = default;

void Collider::setShape(Shape shape) {
    // Replaces the whole list, so a compound of three shapes becomes a single one.
    shapes_ = {std::move(shape)};
    changed();
}

void Collider::setShapes(std::vector<Shape> shapes) {
    shapes_ = std::move(shapes);
    changed();
}

void Collider::setCenter(glm::vec3 center) {
    center_ = center;
    changed();
}

void Collider::setTrigger(bool trigger) {
    // Setting the same value again must not notify the world.
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    changed();
}

void Collider::setViewOnly(bool viewOnly) {
    if (viewOnly_ == viewOnly) return;
    viewOnly_ = viewOnly;
    changed();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    changed();
}

void Collider::setRestitution(float restitution) {
    restitution_ = restitution;
    changed();
}

void Collider::changed() {
    // world_ starts null, so setters called before onCreate only store their values.
    if (world_) world_->changed(*this);
}

void Collider::onCreate() {
    if (BulletWorld* world = BulletWorld::of(scene())) {
        world->attach(*this);
        return;
    }
    // Without a Bullet world the component stays on its object and only logs.
    engine().log().warning("Collider on '" + object().path() +
                           "' has no physics world: the engine was set up without physics");
}

void Collider::onRemove() {
    if (world_) world_->detach(*this);
}

} // namespace hr
