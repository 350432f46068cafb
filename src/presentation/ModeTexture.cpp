/*
 * Looks up the renderer once at start, then polls the two stored mode settings each frame and
 * writes the main texture of the renderer's first material.
 */
#include "presentation/ModeTexture.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineNames.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "state/Keys.h"

namespace hr {

namespace {}

void ModeTexture::onStart() {
    if (auto* found = object().getComponent<Renderer>()) renderer = found->ref<Renderer>();
}

void ModeTexture::onUpdate() {
    Renderer* own = renderer.get();
    Material* material = own ? own->material(0) : nullptr;
    if (!material) return; // nothing to dress; the mode-1 look waits for a renderer
    const SettingsStore& store = SettingsStore::of(engine());
    if (modeOneLookPending && store.getInt(keys::kMode1, 0) == 1) {
        material->setTexture(kMainTexture, modeOneLook);
        modeOneLookPending = false;
    }
    // Comes after the mode-1 step, so when both settings are 1 the mode-2 look is what stays.
    if (store.getInt(keys::kMode2, 0) == 1) material->setTexture(kMainTexture, modeTwoLook);
}

} // namespace hr
