// A scene: the root objects it owns and its physics world. Built by a registered builder.
#pragma once

#include "platform/core/PhysicsWorld.h"
#include "platform/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Engine;

class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    PhysicsWorld& physics() const { return *physics_; }

    // A new object, a root of this scene or a child of `parent`.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }

    // Search of this scene only. Name and tag searches return the first active object.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    // The object at "Name" or "A/B/C", active by preference (see ObjectPath.h).
    SceneObject* findPath(std::string_view path) const;
    template <class F> void forEachObject(F&& visit, bool includeInactive = true) const {
        for (const auto& r : roots_)
            visitTree(*r, visit, includeInactive);
    }

    // True while the builder runs: creation steps wait until the whole scene is built.
    bool building() const { return building_; }

  private:
    friend class SceneObject;
    friend class SceneManager;
    template <class F> static void visitTree(SceneObject& o, F& visit, bool includeInactive) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        visit(o);
        for (const auto& c : o.children())
            visitTree(*c, visit, includeInactive);
    }
    void adoptRoot(std::shared_ptr<SceneObject> object);
    std::shared_ptr<SceneObject> releaseRoot(SceneObject& object);
    void removeAll();

    Engine& engine_;
    std::string name_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::unique_ptr<PhysicsWorld> physics_;
    bool building_ = false;
};

} // namespace hr
