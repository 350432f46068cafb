#include "tools/PlayerReflexes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace hr {

namespace {
constexpr float kOnGoalMetres = 3.0f; // the dot this near: stop here
constexpr float kStuckSeconds = 2.5f; // throttle without moving for this long: back off
constexpr float kBackOffSeconds = 3.0f;
} // namespace

Keys PlayerReflexes::step(const Screen& seen, float dt) {
    time_ += dt;
    decided_.emplace_back(time_, decide(seen, dt));
    while (!decided_.empty() && decided_.front().first <= time_ - kReactionSeconds + 1e-4f) {
        held_ = decided_.front().second;
        decided_.pop_front();
    }
    return held_;
}

float PlayerReflexes::roadKmh(const Screen& seen) const {
    float wanted = cruiseKmh_;
    if (seen.arrowDegrees) {
        // the arrow swings off straight ahead before a bend or a junction: slow for it
        const float a = std::abs(*seen.arrowDegrees);
        if (a > 4.0f) wanted = std::min(wanted, std::max(10.0f, cruiseKmh_ - (a - 4.0f) * 1.4f));
        if (a > 50.0f) wanted = std::min(wanted, 8.0f);
    }
    return wanted;
}

float PlayerReflexes::wantedKmh(const Screen& seen)
    const { // the finish coming closer: slow enough to stop on it with the brake eased
    const float toGo = std::max(0.0f, static_cast<float>(seen.goalMetres) - 2.5f);
    return std::min(roadKmh(seen), std::sqrt(2.0f * 1.0f * toGo) * 3.6f + 3.0f);
}

Keys PlayerReflexes::decide(const Screen& seen, float dt) {
    const float v = seen.signedKmh();
    arrow_.watch(seen.arrowDegrees, dt);

    Keys k;
    if (backingFor_ > 0.0f) {
        // backing off what stopped the truck, the wheel turned to come out at an angle
        backingFor_ -= dt;
        k.down = true;
        k.left = !backRight_;
        k.right = backRight_;
        return k;
    }

    // A parking bay's lines in sight and the rig on them: parked by the lines, not the arrow.
    if (!seen.bayDegrees || !seen.goalOnMap) bay_.reset();
    if (bay_.engaged() || BayParking::linedUp(seen)) {
        stuckFor_ = 0.0f;
        return bay_.decide(seen, roadKmh(seen), dt);
    }

    const bool onGoal = seen.goalOnMap && glm::length(*seen.goalOnMap) < kOnGoalMetres;
    if (onGoal) stopping_ = true;
    if (stopping_) {
        if (v > 0.5f)
            k.down = true;
        else
            k.space = true; // a held brake at a stand would drive backwards
        stoppedFor_ = std::abs(v) < 1.0f ? stoppedFor_ + dt : 0.0f;
        // stood still and nothing happened: not on the finish after all, so on again
        if (stoppedFor_ > 5.0f && !onGoal) {
            stopping_ = false;
            stoppedFor_ = 0.0f;
        }
        return k;
    }

    if (seen.goalOnMap && seen.goalOnMap->y < 0.0f && glm::length(*seen.goalOnMap) < 12.0f &&
        v < 3.0f) {
        // just past the finish: back onto it, the tail swung towards the dot
        k.down = v < 0.5f;
        k.space = v >= 0.5f;
        k.right = seen.goalOnMap->x > 1.0f;
        k.left = seen.goalOnMap->x < -1.0f;
        return k;
    }

    const Keys turn = arrow_.steer();
    k.left = turn.left;
    k.right = turn.right;
    const float wanted = wantedKmh(seen);
    if (v < wanted - 2.0f)
        k.up = true;
    else if (v > wanted + 3.0f && v > 1.0f)
        k.down = true;

    stuckFor_ = k.up && std::abs(v) < 1.0f ? stuckFor_ + dt : 0.0f;
    if (stuckFor_ > kStuckSeconds) {
        stuckFor_ = 0.0f;
        backingFor_ = kBackOffSeconds;
        // backing with the wheel away from the arrow turns the nose towards it
        backRight_ = seen.arrowDegrees && *seen.arrowDegrees < 0.0f;
    }
    return k;
}

} // namespace hr
