// A scene object: name, tag, active flag, a place in the hierarchy, a pose, and its components.
// Its scene owns it; it owns its components and children. Everyone else holds a Ref.
// Axes: y up, z forward, x right; Euler angles in degrees, applied roll (z), pitch (x), yaw (y).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Scene;
class Engine;

// Euler angles (degrees; roll about z, then pitch about x, then yaw about y) and back.
glm::quat quatFromEuler(glm::vec3 degrees);
glm::vec3 eulerFromQuat(glm::quat rotation);

class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs the creation steps of components that have not had theirs; deactivating
    // ends the timed sequences of this object and its descendants for good.
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
    SceneObject& createChild(std::string name);
    // Moves this object under `newParent` (nullptr: a root of its scene), keeping its world pose.
    void setParent(SceneObject* newParent);
    // The first descendant (depth first, this object excluded) with that name, active or not.
    SceneObject* findChild(std::string_view name) const;

    // Pose. World values account for every parent.
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        posed();
    }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q) {
        localRotation_ = glm::normalize(q);
        posed();
    }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s) {
        localScale_ = s;
        posed();
    }
    glm::vec3 position() const;
    void setPosition(glm::vec3 worldPosition);
    glm::quat rotation() const;
    void setRotation(glm::quat worldRotation);
    glm::vec3 eulerAngles() const; // world, degrees, each in [0, 360)
    void setEulerAngles(glm::vec3 degrees);
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    // Turns the object about a world axis through a world point (pose and orientation change).
    void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    // Turns the object about its own axes by Euler angles in degrees.
    void rotateLocal(glm::vec3 degrees);
    glm::vec3 transformPoint(glm::vec3 local) const;
    // The product of the scales of this object and its parents.
    glm::vec3 localScaleInWorld() const;
    // Position, rotation and scale in the world at once, in one walk up the parents (each
    // alone walks them again for every level).
    struct WorldPose {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    WorldPose worldPose() const;
    // Counts the changes of this object's own pose and of its parent (see PoseStamp).
    std::uint32_t poseVersion() const { return poseVersion_; }
    // Something follows this object's world pose (a static collider on it or beneath it): its
    // pose writes, and those of every object above it, count in Engine::poseWrites. Kept
    // for good, and handed on to new parents.
    void markFollowed();
    bool followed() const { return followed_; }

    // Components. A component added to an active object of a running scene is created at once.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        c->steps_ = Component::stepsOf<T>();
        T& ref = *c;
        attach(c);
        return ref;
    }
    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object or a descendant, depth first; inactive ones only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Removal at the end of the frame, with the children.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    // Keeps the object (made a root if it is not) through every later scene load.
    void markPersistent();
    bool persistent() const;

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    Ref<SceneObject> ref() { return Ref<SceneObject>(shared_from_this()); }
    std::string path() const; // "Root/Child/..." for messages

    // Calls `hook` on every created, enabled component of this object (starting any that have
    // not started), as the physics world does to deliver trigger contacts.
    template <class F> void forEachLiveComponent(F&& hook) {
        auto snapshot = components_;
        for (auto& c : snapshot) {
            if (!activeInHierarchy_) return;
            if (c->removed_ || !c->created_ || !c->enabled_) continue;
            if (!c->started_) c->runStart();
            hook(*c);
        }
    }

  private:
    friend class Scene;
    friend class SceneManager;
    void attach(std::shared_ptr<Component> component);
    void propagateActive(bool parentActive);
    void runCreationSteps();
    void removeSubtree(); // removal hooks of every component below, then forget them
    void setSceneRecursive(Scene& scene);
    void posed(); // the pose was set: its version moves, and the engine's count if followed
    template <class T> void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_)
            child->collect<T>(out, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool followed_ = false;
    SceneObject* parent_ = nullptr;
    std::uint32_t poseVersion_ = 0; // beside the parent: a PoseStamp reads both, level by level
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

inline bool Component::live() const {
    return !removed_ && created_ && enabled_ && owner_ && owner_->activeInHierarchy();
}

// What an object's world pose depends on: each object up its chain of parents and how often
// its own pose was set. While it stays the same, so does the world pose, and whoever follows
// an object that stands still (a static collider) need not work the pose out again.
class PoseStamp {
  public:
    // Whether the object's world pose may differ from when it was last given; remembers it.
    bool changed(const SceneObject& object);

  private:
    static constexpr std::size_t kDepth = 8; // deeper chains are always taken as changed
    std::array<const SceneObject*, kDepth> chain_{};
    std::array<std::uint32_t, kDepth> versions_{};
    std::size_t depth_ = kDepth + 1; // never given
};

} // namespace hr
