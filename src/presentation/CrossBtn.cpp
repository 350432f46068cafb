/*
 * Starts a timed sequence that activates the referenced object, provided the reference still
 * resolves when the wait ends.
 */
#include "presentation/CrossBtn.h"

#include "platform/core/SceneObject.h"

namespace hr {

namespace {
constexpr float kDelaySeconds = 3.0f;
}

void CrossBtn::onStart() {
    startSequence(showLater());
}

Sequence CrossBtn::showLater() {
    co_await waitSeconds(kDelaySeconds);
    if (SceneObject* button = crossBtn.get()) button->setActive(true);
}

} // namespace hr
