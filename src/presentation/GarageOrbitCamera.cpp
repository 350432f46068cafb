#include "presentation/GarageOrbitCamera.h"

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineNames.h"
#include "platform/core/SceneObject.h"
#include "presentation/ClampAngle.h"
#include "presentation/RigidBodyAccess.h"

#include <glm/geometric.hpp>

namespace hr {

namespace {
constexpr float kPinchDivisor = 10.0f;
// In a level scene the briefing holds time at 0, so this wait ends only when play begins.
constexpr float kStartDelaySeconds = 0.3f;
} // namespace

void GarageOrbitCamera::onStart() {
    startSequence(startUp());
}

Sequence GarageOrbitCamera::startUp() {
    const glm::vec3 euler = object().eulerAngles();
    x = euler.y;
    y = euler.x;
    freezeRotationIfBody(object());
    co_await waitSeconds(kStartDelaySeconds);
    if (!isGarage)
        if (SceneObject* vehicle = engine().scenes().findWithTag(kPlayerTag))
            target = vehicle->ref();
    x = newXValue;
}

void GarageOrbitCamera::onUpdate() {
    SceneObject* targetObject = target.get();
    if (!canDrag || !targetObject || !object().getComponent<Camera>()) return;

    const Input& input = engine().input();
    distance =
        clampRange(distance + input.axis("Mouse ScrollWheel") * distance, minDistance, maxDistance);

    const std::size_t touches = input.touchCount();
    if (touches == 1 && input.touch(0)->phase == TouchPhase::Moved) {
        // Screen rows grow downwards; upwards counts positive here, as it does for "Mouse Y",
        // so one- and two-finger orbits turn the same way.
        const glm::vec2 d = input.touch(0)->deltaPosition;
        x += d.x * xSpeed * kDragFactor;
        y -= -d.y * ySpeed * kDragFactor;
    }

    if (touches >= 2) {
        const Touch& t0 = *input.touch(0);
        const Touch& t1 = *input.touch(1);
        if (t0.phase == TouchPhase::Moved || t1.phase == TouchPhase::Moved) {
            curDist = glm::distance(t0.position, t1.position);
            // A new pinch starts from its own spread: the end of an earlier pinch, or the jump
            // of a finger that was dragging, says nothing about which way these fingers go.
            if (!pinching_) lastDist = curDist;
            pinching_ = true;
            const float step =
                glm::length((t0.deltaPosition - t1.deltaPosition) * pinchSpeed / kPinchDivisor);
            // As on phones: spreading the fingers brings the camera in, closing them moves it
            // away. Kept inside the limits at once, so that no frame shows the camera inside
            // the truck or against the garage wall behind it.
            if (curDist != lastDist) distance += curDist > lastDist ? -step : step;
            distance = clampRange(distance, minDistance, maxDistance);
            lastDist = curDist;
        }
    } else {
        pinching_ = false;
    }

    if (touches == 2) {
        x += input.axis("Mouse X") * xSpeed * kDragFactor;
        y -= input.axis("Mouse Y") * ySpeed * kDragFactor;
    }

    y = clampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));

    const glm::quat rotation = quatFromEuler(glm::vec3(y, x, 0.0f));
    const glm::vec3 center = targetObject->position() + glm::vec3(0.0f, yOffset, 0.0f);
    const glm::vec3 desired = rotation * glm::vec3(0.0f, 0.0f, -distance) + center;
    const float factor = clampRange(static_cast<float>(cameraSpeed), 0.0f, 1.0f);
    const glm::vec3 current = object().position();
    object().setPosition(current + (desired - current) * factor);
    object().setRotation(rotation);
}

} // namespace hr
