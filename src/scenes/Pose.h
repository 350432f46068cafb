// Stands a scene object on a point of the map at a height, turned about the vertical.
#pragma once

#include "content/Geometry.h"
#include "platform/core/SceneObject.h"

namespace hr {

inline void pose(SceneObject& o, glm::vec2 at, float y, float yaw) {
    o.setPosition(geo::lift(at, y));
    o.setEulerAngles({0.0f, yaw, 0.0f});
}

} // namespace hr
