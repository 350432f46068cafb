/*
 * Caches its object's Image at start; finding none leaves `image` unchanged.
 */
#include "presentation/ImageHolder.h"

#include "platform/core/SceneObject.h"

namespace hr {

void ImageHolder::onStart() {
    if (auto* found = object().getComponent<Image>()) image = found->ref<Image>();
}

} // namespace hr
