// What the chase camera learns from the scene: the rig it frames, sized by what the rig's
// objects draw, and the line of sight that the scene's walls cut short.
#pragma once

#include "platform/camera/CameraRig.h"

#include <functional>

namespace hr {

class Scene;
class SceneObject;

// The box round what `root` and its descendants draw, in root's own axes about its origin;
// `skip` and what hangs below it are left out.
using BoundsOf = std::function<LocalBox(const SceneObject& root, const SceneObject* skip)>;

struct RigMotion {
    float forwardSpeed = 0.0f; // m/s along the truck's nose
    bool inReverse = false;    // the driver has put it in reverse
};

// The truck `player` (its child "Cab", when it has one, is the cab view's box) and the
// `trailer` it pulls, if any, as the chase camera frames them.
RigView frameRig(const SceneObject& player, const SceneObject* trailer, const RigMotion& motion,
                 const BoundsOf& bounds);

// Walls and every other solid thing, signs' boards and gantries' beams too, stop the view; the
// rig itself and loose things (cones, other trailers) never push the camera about.
SightLine sightLineIn(Scene& scene, const SceneObject& player, const SceneObject* trailer);

} // namespace hr
