// Marks the object a view of the scene is drawn from, with its lens; the orbit cameras act only
// on an object that carries one.
#pragma once

#include "platform/core/Component.h"

namespace hr {

struct Camera final : Component {
    float fieldOfViewDegrees = 60.0f; // vertical
    float nearClip = 0.1f;
    float farClip = 1000.0f;
};

} // namespace hr
