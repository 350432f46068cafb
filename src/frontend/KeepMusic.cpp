#include "frontend/KeepMusic.h"

#include "platform/core/SceneObject.h"

namespace hr {

Ref<KeepMusic> KeepMusic::Instance;

void KeepMusic::onCreate() {
    object().markPersistent();
    KeepMusic* current = Instance.get();
    if (!current || current->object().destroyPending()) {
        Instance = ref<KeepMusic>();
        return;
    }
    // Inactive at once, so the copy's music neither starts nor runs alongside the first.
    object().setActive(false);
    object().destroy();
}

} // namespace hr
