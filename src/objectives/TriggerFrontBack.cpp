#include "objectives/TriggerFrontBack.h"

#include "objectives/ParkingManager.h"
#include "platform/core/SceneObject.h"

namespace hr {

void TriggerFrontBack::onTriggerEnter(SceneObject& other) {
    report(other, true);
}

void TriggerFrontBack::onTriggerExit(SceneObject& other) {
    report(other, false);
}

void TriggerFrontBack::report(const SceneObject& other, bool inside) {
    ParkingManager* bay = manager.get();
    if (!bay) return;
    // No count of markers: the exit of any matching one clears the flag.
    if (triggerType == TriggerType::Back && other.compareTag("Back")) bay->tBack = inside;
    if (triggerType == TriggerType::Front && other.compareTag("Front")) bay->tFront = inside;
}

} // namespace hr
