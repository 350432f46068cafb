#include "platform/desktop/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace hr {

namespace {
constexpr float kPi = 3.14159265358979f;

float wrapAngle(float a) {
    while (a > kPi)
        a -= 2 * kPi;
    while (a < -kPi)
        a += 2 * kPi;
    return a;
}
} // namespace

// The world's frame is x east, y up, z north: left-handed. The left-handed view keeps it so on
// screen (facing north, east is on the right); a right-handed one would show its mirror image.
glm::mat4 CameraPose::view() const {
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 CameraPose::projection(float aspect, float nearPlane, float farPlane) const {
    return glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, nearPlane, farPlane);
}

CameraPose poseFromObject(glm::vec3 position, glm::quat rotation, float fovDegrees) {
    CameraPose p;
    p.position = position;
    p.forward = glm::normalize(rotation * glm::vec3(0, 0, 1));
    p.up = glm::normalize(rotation * glm::vec3(0, 1, 0));
    p.fovDegrees = fovDegrees;
    return p;
}

void ChaseCamera::cycle(bool sceneCameraAvailable) {
    switch (mode_) {
    case CameraMode::Near:
        mode_ = CameraMode::Far;
        break;
    case CameraMode::Far:
        mode_ = CameraMode::Cab;
        break;
    case CameraMode::Cab:
        mode_ = sceneCameraAvailable ? CameraMode::Scene : CameraMode::Near;
        break;
    case CameraMode::Scene:
        mode_ = CameraMode::Near;
        break;
    }
    placed_ = false;
}

CameraPose ChaseCamera::follow(glm::vec3 truck, glm::quat rotation, glm::vec3 half, float dt) {
    const glm::vec3 fwd = rotation * glm::vec3(0, 0, 1);
    const float heading = std::atan2(fwd.x, fwd.z);
    const float length = std::max(2.0f, half.z * 2.0f);
    const float height = std::max(1.0f, half.y * 2.0f);
    if (!placed_ || glm::distance(truck, lastTruck_) > 30.0f) {
        yaw_ = heading;
        focus_ = truck;
        placed_ = true;
    }
    lastTruck_ = truck;
    // Exponential smoothing by real time, so the view lags a little behind turns.
    const float k = 1.0f - std::exp(-std::max(dt, 0.0f) * 4.0f);
    yaw_ = wrapAngle(yaw_ + wrapAngle(heading - yaw_) * k);
    focus_ = glm::mix(focus_, truck, 1.0f - std::exp(-std::max(dt, 0.0f) * 12.0f));

    CameraPose p;
    const glm::vec3 ahead(std::sin(yaw_), 0.0f, std::cos(yaw_));
    if (mode_ == CameraMode::Cab) {
        // the driver's seat: near the front, high up, looking where the truck points
        p.position = truck + rotation * glm::vec3(-half.x * 0.35f, half.y * 0.7f, half.z * 0.55f);
        p.forward = glm::normalize(fwd - glm::vec3(0.0f, 0.08f, 0.0f));
        p.up = rotation * glm::vec3(0, 1, 0);
        p.fovDegrees = 70.0f;
        return p;
    }
    const bool far = mode_ == CameraMode::Far;
    // far enough back to see over a trailer behind the truck
    const float distance = far ? length * 3.4f + 12.0f : length * 1.9f + 6.0f;
    const float rise = far ? height * 2.6f + 6.0f : height * 1.5f + 2.5f;
    const glm::vec3 lookAt = focus_ + glm::vec3(0.0f, height * 0.6f, 0.0f);
    p.position = focus_ - ahead * distance + glm::vec3(0.0f, rise, 0.0f);
    p.forward = glm::normalize(lookAt + ahead * (length * 0.5f) - p.position);
    p.fovDegrees = 60.0f;
    return p;
}

} // namespace hr
