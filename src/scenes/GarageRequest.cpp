/*
 * Keeps a waiting request as an object in the persistent scene: posting creates one unless one is
 * already open, and taking marks it used and destroys it, which GarageOnRequest does at start.
 */
#include "scenes/GarageRequest.h"

#include "frontend/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace hr {

namespace {
GarageRequest* findOpen(Engine& engine) {
    GarageRequest* found = nullptr;
    engine.scenes().persistentScene().forEachObject([&found](SceneObject& object) {
        if (found || object.destroyPending()) return;
        if (auto* request = object.getComponent<GarageRequest>(); request && !request->used())
            found = request;
    });
    return found;
}
} // namespace

void GarageRequest::post(Engine& engine) {
    if (findOpen(engine)) return;
    engine.scenes().persistentScene().createObject(kObjectName).addComponent<GarageRequest>();
}

bool GarageRequest::take(Engine& engine) {
    GarageRequest* request = findOpen(engine);
    if (!request) return false;
    request->used_ = true;
    request->object().destroy();
    return true;
}

void GarageOnRequest::onStart() {
    // The request is taken before the menu is looked up, so it is spent even when no menu is set.
    if (!GarageRequest::take(engine())) return;
    if (MenuManager* m = menu.get()) m->play();
}

} // namespace hr
