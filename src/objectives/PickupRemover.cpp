/*
 * Checks the tag of each entering object, so those without it stay.
 */
#include "objectives/PickupRemover.h"

#include "objectives/ObjectiveTags.h"
#include "platform/core/SceneObject.h"

namespace hr {

void PickupRemover::onTriggerEnter(SceneObject& other) {
    if (other.compareTag(tags::kPickup)) other.destroy();
}

} // namespace hr
