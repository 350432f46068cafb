/*
 * Switches scenes and destroys objects at one point, the end of the frame, so that steps still
 * running never lose what they work on. Load and destroy requests only leave a note (a name, a
 * handle with a countdown, a weak reference), and endOfFrame works these off: removals first, then
 * at most one scene replacement. The component lists hold bare pointers, so removed components
 * must be struck from them before the objects that own them are released.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"

#include <algorithm>

namespace hr {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontUnload")) {}

SceneManager::~SceneManager() {
    shutdown();
}

// The persistent scene is emptied but kept, so searches and a second call, such as the
// destructor's, still find it there.
void SceneManager::shutdown() {
    // Removal hooks run while every engine service is still in place.
    if (active_) active_->removeAll();
    if (persistent_) persistent_->removeAll();
    active_.reset();
    destroyQueue_.clear();
}

// Registering a name again replaces its builder; a load already requested uses the new one, as the
// builder is looked up only at the replacement.
void SceneManager::registerScene(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::has(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

bool SceneManager::loadScene(std::string_view name) {
    if (!has(name)) {
        engine_.log().error("Cannot load scene '" + std::string(name) +
                            "': no scene of that name is registered");
        return false;
    }
    // A later request in the same frame overwrites this one: the last name wins.
    pendingLoad_ = std::string(name);
    return true;
}

std::shared_ptr<const SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    if (!has(name)) {
        engine_.log().error("Cannot load scene '" + std::string(name) +
                            "': no scene of that name is registered");
        // The caller gets a handle even on failure, never null; its done stays false and its
        // progress 0.
        auto failed = std::make_shared<SceneLoad>();
        failed->sceneName = std::string(name);
        return failed;
    }
    // A newer request takes the place of a waiting one, whose handle then never reports done.
    pendingAsync_ = std::make_shared<SceneLoad>();
    pendingAsync_->sceneName = std::string(name);
    asyncFrameEndsLeft_ = 2; // the end of the request's frame, then one whole frame more
    return pendingAsync_;
}

bool SceneManager::loadNow(std::string_view name) {
    if (!loadScene(name)) return false;
    // Taking the name back out keeps the next endOfFrame from loading the same scene a second
    // time.
    const std::string target = std::exchange(pendingLoad_, {});
    replaceWith(target);
    return true;
}

SceneObject* SceneManager::find(std::string_view name) const {
    if (active_)
        if (auto* o = active_->find(name)) return o;
    return persistent_->find(name);
}

SceneObject* SceneManager::findWithTag(std::string_view tag) const {
    if (active_)
        if (auto* o = active_->findWithTag(tag)) return o;
    return persistent_->findWithTag(tag);
}

SceneObject* SceneManager::findPath(std::string_view path) const {
    // Both scenes are matched before choosing, so an active surviving object wins over an inactive
    // one in the active scene.
    return preferActive(objectsAtPath(*this, path));
}

void SceneManager::forgetRemoved() {
    auto gone = [](Component* c) { return c == nullptr || c->removed_; };
    order_.erase(std::remove_if(order_.begin(), order_.end(), gone), order_.end());
    for (auto* list : {&updating_, &fixedUpdating_, &lateUpdating_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    awaitingStart_.erase(std::remove_if(awaitingStart_.begin(), awaitingStart_.end(), gone),
                         awaitingStart_.end());
}

void SceneManager::forgetIdle() {
    // Without a start since the last pass nothing new can be idle, so the scan is skipped.
    // Components not yet started stay listed whatever steps they have.
    if (!startedSinceForget_) return;
    startedSinceForget_ = false;
    auto idle = [](Component* c) { return c->started() && !c->steps().update; };
    updating_.erase(std::remove_if(updating_.begin(), updating_.end(), idle), updating_.end());
}

std::size_t SceneManager::componentCount() const {
    return static_cast<std::size_t>(
        std::count_if(order_.begin(), order_.end(), [](Component* c) { return !c->removed_; }));
}

void SceneManager::queueDestroy(SceneObject& object) {
    destroyQueue_.push_back(object.ref());
}

void SceneManager::removeDestroyed() {
    // Removal hooks may destroy more objects; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        // The batch is taken out first, since removal hooks may add to destroyQueue_ while it is
        // walked; their additions form the next round.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue)
            if (SceneObject* o = ref.get()) o->removeSubtree();
        forgetRemoved();
        for (auto& ref : queue) {
            SceneObject* o = ref.get();
            // Already released in this loop: queued twice, or gone with a parent queued before it.
            if (!o) continue;
            if (SceneObject* parent = o->parent()) {
                auto& siblings = parent->children_;
                siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                              [o](const auto& c) { return c.get() == o; }),
                               siblings.end());
            } else {
                o->scene().releaseRoot(*o);
            }
        }
    }
}

void SceneManager::endOfFrame() {
    removeDestroyed();
    forgetIdle();
    std::string target;
    // A direct load beats a background one, which is dropped with progress 0 and done still false.
    if (!pendingLoad_.empty()) {
        target = std::exchange(pendingLoad_, {});
        if (pendingAsync_) pendingAsync_->progress = 0.0f;
        pendingAsync_.reset();
    } else if (pendingAsync_) {
        // Requested during frame N, the count goes from 2 to 1 at the end of N (progress 0.9) and
        // to 0 at the end of N+1, when the scene is replaced.
        if (--asyncFrameEndsLeft_ <= 0) {
            target = pendingAsync_->sceneName;
            pendingAsync_->progress = 1.0f;
            pendingAsync_->done = true;
            pendingAsync_.reset();
        } else {
            pendingAsync_->progress = 0.9f;
        }
    }
    // Both requests are cleared by now, so a load asked for by the builder or a creation step
    // waits for the next frame end.
    if (!target.empty()) replaceWith(target);
}

void SceneManager::replaceWith(const std::string& name) {
    auto builder = builders_.find(name);
    if (builder == builders_.end()) return;
    if (active_) {
        active_->removeAll();
        // Objects queued by the old scene's removal hooks go now, while that scene still exists.
        removeDestroyed();
        active_.reset();
    }
    active_ = std::make_unique<Scene>(engine_, name);
    ++loadCount_;
    active_->building_ = true;
    builder->second(*active_);
    // Cleared before the creation steps below, which wait while it is set. They walk a copy of the
    // roots, because a step may add or release roots, and the copy keeps each one alive until the
    // loop ends.
    active_->building_ = false;
    // Every creation step of the load runs before any start step, in creation order.
    auto roots = active_->roots_;
    for (auto& r : roots)
        r->runCreationSteps();
}

} // namespace hr
