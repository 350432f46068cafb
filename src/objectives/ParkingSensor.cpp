#include "objectives/ParkingSensor.h"

#include "objectives/ParkingManager.h"
#include "platform/core/SceneObject.h"

namespace hr {

void ParkingSensor::onTriggerEnter(SceneObject& other) {
    report(other, true);
}

void ParkingSensor::onTriggerExit(SceneObject& other) {
    report(other, false);
}

void ParkingSensor::report(const SceneObject& other, bool inside) {
    ParkingManager* bay = manager.get();
    if (!bay) return;
    // No count of markers: the exit of any matching one clears the flag.
    if (triggerType == TriggerType::Back && other.compareTag("Back")) bay->backInPlace = inside;
    if (triggerType == TriggerType::Front && other.compareTag("Front")) bay->frontInPlace = inside;
}

} // namespace hr
