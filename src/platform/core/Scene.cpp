/*
 * Owns the root objects of a scene and, through them, the whole tree. Children are held by their
 * parents, so creating, moving or dropping an object is a matter of which list holds its shared
 * pointer. Teardown runs in two phases, hooks and then memory, and the searches are walks over the
 * same tree.
 */
#include "platform/core/Scene.h"

#include "platform/core/ObjectPath.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace hr {

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), physics_(engine.makePhysicsWorld(*this)) {}

Scene::~Scene() {
    removeAll();
}

void Scene::removeAll() {
    // Removal hooks first (they may still talk to the physics world), then the memory.
    if (roots_.empty()) return;
    for (auto& r : roots_)
        r->removeSubtree();
    // The scene manager holds plain pointers to components and reads their removed flag here, so
    // this has to happen before clearing the roots frees them.
    engine_.scenes().forgetRemoved();
    roots_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    if (parent) {
        // The parent decides the scene, not the Scene this was called on, so an object and its
        // parent agree on where they live.
        object->scene_ = parent->scene_;
        object->parent_ = parent;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return ref;
}

void Scene::adoptRoot(std::shared_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

std::shared_ptr<SceneObject> Scene::releaseRoot(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    // This copy keeps the object alive once the list lets go of it; the caller must store it
    // elsewhere or the object dies.
    auto keep = *it;
    roots_.erase(it);
    return keep;
}

SceneObject* Scene::find(std::string_view name) const {
    SceneObject* found = nullptr;
    forEachObject(
        [&](SceneObject& o) {
            // The walk cannot be stopped early, so the test of `found` is what keeps the first
            // match from being overwritten by later ones.
            if (!found && o.name() == name && !o.destroyPending()) found = &o;
        },
        false);
    return found;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachObject(
        [&](SceneObject& o) {
            if (!found && o.tag() == tag && !o.destroyPending()) found = &o;
        },
        false);
    return found;
}

SceneObject* Scene::findPath(std::string_view path) const {
    return preferActive(objectsAtPath(*this, path));
}

} // namespace hr
