#include "content/RouteGuide.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace hr {

namespace {
// How far back and ahead of the last progress the truck is looked for on each step: a truck
// covers well under a metre in a physics step, and nothing it does moves it further.
constexpr float kSearchBack = 5.0f;
constexpr float kSearchAhead = 12.0f;
// A truck that cuts across a loop or a corner of the route meets it again further on: progress
// moves there once that later part is nearer by this much than the part it was following, a
// margin wider than a truck weaves in its lane, so that a route passing near itself keeps
// its order.
constexpr float kRejoinMargin = 4.0f;
// Driving forwards faster than this with the arrow's point further round than 120 degrees
// from the heading, and this far from where the route was planned, the truck has turned away.
constexpr float kTurnedAwaySpeed = 2.0f;
constexpr float kTurnedAwayCosine = -0.5f;
constexpr float kTurnedAwayMetres = 5.0f;
} // namespace

float RouteGuide::lookAhead(float speed) {
    return std::clamp(12.0f + 1.5f * std::abs(speed), 12.0f, 45.0f);
}

void RouteGuide::plan(glm::vec2 at, glm::vec2 forward) {
    line_ = geo::Polyline(planner_ ? planner_(at, geo::yawOf(forward)) : std::vector<glm::vec2>{});
    along_ = 0.0f;
    offset_ = 0.0f;
    plannedAt_ = at;
}

void RouteGuide::update(glm::vec2 at, glm::vec2 forward, float speed) {
    at_ = at;
    speed_ = speed;
    if (line_.empty()) {
        plan(at, forward);
        if (line_.empty()) return;
    }
    auto follow = [&] {
        auto p = line_.project(at, along_ - kSearchBack, along_ + kSearchAhead);
        // Only a truck further than the margin from the part it follows can be nearer a later
        // part by the margin: on the route, the rest of it need not be looked through.
        if (p.distance > kRejoinMargin) {
            const auto later = line_.project(at, along_ + kSearchAhead, line_.length());
            if (later.distance + kRejoinMargin < p.distance) p = later;
        }
        along_ = std::max(along_, p.along);
        offset_ = p.distance;
    };
    follow();
    // A route planned while the rig was turning can lie behind it once it has turned: on the
    // road but driving away from where the arrow points, it is planned again from here, once
    // the truck has gone a few metres since the last plan.
    const glm::vec2 toTarget = target() - at;
    const bool behind = speed > kTurnedAwaySpeed && glm::length(toTarget) > 0.5f &&
                        glm::dot(glm::normalize(toTarget), forward) < kTurnedAwayCosine &&
                        glm::length(at - plannedAt_) > kTurnedAwayMetres;
    if (offset_ <= kLeftRouteMetres && !behind) return;
    plan(at, forward);
    ++replans_;
    if (!line_.empty()) follow();
}

std::vector<glm::vec2> RouteGuide::ahead() const {
    if (line_.empty()) return {};
    return line_.slice(along_, line_.length()).points();
}

glm::vec2 RouteGuide::target() const {
    return line_.pointAt(std::min(line_.length(), along_ + lookAhead(speed_)));
}

std::optional<glm::vec2> RouteGuide::arrow() const {
    if (line_.empty()) return std::nullopt;
    const glm::vec2 d = target() - at_;
    if (glm::length(d) < 0.5f) return std::nullopt;
    return glm::normalize(d);
}

std::optional<glm::vec2> RouteGuide::goal() const {
    if (line_.empty()) return std::nullopt;
    return line_.points().back();
}

} // namespace hr
