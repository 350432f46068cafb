#include "presentation/PointerOrbitCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "presentation/ClampAngle.h"
#include "presentation/RigidBodyAccess.h"

#include <algorithm>

namespace hr {

namespace {
constexpr float kWheelFactor = 5.0f;
} // namespace

void PointerOrbitCamera::onStart() {
    const glm::vec3 euler = object().eulerAngles();
    x = euler.y;
    y = euler.x;
    freezeRotationIfBody(object());
}

void PointerOrbitCamera::onLateUpdate() {
    SceneObject* targetObject = target.get();
    if (!targetObject) return;
    const Input& input = engine().input();

    // The yaw speed grows with the distance, so a far camera sweeps as fast as a near one.
    x += input.axis("Mouse X") * xSpeed * distance * kDragFactor;
    y -= input.axis("Mouse Y") * ySpeed * kDragFactor;
    y = clampAngle(y, yMinLimit, yMaxLimit);
    const glm::quat rotation = quatFromEuler(glm::vec3(y, x, 0.0f));

    distance = clampRange(distance - input.axis("Mouse ScrollWheel") * kWheelFactor, distanceMin,
                          distanceMax);

    const glm::vec3 center = targetObject->position();
    if (auto hit = scene().physics().lineTest(center, object().position()))
        // Pulled in by the target-to-obstacle distance until zoomed out again; never past the
        // target, which would turn the view round to the far side.
        distance = std::max(0.0f, distance - hit->distance);

    object().setRotation(rotation);
    object().setPosition(rotation * glm::vec3(0.0f, 0.0f, -distance) + center);
}

} // namespace hr
