#include "platform/vehicle/Drivetrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hr {

namespace {
constexpr float kRpmPerRadPerSecond = 60.0f / (2.0f * std::numbers::pi_v<float>);
constexpr float kStandstill = 0.5f;          // m/s: below this the truck counts as stopped
constexpr float kReverseAfter = 0.3f;        // s of brake at a standstill before reverse engages
constexpr float kGovernorBand = 1.5f / 3.6f; // power fades over the last 1.5 km/h

float clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
} // namespace

DriverInput sanitized(DriverInput in) {
    in.throttle = clamp01(in.throttle);
    in.brake = clamp01(in.brake);
    in.steer = std::isfinite(in.steer) ? std::clamp(in.steer, -1.0f, 1.0f) : 0.0f;
    return in;
}

Drivetrain::Drivetrain(const TruckData& truck)
    : engine_(truck.engine), wheelRadius_(truck.wheelRadius), topSpeed_(truck.topSpeedKmh / 3.6f),
      reverseTop_(truck.reverseTopSpeedKmh / 3.6f),
      engineBrakeMost_(truck.engine.engineBrakeMostShare * truck.brakeForceN),
      rpm_(truck.engine.idleRpm) {
    if (engine_.gears.empty()) engine_.gears.push_back(1.0f);
    // The top gear turns the engine at its upshift speed at top speed: the gears spread over the
    // whole speed range, the last one is reached near top speed, and there the governor holds
    // the truck at sensible revs.
    const float cruise = engine_.upshiftRpm / kRpmPerRadPerSecond;
    finalDrive_ = cruise * wheelRadius_ / (topSpeed_ * engine_.gears.back());
}

void Drivetrain::reset() {
    gear_ = 1;
    rpm_ = engine_.idleRpm;
    shiftTimer_ = 0.0f;
    reverseHold_ = 0.0f;
}

float Drivetrain::torqueAt(float rpm) const {
    const auto& c = engine_.torqueCurve;
    float share = 1.0f;
    if (!c.empty()) {
        if (rpm <= c.front().first)
            share = c.front().second;
        else if (rpm >= c.back().first)
            share = c.back().second;
        else
            for (std::size_t i = 1; i < c.size(); ++i)
                if (rpm <= c[i].first) {
                    const float t = (rpm - c[i - 1].first) / (c[i].first - c[i - 1].first);
                    share = c[i - 1].second + t * (c[i].second - c[i - 1].second);
                    break;
                }
    }
    const float omega = std::max(rpm, 1.0f) / kRpmPerRadPerSecond;
    return std::min(engine_.maxTorqueNm * share, engine_.powerKw * 1000.0f / omega);
}

DriveDemand Drivetrain::update(float forwardSpeed, const DriverInput& rawInput, float dt) {
    const DriverInput in = sanitized(rawInput);
    const bool stopped = std::abs(forwardSpeed) < kStandstill;
    // The brake pedal, held at a standstill, selects reverse; the throttle selects drive again.
    if (gear_ > 0) {
        if (stopped && in.brake > 0.0f && in.throttle <= 0.0f)
            reverseHold_ += dt;
        else
            reverseHold_ = 0.0f;
        if (reverseHold_ >= kReverseAfter) {
            gear_ = -1;
            reverseHold_ = 0.0f;
            shiftTimer_ = 0.0f;
        }
    } else if (stopped && in.throttle > 0.0f && in.brake <= 0.0f) {
        gear_ = 1;
        shiftTimer_ = 0.0f;
    }
    const float pedal = gear_ > 0 ? in.throttle : in.brake;
    DriveDemand out;
    out.brake = gear_ > 0 ? in.brake : in.throttle;

    const float wheelRpm = std::abs(forwardSpeed) / wheelRadius_ * kRpmPerRadPerSecond;
    if (shiftTimer_ > 0.0f) shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    if (gear_ > 0 && shiftTimer_ <= 0.0f) {
        const int top = static_cast<int>(engine_.gears.size());
        const float atGear =
            wheelRpm * engine_.gears[static_cast<std::size_t>(gear_ - 1)] * finalDrive_;
        if (atGear >= engine_.upshiftRpm * 0.999f && gear_ < top) {
            ++gear_;
            shiftTimer_ = engine_.shiftSeconds;
        } else if (atGear < engine_.downshiftRpm && gear_ > 1) {
            --gear_;
            shiftTimer_ = engine_.shiftSeconds * 0.5f;
        }
    }
    const float ratio =
        (gear_ > 0 ? engine_.gears[static_cast<std::size_t>(gear_ - 1)] : engine_.reverseGear) *
        finalDrive_;
    // Below the gear's road speed the clutch slips and lets the engine rev towards peak torque.
    const float slipRpm = engine_.idleRpm + (engine_.peakTorqueRpm - engine_.idleRpm) * pedal;
    rpm_ = std::min(engine_.redlineRpm, std::max(wheelRpm * ratio, slipRpm));

    float torque = pedal * torqueAt(rpm_);
    if (wheelRpm * ratio >= engine_.redlineRpm) torque = 0.0f;
    if (shiftTimer_ > 0.0f) torque = 0.0f; // the clutch is open while the gear changes
    const float limit = gear_ > 0 ? topSpeed_ : reverseTop_;
    const float towardLimit = gear_ > 0 ? forwardSpeed : -forwardSpeed;
    torque *= std::clamp((limit - towardLimit) / kGovernorBand, 0.0f, 1.0f);
    const float force = torque * ratio * engine_.efficiency / wheelRadius_;
    out.wheelForce = gear_ > 0 ? force : -force;
    if (out.brake > 0.0f) out.wheelForce = 0.0f;
    // With the throttle shut the engine drags the truck through the gearbox while the clutch
    // is in: above idle, and not while a gear changes.
    // It fades out towards walking pace, where the clutch slips, and never brakes harder than
    // a share of the service brake.
    const bool rolling = wheelRpm * ratio > engine_.idleRpm;
    if (out.wheelForce == 0.0f && rolling && shiftTimer_ <= 0.0f) {
        const float drag = engine_.brakeTorqueShare * engine_.maxTorqueNm * ratio / wheelRadius_;
        const float kmh = std::abs(forwardSpeed) * 3.6f;
        const float clutch =
            std::clamp((kmh - engine_.engineBrakeNoneKmh) /
                           (engine_.engineBrakeFullKmh - engine_.engineBrakeNoneKmh),
                       0.0f, 1.0f);
        out.engineBrake = std::min(drag, engineBrakeMost_) * clutch;
    }
    return out;
}

} // namespace hr
