/*
 * Copies the picture's enabled flag to the button beside it, on creation and again at every
 * update.
 */
#include "scenes/PictureGatedButton.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Widgets.h"

namespace hr {

void PictureGatedButton::follow() {
    Button* button = object().getComponent<Button>();
    const Image* picture = object().getComponent<Image>();
    if (button && picture) button->interactable = picture->enabled();
}

} // namespace hr
