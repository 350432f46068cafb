/*
 * Looks up the image widget once; without one, m_Image stays untouched.
 */
#include "presentation/ImgChange.h"

#include "platform/core/SceneObject.h"

namespace hr {

void ImgChange::onStart() {
    if (auto* image = object().getComponent<Image>()) m_Image = image->ref<Image>();
}

} // namespace hr
