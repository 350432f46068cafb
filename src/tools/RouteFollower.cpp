#include "tools/RouteFollower.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace hr {

namespace {
constexpr float kStep = 2.0f;   // metres between planned points
constexpr float kWindow = 5.0f; // half the stretch over which a bend's sharpness is measured

float heading(glm::vec2 d) {
    return std::atan2(d.x, d.y);
}
float wrap(float a) {
    while (a > std::numbers::pi_v<float>)
        a -= 2.0f * std::numbers::pi_v<float>;
    while (a < -std::numbers::pi_v<float>)
        a += 2.0f * std::numbers::pi_v<float>;
    return a;
}
} // namespace

RouteFollower::RouteFollower(const std::vector<glm::vec2>& route, FollowerTuning tuning)
    : tuning_(tuning), line_(route) {
    const float len = line_.length();
    const std::size_t n = static_cast<std::size_t>(std::ceil(len / kStep)) + 1;
    speedAt_.assign(n, tuning_.cruiseKmh / 3.6f);
    const float minCorner = tuning_.minCornerKmh / 3.6f;
    for (std::size_t i = 0; i < n; ++i) {
        const float s = std::min(len, static_cast<float>(i) * kStep);
        const float a = std::max(0.0f, s - kWindow);
        const float b = std::min(len, s + kWindow);
        if (b - a < 1.0f) continue;
        const float turn =
            std::abs(wrap(heading(line_.directionAt(b)) - heading(line_.directionAt(a))));
        const float curvature = turn / (b - a);
        if (curvature > 1e-4f)
            speedAt_[i] = std::min(
                speedAt_[i], std::max(minCorner, std::sqrt(tuning_.lateralAccel / curvature)));
    }
    // Slow down in time for each bend, and for the stop at the end.
    speedAt_.back() = 0.0f;
    for (std::size_t i = n - 1; i-- > 0;) {
        const float toEnd = len - static_cast<float>(i) * kStep;
        const float decel = toEnd < 60.0f ? tuning_.stopDecel : tuning_.brakeDecel;
        speedAt_[i] = std::min(speedAt_[i],
                               std::sqrt(speedAt_[i + 1] * speedAt_[i + 1] + 2.0f * decel * kStep));
    }
    // Creep over the last metres rather than stall short of them.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float toEnd = len - static_cast<float>(i) * kStep;
        if (toEnd > 0.5f) speedAt_[i] = std::max(speedAt_[i], std::min(1.2f, toEnd * 0.4f));
    }
}

float RouteFollower::plannedSpeed(float along) const {
    if (speedAt_.empty()) return 0.0f;
    const float f = std::clamp(along / kStep, 0.0f, static_cast<float>(speedAt_.size() - 1));
    const auto i = static_cast<std::size_t>(f);
    const std::size_t j = std::min(i + 1, speedAt_.size() - 1);
    const float t = f - static_cast<float>(i);
    return speedAt_[i] * (1.0f - t) + speedAt_[j] * t;
}

void RouteFollower::locate(glm::vec2 origin) {
    // Only a stretch around the last place counts: a route may pass close by itself.
    const float from = std::max(0.0f, along_ - 10.0f);
    const float to = std::min(line_.length(), along_ + 60.0f);
    const auto& pts = line_.points();
    float best = 1e30f;
    float bestAlong = along_;
    if (pts.size() >= 2) {
        for (std::size_t i = line_.segmentAt(from); i <= line_.segmentAt(to); ++i) {
            const glm::vec2 a = pts[i];
            const glm::vec2 ab = pts[i + 1] - a;
            const float len2 = glm::dot(ab, ab);
            const float t =
                len2 > 0.0f ? std::clamp(glm::dot(origin - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            const float d = glm::length(origin - (a + ab * t));
            const float s = std::clamp(line_.distanceAt(i) + std::sqrt(len2) * t, from, to);
            if (d < best) {
                best = d;
                bestAlong = s;
            }
        }
    }
    along_ = std::max(along_, bestAlong);
    offset_ = best;
}

DriverInput RouteFollower::drive(glm::vec2 position, glm::vec2 forward, float forwardSpeed,
                                 float dt) {
    (void)dt;
    DriverInput in;
    const glm::vec2 f = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec2(0, 1);
    // Pure pursuit steers the rear axles' middle towards a point ahead on the line.
    const glm::vec2 rear = position - f * (tuning_.wheelbase * 0.5f);
    locate(position);
    const float v = forwardSpeed;
    const float remaining = line_.length() - along_;

    const float lookahead = std::clamp(5.0f + 0.8f * std::abs(v), 7.0f, 28.0f);
    glm::vec2 target = line_.pointAt(std::min(line_.length(), along_ + lookahead));
    if (remaining < lookahead) {
        // Past the end of the line: aim straight on along its last direction.
        target =
            line_.points().back() + line_.directionAt(line_.length()) * (lookahead - remaining);
    }
    const glm::vec2 toTarget = target - rear;
    const float lateral = glm::dot(toTarget, geo::rightOf(f));
    const float longitudinal = glm::dot(toTarget, f);
    const float alpha = std::atan2(lateral, std::max(longitudinal, 0.1f));
    const float dist = std::max(glm::length(toTarget), 1.0f);
    const float delta = std::atan(2.0f * tuning_.wheelbase * std::sin(alpha) / dist);
    float lock = tuning_.maxSteerDegrees;
    if (std::abs(v) > 0.1f)
        lock = std::min(lock, std::atan(tuning_.wheelbase * tuning_.lockLateralAccel / (v * v)) *
                                  180.0f / std::numbers::pi_v<float>);
    in.steer = std::clamp(tuning_.steerGain * delta * 180.0f / std::numbers::pi_v<float> /
                              std::max(lock, 0.5f),
                          -1.0f, 1.0f);

    // The truck's origin is what must come to rest on the end of the line.
    const float toStop = remaining;
    if (toStop < 0.6f || stopped_) {
        stopped_ = true;
        in.steer = 0.0f;
        if (std::abs(v) > 0.4f) {
            in.brake = 1.0f;
        } else {
            in.handbrake = true; // a held brake at a standstill would reverse
        }
        return in;
    }
    const float wanted = plannedSpeed(along_ + std::max(0.0f, v) * 0.6f);
    const float error = wanted - v;
    if (error > 0.0f) {
        in.throttle = std::clamp(0.12f + 0.35f * error, 0.0f, 1.0f);
    } else if (error < -0.4f) {
        in.brake = std::clamp(-0.28f * error, 0.0f, 1.0f);
    }
    if (v < -0.3f) { // rolling back: stop that first
        in.throttle = 0.0f;
        in.brake = 0.0f;
        in.handbrake = true;
    }
    return in;
}

} // namespace hr
