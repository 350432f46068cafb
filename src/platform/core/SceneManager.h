// Scenes by name: the registry of builders, the active scene, loads at once and in the
// background, and the objects that survive every load. It also keeps every component in
// creation order, which is the order of the per-frame steps.
#pragma once

#include "platform/core/Scene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Engine;

// The state of a background load, as the caller sees it.
struct SceneLoad {
    std::string sceneName;
    bool done = false;
    float progress = 0.0f;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    // Removes every scene and surviving object (their removal hooks run).
    void shutdown();

    void registerScene(std::string name, Builder builder);
    bool has(std::string_view name) const;

    // Replaces the scene at the end of this frame; steps after the request still run.
    // An unknown name logs an error and changes nothing.
    bool loadScene(std::string_view name);
    // Completes after at least one more frame, then replaces the scene at the end of that frame.
    std::shared_ptr<const SceneLoad> loadSceneAsync(std::string_view name);
    // Hosts: load the start scene now, outside any frame.
    bool loadNow(std::string_view name);

    Scene* active() const { return active_.get(); }
    // How many scenes have been made active so far: a change tells a host that a new scene
    // (even one of the same name) replaced the one it saw.
    std::uint64_t loadCount() const { return loadCount_; }
    std::string activeName() const { return active_ ? active_->name() : std::string(); }
    // Holds the objects marked persistent.
    Scene& persistentScene() { return *persistent_; }
    const Scene& persistentScene() const { return *persistent_; }

    // Searches the active scene, then the surviving objects. A path search takes the first
    // active object at the path in either, or failing that the first inactive one (ObjectPath.h).
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    SceneObject* findPath(std::string_view path) const;

    // Engine frame hooks.
    // Visit, in creation order, only the components a frame step can concern (a scene holds
    // thousands of renderers and colliders that have none once started): those with an update
    // and those not started yet; those with a fixed update; those with a late update.
    // Components added during the loop are visited too (they start before their update).
    template <class F> void forEachUpdating(F&& step) { visit(updating_, step); }
    template <class F> void forEachFixedUpdating(F&& step) { visit(fixedUpdating_, step); }
    template <class F> void forEachLateUpdating(F&& step) { visit(lateUpdating_, step); }
    void registerComponent(Component& c) {
        order_.push_back(&c);
        updating_.push_back(&c);
        if (c.steps().fixedUpdate) fixedUpdating_.push_back(&c);
        if (c.steps().lateUpdate) lateUpdating_.push_back(&c);
    }
    // Drops the started components without an update from forEachUpdating.
    void forgetIdle();
    // A component started: forgetIdle has something to look for.
    void noteStart() { startedSinceForget_ = true; }
    // Created components wait here for their start step (frame step 2 looks at these only).
    void awaitStart(Component& c) { awaitingStart_.push_back(&c); }
    template <class F> void forEachAwaitingStart(F&& step) {
        auto pending = std::move(awaitingStart_);
        awaitingStart_.clear();
        for (Component* c : pending)
            if (c && !step(*c)) awaitingStart_.push_back(c); // not live yet: keep waiting
    }
    // Forgets removed components; runs before their memory goes.
    void forgetRemoved();
    void queueDestroy(SceneObject& object);
    // Frame step 9: removes destroyed objects, then replaces the scene if a load is due.
    void endOfFrame();
    std::size_t componentCount() const;

  private:
    void replaceWith(const std::string& name);
    void removeDestroyed();

    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::uint64_t loadCount_ = 0;
    std::unique_ptr<Scene> persistent_;
    template <class F> static void visit(const std::vector<Component*>& list, F& step) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (Component* c = list[i]) step(*c);
    }

    std::vector<Component*> order_;
    // subsequences of order_, for the frame's steps
    std::vector<Component*> updating_;
    std::vector<Component*> fixedUpdating_;
    std::vector<Component*> lateUpdating_;
    std::vector<Component*> awaitingStart_;
    bool startedSinceForget_ = true;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::string pendingLoad_;
    std::shared_ptr<SceneLoad> pendingAsync_;
    int asyncFrameEndsLeft_ = 0;
};

} // namespace hr
