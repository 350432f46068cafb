#include "objectives/CheckPoint.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hr {

CheckPoint* CheckPoint::current(Engine& engine) {
    return engine.directory().find<CheckPoint>();
}

void CheckPoint::onStart() {
    engine().directory().publish(*this);
}

void CheckPoint::onTriggerEnter(SceneObject& /*other*/) {
    // No tag test: the truck, its trailer or any other moving body counts.
    recordedPosition = object().position();
    recordedRotation = object().rotation();
    recordedObject = object().ref();
    engine().log().info("CheckPoint: " + object().name());
}

} // namespace hr
