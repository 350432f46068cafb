// Shuttles an object back and forth between two points at a constant speed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hr {

class SceneObject;

class ShuttleMotion final : public Component {
  public:
    // Scene units per second.
    float moveSpeed = 0.0f;
    Ref<SceneObject> pointA;
    Ref<SceneObject> pointB;
    // false: the current move runs from A to B; true: from B to A.
    bool reverseMove = false;
    Ref<SceneObject> objectToUse;
    // When set, this component's own object is moved instead of `objectToUse`.
    bool moveThisObject = false;
    // Scaled game time at which the current move began.
    float startTime = 0.0f;
    // Distance between A and B, measured once at start.
    float journeyLength = 0.0f;
    float distanceCovered = 0.0f;
    float journeyFraction = 0.0f;

    void onStart() override;
    void onUpdate() override;
};

} // namespace hr
