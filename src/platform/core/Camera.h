// Marks the object a view of the scene is drawn from, with its lens; the orbit cameras act only
// on an object that carries one, and a host draws the scene through it (its chase camera too,
// while it stands in for this one).
#pragma once

#include "platform/core/Component.h"

namespace hr {

// What a view is seen through: its vertical field of view and the depths it draws between.
// The near plane lies no closer than this by default: the flat layers on the ground (roads,
// junctions, markings) sit centimetres apart and need the depth precision.
struct Lens {
    float fieldOfViewDegrees = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

struct Camera final : Component {
    Lens lens;
};

} // namespace hr
