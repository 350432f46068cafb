#include "frontend/KeepMusic.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hr {

KeepMusic* KeepMusic::current(Engine& engine) {
    return engine.directory().find<KeepMusic>();
}

void KeepMusic::onCreate() {
    object().markPersistent();
    KeepMusic* playing = current(engine());
    if (!playing || playing->object().destroyPending()) {
        engine().directory().publish(*this);
        return;
    }
    // Inactive at once, so the copy's music neither starts nor runs alongside the first.
    object().setActive(false);
    object().destroy();
}

} // namespace hr
