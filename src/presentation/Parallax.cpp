/*
 * Derives the offset from absolute time instead of adding steps, so uneven frames cannot make it
 * drift.
 */
#include "presentation/Parallax.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Widgets.h"

namespace hr {

void Parallax::onUpdate() {
    offset.x = start + static_cast<float>(engine().time().time()) * speed;
    if (Image* image = object().getComponent<Image>()) image->material.textureOffset = offset;
}

} // namespace hr
