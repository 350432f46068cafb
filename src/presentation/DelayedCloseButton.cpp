/*
 * Waits three seconds in a sequence begun at start, then activates the referenced object if it
 * still resolves.
 */
#include "presentation/DelayedCloseButton.h"

#include "platform/core/SceneObject.h"

namespace hr {

namespace {
constexpr float kDelaySeconds = 3.0f;
}

void DelayedCloseButton::onStart() {
    startSequence(showLater());
}

Sequence DelayedCloseButton::showLater() {
    co_await waitSeconds(kDelaySeconds);
    if (SceneObject* button = closeButton.get()) button->setActive(true);
}

} // namespace hr
