/*
 * Reduces trucks and trailers to flat outlines and drives them along a line to find the ground
 * they cover. Model positions become lengths measured from the axles, pairings that another covers
 * are dropped, and the sweep turns one outline and a path into two rectangles per step. The
 * tractor is set directly on the path, while the trailer's pose depends on every step before it.
 */
#include "content/SweptPath.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <numbers>

namespace hr {

// Treats the steering as one wheel ahead of the rear axle: a wheelbase of 4 m at 35 degrees gives
// 4 / 0.70, about 5.7 m. A lock of zero or less means full lock.
float RigOutline::turnRadius(float lock) const {
    const float degrees = lock > 0.0f ? lock : lockDegrees;
    return wheelbase / std::tan(degrees * std::numbers::pi_v<float> / 180.0f);
}

bool RigOutline::covers(const RigOutline& o) const {
    // Driven alike, the one reaches at least as far as the other at every step.
    return wheelbase == o.wheelbase && hitch == o.hitch && kingpin == o.kingpin &&
           lockDegrees == o.lockDegrees && width >= o.width && front >= o.front && back >= o.back &&
           trailerWidth >= o.trailerWidth && trailerFront >= o.trailerFront &&
           trailerBack >= o.trailerBack;
}

RigOutline rigOutlineOf(const TruckData& truck, const TrailerData& trailer) {
    RigOutline r;
    float steer = 0.0f, rear = 0.0f;
    int driven = 0;
    for (const AxleData& a : truck.axles) {
        if (a.steers) {
            // Starting from 0, this takes the foremost steering axle, but never one behind the
            // model's origin.
            steer = std::max(steer, a.z);
            continue;
        }
        rear += a.z;
        ++driven;
    }
    // With no unsteered axle to average, the rear axle is taken a quarter of the length behind the
    // middle.
    rear = driven > 0 ? rear / static_cast<float>(driven) : -truck.size.z * 0.25f;
    r.width = truck.size.x;
    r.front = truck.size.z * 0.5f - rear;
    r.back = truck.size.z * 0.5f + rear;
    r.wheelbase = std::max(0.5f, steer - rear);
    r.hitch = truck.hitch.z - rear;
    float axles = 0.0f;
    for (float z : trailer.axleZ)
        axles += z;
    axles = trailer.axleZ.empty() ? 0.0f : axles / static_cast<float>(trailer.axleZ.size());
    r.trailerWidth = trailer.size.x;
    r.trailerFront = trailer.size.z * 0.5f - axles;
    r.trailerBack = trailer.size.z * 0.5f + axles;
    r.kingpin = std::max(0.5f, trailer.kingpin.z - axles);
    r.lockDegrees = truck.steering.maxDegrees;
    return r;
}

std::vector<RigOutline> rigOutlinesOf(const VehicleCatalogue& vehicles) {
    std::vector<RigOutline> out;
    for (const TruckData& truck : vehicles.trucks)
        for (const TrailerData& trailer : vehicles.trailers) {
            const RigOutline r = rigOutlineOf(truck, trailer);
            // Equal rigs cover each other, so the second of two is skipped here and one stays.
            if (std::any_of(out.begin(), out.end(),
                            [&](const RigOutline& o) { return o.covers(r); }))
                continue;
            // A larger rig may come after smaller ones already kept, so those go now.
            std::erase_if(out, [&](const RigOutline& o) { return r.covers(o); });
            out.push_back(r);
        }
    return out;
}

std::vector<RigPose> sweep(const RigOutline& rig, const geo::Polyline& path, float step) {
    std::vector<RigPose> poses;
    if (path.empty() || step <= 0.0f) return poses;
    auto outline = [](glm::vec2 at, glm::vec2 heading, float ahead, float behind, float width) {
        // The axle is seldom mid-body: 5 m ahead and 1.5 m behind give a 6.5 m rectangle centred
        // 1.75 m ahead.
        return geo::Rect{
            at + heading * ((ahead - behind) * 0.5f), {width, ahead + behind}, geo::yawOf(heading)};
    };
    glm::vec2 heading = path.directionAt(0.0f);
    glm::vec2 axles = path.pointAt(0.0f) + heading * (rig.hitch - rig.kingpin);
    // Rounded up so the end is reached: 10.5 m in 2 m steps makes 6 steps and 7 poses, the last
    // clamped to 10.5.
    const int steps = static_cast<int>(std::ceil(path.length() / step));
    poses.reserve(static_cast<std::size_t>(steps) + 1);
    // The trailer's axles roll only along the trailer: at each small step they keep its length
    // to the kingpin on the line from where they stood towards where the kingpin went. Steps
    // much shorter than the trailer keep that close to the rolling it stands for.
    constexpr int kSubsteps = 5;
    glm::vec2 trailing = heading;
    glm::vec2 lastKingpin = path.pointAt(0.0f) + heading * rig.hitch;
    for (int k = 0; k <= steps; ++k) {
        const float s = std::min(path.length(), static_cast<float>(k) * step);
        const glm::vec2 rear = path.pointAt(s);
        heading = path.directionAt(s);
        const glm::vec2 kingpin = rear + heading * rig.hitch;
        for (int j = 1; j <= kSubsteps; ++j) {
            const glm::vec2 pin = glm::mix(lastKingpin, kingpin,
                                           static_cast<float>(j) / static_cast<float>(kSubsteps));
            // A pin on top of the axles gives no direction, so the last one holds.
            if (glm::length(pin - axles) > 1e-4f) trailing = glm::normalize(pin - axles);
            axles = pin - trailing * rig.kingpin;
        }
        lastKingpin = kingpin;
        poses.push_back(
            {outline(rear, heading, rig.front, rig.back, rig.width),
             outline(axles, trailing, rig.trailerFront, rig.trailerBack, rig.trailerWidth)});
    }
    return poses;
}

} // namespace hr
