/*
 * Looks up the renderer once at start, then polls the stored mode settings each frame and writes
 * the matching texture into that renderer's first material.
 */
#include "presentation/ChangeAlbedo.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineNames.h"
#include "platform/core/SceneObject.h"
#include "state/Keys.h"

namespace hr {

namespace {}

void ChangeAlbedo::onStart() {
    if (auto* renderer = object().getComponent<Renderer>()) m_Renderer = renderer->ref<Renderer>();
}

void ChangeAlbedo::onUpdate() {
    Renderer* renderer = m_Renderer.get();
    Material* material = renderer ? renderer->material(0) : nullptr;
    if (!material) return; // nothing to dress; the mode-1 look waits for a renderer
    const SettingsStore& store = engine().store();
    if (chk && store.getInt(keys::kMode1, 0) == 1) {
        material->setTexture(kMainTexture, m_MainTexture2);
        chk = false;
    }
    // Runs after the mode-1 step, so with both settings at 1 the mode-2 texture is the one that
    // stays.
    if (store.getInt(keys::kMode2, 0) == 1) material->setTexture(kMainTexture, m_MainTexture);
}

} // namespace hr
