/*
 * Keeps a tree of objects whose poses are stored relative to the parent and turned into world
 * values on demand by walking up the parents. Pose writes all go through posed(), whose version
 * counter lets a PoseStamp notice movement without recomputing a pose. Activity runs the other
 * way: each object caches whether it is active in the hierarchy, and changes are pushed down the
 * tree, running component creation steps unless the scene is still building. Removal has two
 * stages: destroy() only queues the object, and removeSubtree() later runs the hooks.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace hr {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const {
    return scene_->engine();
}

void SceneObject::posed() {
    ++poseVersion_;
    if (followed_) scene_->engine().notePoseWrite();
}

void SceneObject::markFollowed() {
    // Every object above a followed one is followed: the walk can stop at the first.
    for (SceneObject* o = this; o && !o->followed_; o = o->parent_)
        o->followed_ = true;
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject& SceneObject::createChild(std::string name) {
    return scene_->createObject(std::move(name), this);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    // Each child's whole subtree is searched before the next child, so a match deep under the
    // first child wins over a direct child further along.
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* found = c->findChild(name)) return found;
    }
    return nullptr;
}

void SceneObject::setParent(SceneObject* newParent) {
    if (newParent == parent_ || newParent == this) return;
    for (auto* p = newParent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // Read while the old parent is still in place, since both are worked out through parent_.
    // World scale is not kept: local scale 1 under a parent of scale 2 becomes world scale 1 at
    // the root.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    // Holds the object while it is in no child list; erasing the parent's pointer could otherwise
    // destroy it halfway through.
    std::shared_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& c) { return c.get() == this; });
        self = *it;
        siblings.erase(it);
    } else {
        self = scene_->releaseRoot(*this);
    }
    parent_ = newParent;
    posed();
    if (newParent) {
        // Comes after the release above, which needs the scene the object is leaving.
        if (newParent->scene_ != scene_) setSceneRecursive(*newParent->scene_);
        newParent->children_.push_back(self);
    } else {
        scene_->adoptRoot(self);
    }
    // The new ancestors must count their pose writes too, or moving one of them would go unnoticed
    // by whatever follows this object.
    if (followed_ && parent_) parent_->markFollowed();
    setPosition(worldPos);
    setRotation(worldRot);
    propagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::setSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& c : children_)
        c->setSceneRecursive(scene);
}

// --- pose -----------------------------------------------------------------------------

glm::vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

SceneObject::WorldPose SceneObject::worldPose() const {
    if (!parent_) return {localPosition_, localRotation_, localScale_};
    const WorldPose p = parent_->worldPose();
    // With the parent at x = 10, scale 2 and no rotation, a local x of 1 lands at 10 + 2 * 1 = 12.
    return {p.position + p.rotation * (p.scale * localPosition_), p.rotation * localRotation_,
            p.scale * localScale_};
}

glm::vec3 SceneObject::transformPoint(glm::vec3 local) const {
    const WorldPose p = worldPose();
    return p.position + p.rotation * (p.scale * local);
}

glm::vec3 SceneObject::localScaleInWorld() const {
    return parent_ ? parent_->localScaleInWorld() * localScale_ : localScale_;
}

void SceneObject::setPosition(glm::vec3 worldPosition) {
    if (!parent_) {
        localPosition_ = worldPosition;
        posed();
        return;
    }
    const glm::vec3 s = parent_->localScaleInWorld();
    const glm::vec3 rel = glm::inverse(parent_->rotation()) * (worldPosition - parent_->position());
    posed();
    // Undoes the parent's scale last: with the parent at x = 10 and scale 2, world x 14 gives rel
    // 4 and local 2. An axis of zero scale cannot be inverted, so its local value becomes 0
    // instead of infinity or NaN.
    localPosition_ = {s.x != 0 ? rel.x / s.x : 0.0f, s.y != 0 ? rel.y / s.y : 0.0f,
                      s.z != 0 ? rel.z / s.z : 0.0f};
}

glm::quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void SceneObject::setRotation(glm::quat worldRotation) {
    worldRotation = glm::normalize(worldRotation);
    posed();
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
}

namespace {
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    // fmod keeps the sign: -370 becomes -10, then 350.
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float; this brings it back to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
} // namespace

glm::quat quatFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 eulerFromQuat(glm::quat q) {
    // Inverse of qy * qx * qz: pitch from the forward vector's height, then yaw and roll.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Columns: right = m[0], up = m[1], forward = m[2].
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Within about a quarter degree of straight up or down, yaw and roll turn about the same line
    // and cannot be told apart. The other branch sets roll to 0 and reads the combined turn from
    // the right vector.
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)),
            wrapDegrees(glm::degrees(roll))};
}

glm::vec3 SceneObject::eulerAngles() const {
    return eulerFromQuat(rotation());
}
void SceneObject::setEulerAngles(glm::vec3 degrees) {
    setRotation(quatFromEuler(degrees));
}
glm::vec3 SceneObject::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 SceneObject::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 SceneObject::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void SceneObject::rotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    // Normalizing a zero axis would put NaN into the pose.
    if (glm::length(axis) == 0.0f) return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void SceneObject::rotateLocal(glm::vec3 degrees) {
    // Multiplying on the right turns about the object's own axes; rotateAround multiplies on the
    // left to turn about a world axis.
    localRotation_ = glm::normalize(localRotation_ * quatFromEuler(degrees));
    posed();
}

bool PoseStamp::changed(const SceneObject& object) {
    // Mostly nothing moved: compare first, and write only what differs.
    std::size_t k = 0;
    const SceneObject* o = &object;
    for (; o && k < depth_ && k < kDepth; o = o->parent(), ++k)
        if (chain_[k] != o || versions_[k] != o->poseVersion()) break;
    // Unchanged only if the walk ran out of parents exactly at the remembered depth; a chain that
    // lost its top levels matches so far but ends early.
    if (!o && k == depth_) return false;
    // Continues from the first mismatch: if only the parent moved, level 0 stays and levels 1 and
    // up are rewritten.
    for (; o; o = o->parent(), ++k) {
        if (k == kDepth) {
            // A depth of kDepth + 1 can never equal k, so a chain too deep to store reports a
            // change on each call, and so does the first call after it becomes short enough.
            depth_ = kDepth + 1;
            return true;
        }
        chain_[k] = o;
        versions_[k] = o->poseVersion();
    }
    depth_ = k;
    return true;
}

// --- activity and components ----------------------------------------------------------

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only the object's own flag changes; the effective state stays false
    // and nothing below is visited.
    propagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::propagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) {
        // Children may still need their creation step when they were never active before.
        if (now && !scene_->building()) runCreationSteps();
        return;
    }
    activeInHierarchy_ = now;
    engine().noteActivityChange();
    if (!now) engine().sequencer().stopAllOwnedBy(*this);
    if (now && !scene_->building()) {
        for (auto& c : components_)
            c->runCreate();
    }
    // The copy keeps the loop valid, and the children alive, if a hook adds, moves or drops
    // children.
    auto snapshot = children_;
    for (auto& c : snapshot)
        c->propagateActive(now);
}

void SceneObject::runCreationSteps() {
    if (!activeInHierarchy_) return;
    auto comps = components_;
    for (auto& c : comps) {
        // A creation step may deactivate this object; the remaining components then wait for a
        // later activation.
        if (!activeInHierarchy_) return;
        c->runCreate();
    }
    auto snapshot = children_;
    for (auto& c : snapshot)
        c->runCreationSteps();
}

void SceneObject::attach(std::shared_ptr<Component> component) {
    // Set before registration and creation, so the component can already reach its object in both.
    component->owner_ = this;
    components_.push_back(component);
    engine().scenes().registerComponent(*component);
    if (activeInHierarchy_ && !scene_->building()) component->runCreate();
}

void SceneObject::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    engine().scenes().queueDestroy(*this);
}

void SceneObject::removeSubtree() {
    auto& seq = engine().sequencer();
    seq.stopAllOwnedBy(*this);
    for (auto& c : components_) {
        if (c->removed_) continue;
        // Components that never had their creation step get no removal hook. The removed_ flag
        // keeps a second pass from calling it again.
        if (c->created_) c->onRemove();
        c->removed_ = true;
        // Follows onRemove, so delayed calls scheduled inside that hook are dropped as well.
        seq.cancelAllOf(*c);
    }
    for (auto& child : children_)
        child->removeSubtree();
}

void SceneObject::markPersistent() {
    if (persistent()) return;
    // Only a root can be handed from scene to scene, so a child is detached first, keeping its
    // world position and rotation.
    if (parent_) setParent(nullptr);
    Scene& keep = engine().scenes().persistentScene();
    auto self = scene_->releaseRoot(*this);
    setSceneRecursive(keep);
    keep.adoptRoot(self);
}

bool SceneObject::persistent() const {
    // Derived from the scene rather than a flag, so descendants of a persistent object count too,
    // and reparenting under an object of another scene ends it.
    return scene_ == &engine().scenes().persistentScene();
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

} // namespace hr
