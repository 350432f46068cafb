// A pointer-driven orbit camera that pulls in towards its target when something blocks the
// view between them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hr {

class SceneObject;

class PointerOrbitCamera final : public Component {
  public:
    Ref<SceneObject> target;
    float distance = 5.0f;
    float xSpeed = 120.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float distanceMin = 0.5f;
    float distanceMax = 15.0f;
    // Yaw and pitch, degrees.
    float x = 0.0f;
    float y = 0.0f;

    void onStart() override;
    // After every per-frame step, so the target has moved for this frame.
    void onLateUpdate() override;
};

} // namespace hr
