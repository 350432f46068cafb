// On a scene's camera object: how a host's chase camera frames the driven truck while it stands
// in for that camera (the near, far and cab views). The near and far views look through the
// camera's own lens (its Camera component); the cab view through a wider one of its own. The
// scene says how its truck is followed; a host shows the defaults, the values below, only when
// the camera carries none.
#pragma once

#include "platform/core/Component.h"

namespace hr {

// Where a view sits: `behind` metres behind the back of the rig and `rise` metres above its
// roof, each plus so much per metre of the rig's length (truck and trailer).
struct ChaseDistance {
    float behind = 0.0f;
    float behindPerMetre = 0.0f;
    float rise = 0.0f;
    float risePerMetre = 0.0f;
};

struct ChaseTuning {
    ChaseDistance nearView{8.0f, 0.6f, 1.5f, 0.3f};
    ChaseDistance farView{14.0f, 0.9f, 3.0f, 0.5f};
    float cabFovDegrees = 65.0f; // vertical, from the driver's seat
};

struct ChaseView final : Component {
    ChaseTuning tuning;
};

} // namespace hr
