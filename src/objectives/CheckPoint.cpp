#include "objectives/CheckPoint.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hr {

Ref<CheckPoint> CheckPoint::instance;

void CheckPoint::onStart() {
    instance = ref<CheckPoint>();
}

void CheckPoint::onTriggerEnter(SceneObject& /*other*/) {
    // No tag test: the truck, its trailer or any other moving body counts.
    recordedPosition = object().position();
    recordedRotation = object().rotation();
    recordedObject = object().ref();
    engine().log().info("CheckPoint: " + object().name());
}

} // namespace hr
