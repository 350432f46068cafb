/*
 * Keeps the request solely as an object in the persistent scene: posting, asking and taking each
 * search for it through findOpen, and taking marks it used before destroying its object, so a
 * second take in the same frame finds nothing.
 */
#include "levels/NextLevelRequest.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hr {

namespace {
NextLevelRequest* findOpen(Engine& engine) {
    NextLevelRequest* found = nullptr;
    engine.scenes().persistentScene().forEachObject([&found](SceneObject& object) {
        // Returning skips just this object and the walk goes on, so the first open request found
        // is kept.
        if (found || object.destroyPending()) return;
        if (auto* request = object.getComponent<NextLevelRequest>())
            if (!request->used()) found = request;
    });
    return found;
}
} // namespace

void NextLevelRequest::post(Engine& engine) {
    if (findOpen(engine)) return;
    SceneObject& holder = engine.scenes().persistentScene().createObject(std::string(kObjectName));
    holder.addComponent<NextLevelRequest>();
}

bool NextLevelRequest::pending(Engine& engine) {
    return findOpen(engine) != nullptr;
}

bool NextLevelRequest::take(Engine& engine) {
    NextLevelRequest* request = findOpen(engine);
    if (!request) return false;
    request->used_ = true;
    request->object().destroy();
    return true;
}

bool NextLevelRequest::scheduleOn(Component& menu) {
    if (!take(menu.engine())) return false;
    menu.invoke(kOperation, kDelaySeconds);
    return true;
}

} // namespace hr
