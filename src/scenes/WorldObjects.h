// The map as scene objects: the terrain, roads, water and the hazards of water and the map's
// edge, the sites with their buildings, signs and yards, bridges with rails and piers, woods.
#pragma once

#include "content/Content.h"

namespace hr {

class Scene;
class SceneObject;

// Builds the world under a new root object "World" and returns it.
SceneObject& buildWorldObjects(Scene& scene, const Content& content);

// How far above the ground a hazard or trigger zone reaches: tall enough to meet a chassis.
inline constexpr float kZoneHeight = 4.0f;

} // namespace hr
