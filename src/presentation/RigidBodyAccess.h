// Rigid-body steps shared by the orbit cameras.
#pragma once

namespace hr {

class SceneObject;

// Freezes the rotation of the rigid body on `object`, if it has one.
void freezeRotationIfBody(SceneObject& object);

} // namespace hr
