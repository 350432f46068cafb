#include "platform/camera/CameraRig.h"

#include "platform/core/Angles.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace hr {

namespace {
constexpr float kShakeSeconds = 0.4f;
constexpr float kWallGap = 0.6f;    // metres the camera keeps from a wall in its way
constexpr float kGroundGap = 1.0f;  // and above the ground under it
constexpr float kFollowRate = 8.0f; // 1/s: how fast the view turns after the truck's heading
constexpr float kSwingRate = 3.0f;  // and swings round to look back or ahead again

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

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

glm::mat4 CameraPose::projection(float aspect, float farLimit) const {
    return glm::perspectiveLH_NO(glm::radians(lens.fieldOfViewDegrees), aspect, lens.nearClip,
                                 std::min(lens.farClip, farLimit));
}

CameraPose poseFromObject(glm::vec3 position, glm::quat rotation, const Lens& lens) {
    CameraPose p;
    p.position = position;
    p.forward = glm::normalize(rotation * glm::vec3(0, 0, 1));
    p.up = glm::normalize(rotation * glm::vec3(0, 1, 0));
    p.lens = lens;
    return p;
}

void ChaseCamera::cycle() {
    switch (mode_) {
    case CameraMode::Near:
        setMode(CameraMode::Far);
        break;
    case CameraMode::Far:
        setMode(CameraMode::Cab);
        break;
    case CameraMode::Cab:
        setMode(CameraMode::Near);
        break;
    case CameraMode::Scene:
        setMode(driving_);
        break;
    }
}

void ChaseCamera::setMode(CameraMode m) {
    if (m == mode_) return;
    mode_ = m;
    if (m != CameraMode::Scene) driving_ = m;
    placed_ = false;
}

CameraPose ChaseCamera::cabView(const RigView& rig) const {
    // The driver's seat: on the left, high in the cab and just behind the windscreen, so that
    // the cab's own walls turn their backs to the lens and only the bonnet shows below.
    LocalBox box;
    glm::vec3 seat;
    if (rig.cab && !rig.cab->empty()) {
        box = *rig.cab;
        seat = {0.3f, 0.8f, 0.56f};
    } else {
        box = rig.bounds;
        seat = {0.3f, 0.85f, 0.85f};
    }
    const glm::vec3 local = box.min + (box.max - box.min) * seat;
    CameraPose p;
    p.position = rig.position + rig.rotation * local;
    const glm::vec3 fwd = rig.rotation * glm::vec3(0, 0, 1);
    p.up = rig.rotation * glm::vec3(0, 1, 0);
    p.forward = glm::normalize(fwd - p.up * 0.12f); // a little down: the bonnet's edge shows
    p.lens = lens_;
    p.lens.fieldOfViewDegrees = tuning_.cabFovDegrees;
    return p;
}

void ChaseCamera::shake(float impactSpeedMs) {
    if (!std::isfinite(impactSpeedMs) || impactSpeedMs < 0.5f) return;
    // metres of sway: a bump at walking pace is felt, a crash at speed rattles the view
    shakeStrength_ = std::max(shakeStrength_ * (shakeLeft_ / kShakeSeconds),
                              std::min(0.6f, impactSpeedMs * 0.04f));
    shakeLeft_ = kShakeSeconds;
}

glm::vec3 ChaseCamera::keepClear(glm::vec3 pivot, glm::vec3 wanted, float floorY, float dt,
                                 const SightLine& sight) {
    const glm::vec3 ray = wanted - pivot;
    const float distance = glm::length(ray);
    float allowed = 1.0f;
    if (sight && distance > 0.01f)
        if (const auto hit = sight(pivot, wanted))
            // stop short of the wall; at worst the camera ends up over the rig's middle
            allowed = std::clamp((*hit - kWallGap) / distance, 0.0f, 1.0f);
    // in at once, out again slowly, so a lamp post passing does not make the view pump
    reach_ = allowed < reach_ ? allowed : std::min(allowed, reach_ + dt * 0.6f);
    glm::vec3 p = pivot + ray * reach_;
    float ground = floorY;
    if (sight) {
        const glm::vec3 above(p.x, std::max(p.y, pivot.y) + 2.0f, p.z);
        const glm::vec3 below(p.x, p.y - kGroundGap - 1.0f, p.z);
        if (const auto hit = sight(above, below)) ground = std::max(ground, above.y - *hit);
    }
    p.y = std::max(p.y, ground + kGroundGap);
    return p;
}

CameraPose ChaseCamera::follow(const RigView& rig, float dt, const SightLine& sight) {
    // a rig thrown out of the world by its physics must not take the picture with it
    if (!finite(rig.position) || !finite(rig.bounds.min) || !finite(rig.bounds.max) ||
        !std::isfinite(glm::dot(rig.rotation, rig.rotation)) ||
        (rig.hasTrailer && (!finite(rig.trailerPosition) || !finite(rig.trailerBounds.min) ||
                            !finite(rig.trailerBounds.max) ||
                            !std::isfinite(glm::dot(rig.trailerRotation, rig.trailerRotation)))))
        return last_;
    last_ = followRig(rig, dt, sight);
    return last_;
}

CameraPose ChaseCamera::followRig(const RigView& rig, float dt, const SightLine& sight) {
    dt = std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f;
    clock_ += dt;
    const glm::vec3 fwd = rig.rotation * glm::vec3(0, 0, 1);
    const float heading = std::atan2(fwd.x, fwd.z);

    // The rig from the truck's nose to the back of whatever it pulls.
    const glm::vec3 front = rig.position + fwd * rig.bounds.max.z;
    glm::vec3 back = rig.position + fwd * rig.bounds.min.z;
    float top = rig.bounds.max.y;
    if (rig.hasTrailer) {
        const glm::vec3 tf = rig.trailerRotation * glm::vec3(0, 0, 1);
        back = rig.trailerPosition + tf * rig.trailerBounds.min.z;
        top = std::max(top, rig.trailerPosition.y - rig.position.y + rig.trailerBounds.max.y);
    }
    const glm::vec3 center = (front + back) * 0.5f;
    const float length = std::max(4.0f, glm::length(glm::vec2(front.x - back.x, front.z - back.z)));
    const float height = std::clamp(top, 1.0f, 8.0f);

    // Reversing for a moment turns the view round to look where the truck is going; a rig
    // thrown back off a wall keeps the view ahead, where the driver goes next.
    if (rig.forwardSpeed < -1.0f && rig.inReverse)
        reverseHeld_ += dt;
    else
        reverseHeld_ = 0.0f;
    if (reverseHeld_ > 0.5f) reversing_ = true;
    if (rig.forwardSpeed > 0.5f) reversing_ = false;
    const float wantYaw = reversing_ ? wrapAngle(heading + kPi) : heading;

    if (!placed_ || glm::distance(rig.position, lastTruck_) > 30.0f) {
        yaw_ = wantYaw;
        focus_ = center;
        length_ = length;
        reach_ = 1.0f;
        placed_ = true;
    }
    lastTruck_ = rig.position;
    if (mode_ == CameraMode::Cab) return cabView(rig);

    // Exponential smoothing by real time. Behind the truck it is quick: a turn at 30°/s leaves
    // the view some 4° behind, and the road ahead is centred again in about 0.2 s once the
    // wheel is straight, so the driver can aim by it. The half turn to look back (or ahead
    // again) is a slower, gentle swing. The rig's middle is followed exactly: a lag there would
    // change with every frame's length and make the truck shiver on screen.
    const float yawError = wrapAngle(wantYaw - yaw_);
    // from the quick follow below 20° of error to the gentle swing beyond 90°, smoothly
    const float swing = glm::smoothstep(kPi / 9, kPi / 2, std::abs(yawError));
    const float yawRate = glm::mix(kFollowRate, kSwingRate, swing);
    yaw_ = wrapAngle(yaw_ + yawError * (1.0f - std::exp(-dt * yawRate)));
    focus_ = center;
    length_ = glm::mix(length_, length, 1.0f - std::exp(-dt * 2.0f));

    // Far enough back and high enough to see the whole rig and the road beyond it.
    const ChaseDistance& at = mode_ == CameraMode::Far ? tuning_.farView : tuning_.nearView;
    const float behind = length_ * 0.5f + (at.behind + length_ * at.behindPerMetre);
    const float rise = height + (at.rise + length_ * at.risePerMetre);
    const glm::vec3 ahead(std::sin(yaw_), 0.0f, std::cos(yaw_));
    // just over the rig's roof: a camera pulled in all the way still looks down past it
    const glm::vec3 pivot = focus_ + glm::vec3(0.0f, height + 1.0f, 0.0f);
    const glm::vec3 wanted = focus_ - ahead * behind + glm::vec3(0.0f, rise, 0.0f);

    CameraPose p;
    p.position = keepClear(pivot, wanted, rig.position.y, dt, sight);
    glm::vec3 target = focus_ + ahead * (length_ * 0.25f) + glm::vec3(0.0f, height * 0.5f, 0.0f);
    if (shakeLeft_ > 0.0f) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        const float fade = shakeLeft_ / kShakeSeconds;
        const float a = shakeStrength_ * fade * fade;
        const glm::vec3 sway(std::sin(clock_ * 71.0f), std::sin(clock_ * 53.0f + 1.3f) * 0.7f,
                             std::sin(clock_ * 61.0f + 2.1f) * 0.4f);
        p.position += sway * a;
        target += sway * (a * 0.5f);
        if (shakeLeft_ == 0.0f) shakeStrength_ = 0.0f;
    }
    p.forward = glm::normalize(target - p.position);
    p.lens = lens_;
    return p;
}

} // namespace hr
