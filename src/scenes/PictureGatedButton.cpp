#include "scenes/PictureGatedButton.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Widgets.h"

namespace hr {

void PictureGatedButton::follow() {
    Button* button = object().getComponent<Button>();
    const Image* picture = object().getComponent<Image>();
    // Switched off rather than made not interactable: a locked truck's select button leaves
    // no greyed-out box behind the card's LOCKED badge.
    if (button && picture && button->enabled() != picture->enabled())
        button->setEnabled(picture->enabled());
}

} // namespace hr
