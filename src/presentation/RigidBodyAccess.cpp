/*
 * Needs just a forward declaration from callers, which keeps the physics headers out of them.
 */
#include "presentation/RigidBodyAccess.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace hr {

void freezeRotationIfBody(SceneObject& object) {
    if (auto* body = object.getComponent<RigidBody>()) body->setFreezeRotation(true);
}

} // namespace hr
