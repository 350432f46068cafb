/*
 * Carries just the main picture from the source's chosen material to material 0 of its own
 * object's renderer, changing nothing when either is absent.
 */
#include "scenes/MaterialMirror.h"

#include "platform/core/EngineNames.h"
#include "platform/core/Media.h"
#include "platform/core/SceneObject.h"

namespace hr {

void MaterialMirror::copy() {
    Renderer* from = source.get();
    Renderer* to = object().getComponent<Renderer>();
    if (!from || !to || to->materials.empty()) return;
    const Material* look = from->material(sourceMaterial);
    if (!look) return;
    if (Texture t = look->mainTexture()) to->materials[0].setTexture(kMainTexture, t);
}

} // namespace hr
