#include "tools/BayParking.h"

#include <glm/geometric.hpp>
#include <numbers>

namespace hr {

namespace {
constexpr float kLineUpMetres = 30.0f;    // the dot this near along the lines: line up on them
constexpr float kLineUpAcross = 3.0f;     // metres off the bay's centre line, at most
constexpr float kLineUpDegrees = 30.0f;   // the lines' turn from straight ahead, at most
constexpr float kCrawlKmh = 4.0f;         // at the dot
constexpr float kKmhPerMetre = 0.8f;      // faster the further the dot
constexpr float kBrakeMetresPerS2 = 4.0f; // what the brake pedal does, as a player expects it
constexpr float kNoticeSeconds = 7.0f;    // stood still this long and the bay took no notice
constexpr float kOnDotMetres = 0.6f;      // the dot this near along the lines is on the cab
constexpr float kSquareAcross = 1.0f;     // off the centre line by more: out and in again
constexpr float kSquareDegrees = 6.0f;    // askew by more: out and in again
constexpr float kNudgeKmh = 3.0f;
constexpr float kBackOutMetres = 12.0f; // back out until the dot is this far down the lines
constexpr float kPhaseSeconds = 15.0f;  // a nudge or a backing out that takes longer gives up

// Where along the lines the eyes rest: further at speed, as on the road.
float lookDownMetres(float kmh) {
    return 10.0f + 1.5f * std::abs(kmh) / 3.6f;
}

// The bay as the driver's eyes take it: the dot, and the lines through it.
struct BayView {
    float toGo = 0.0f;       // metres down the lines to the dot; negative once past it
    float across = 0.0f;     // metres the cab is off the bay's centre line
    float aimDegrees = 0.0f; // the point the eyes rest on, down the lines: its turn from ahead
};

BayView view(const Screen& seen) {
    const float kmh = seen.signedKmh();
    const glm::vec2 dot = *seen.goalOnMap;
    const float a = *seen.bayDegrees * std::numbers::pi_v<float> / 180.0f;
    const glm::vec2 down{std::sin(a), std::cos(a)};
    BayView v;
    v.toGo = glm::dot(dot, down);
    const glm::vec2 beside = dot - down * v.toGo; // the centre line's point beside the cab
    v.across = glm::length(beside);
    const glm::vec2 aim = beside + down * lookDownMetres(kmh);
    v.aimDegrees = std::atan2(aim.x, aim.y) * 180.0f / std::numbers::pi_v<float>;
    return v;
}

// How far the rig rolls once the driver decides to stop: a reaction time, then the brake.
float stoppingMetres(float kmh) {
    const float ms = std::abs(kmh) / 3.6f + 0.3f; // the readout shows whole km/h
    return ms * (kPlayerReactionSeconds + 0.05f) + ms * ms / (2.0f * kBrakeMetresPerS2);
}
} // namespace

bool BayParking::linedUp(const Screen& seen) {
    if (!seen.bayDegrees || !seen.goalOnMap) return false;
    const BayView v = view(seen);
    return v.toGo > 0.0f && v.toGo < kLineUpMetres && v.across < kLineUpAcross &&
           std::abs(*seen.bayDegrees) < kLineUpDegrees;
}

void BayParking::enter(Phase phase) {
    phase_ = phase;
    phaseFor_ = 0.0f;
}

Keys BayParking::decide(const Screen& seen, float wantedKmh, float dt) {
    engaged_ = true;
    const BayView bay = view(seen);
    const float kmh = seen.signedKmh();
    phaseFor_ += dt;
    stillFor_ = std::abs(kmh) < 1.0f ? stillFor_ + dt : 0.0f;
    aim_.watch(bay.aimDegrees, dt);

    Keys k;
    switch (phase_) {
    case Phase::DrivingIn: {
        k = aim_.steer();
        const float wanted =
            std::min(wantedKmh, kCrawlKmh + kKmhPerMetre * std::max(0.0f, bay.toGo));
        if (kmh < wanted - 1.5f)
            k.up = true;
        else if (kmh > wanted + 2.0f)
            k.down = true;
        if (bay.toGo < stoppingMetres(kmh)) enter(Phase::Standing);
        return k;
    }
    case Phase::Standing:
        // the brake, then the handbrake: a held brake at a stand would reverse
        if (kmh > 0.5f)
            k.down = true;
        else if (kmh < -0.5f)
            k.up = true;
        else
            k.space = true;
        if (stillFor_ < kNoticeSeconds) return k;
        // stood in the bay and nothing happened: not in its place after all
        if (bay.across > kSquareAcross || std::abs(*seen.bayDegrees) > kSquareDegrees ||
            std::abs(bay.toGo) <= kOnDotMetres) {
            enter(Phase::BackingOut);
        } else {
            nudgeBack_ = bay.toGo < 0.0f;
            enter(Phase::Nudging);
        }
        stillFor_ = 0.0f;
        return k;
    case Phase::Nudging:
        if (nudgeBack_) {
            k.down = kmh > -kNudgeKmh; // at a stand the brake pedal backs
            if (-bay.toGo < stoppingMetres(kmh)) enter(Phase::Standing);
        } else {
            k = aim_.steer();
            k.up = kmh < kNudgeKmh;
            if (bay.toGo < stoppingMetres(kmh)) enter(Phase::Standing);
        }
        if (phaseFor_ > kPhaseSeconds) enter(Phase::Standing);
        return k;
    case Phase::BackingOut:
        // straight back along the lines, the wheel centred, for another run in
        k.down = kmh > -2.0f * kNudgeKmh;
        if (bay.toGo > kBackOutMetres || phaseFor_ > kPhaseSeconds ||
            (phaseFor_ > 3.0f && stillFor_ > 2.0f))
            enter(Phase::DrivingIn);
        return k;
    }
    return k;
}

} // namespace hr
