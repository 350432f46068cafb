/*
 * Compares the tag of whatever enters the trigger and destroys only a match.
 */
#include "objectives/DestroyObj.h"

#include "objectives/ObjectiveTags.h"
#include "platform/core/SceneObject.h"

namespace hr {

void DestroyObj::onTriggerEnter(SceneObject& other) {
    if (other.compareTag(tags::kPickup)) other.destroy();
}

} // namespace hr
