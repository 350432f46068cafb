#include "scenes/Roadside.h"

#include "scenes/ShapeKit.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace hr {

namespace {

using kit::Axis;
namespace tint = kit::tint;

const glm::vec3 kKerb{0.62f, 0.62f, 0.6f};
const glm::vec3 kPole{0.4f, 0.42f, 0.45f};
const glm::vec3 kPost{0.9f, 0.9f, 0.88f};
const glm::vec3 kSignBlue{0.12f, 0.3f, 0.65f};

bool inTown(const World& w, glm::vec2 p) {
    return std::any_of(w.zones.begin(), w.zones.end(),
                       [&](const GroundZone& z) { return z.kind == "city" && z.area.contains(p); });
}

// Clear of every junction, where kerbs and posts would stand in the crossing road.
bool clearOfJunctions(const World& w, glm::vec2 p, float margin) {
    return std::none_of(w.nodes.begin(), w.nodes.end(),
                        [&](glm::vec2 n) { return glm::distance(n, p) < margin; });
}

void lamp(Geometry& g, glm::vec2 at, glm::vec2 towardsRoad) {
    const glm::vec3 foot = geo::lift(at, 0.0f);
    kit::cylinder(g, foot + glm::vec3(0, 4.0f, 0), Axis::Y, 0.09f, 8.0f, kPole, 8);
    const glm::vec3 tip = foot + geo::lift(towardsRoad * 2.2f, 7.9f);
    kit::beam(g, foot + glm::vec3(0, 7.8f, 0), tip, {0.1f, 0.1f}, kPole);
    kit::beam(g, tip - geo::lift(towardsRoad * 0.5f, 0.15f),
              tip + geo::lift(towardsRoad * 0.3f, -0.15f), {0.35f, 0.15f},
              glm::vec3(1.7f, 1.6f, 1.3f));
}

void sign(Geometry& g, glm::vec2 at, glm::vec2 facing) {
    const glm::vec3 foot = geo::lift(at, 0.0f);
    const glm::vec2 across = geo::rightOf(facing);
    for (float s : {-0.9f, 0.9f})
        kit::cylinder(g, foot + geo::lift(across * s, 1.5f), Axis::Y, 0.06f, 3.0f, kPole, 6);
    kit::beam(g, foot + geo::lift(across * -1.2f, 2.0f), foot + geo::lift(across * 1.2f, 2.0f),
              {0.06f, 1.1f}, kSignBlue);
    // a white arrow-like bar and border on its face
    kit::beam(g, foot + geo::lift(across * -0.8f + facing * 0.04f, 2.45f),
              foot + geo::lift(across * 0.8f + facing * 0.04f, 2.45f), {0.02f, 0.12f}, kPost);
    kit::beam(g, foot + geo::lift(across * -0.8f + facing * 0.04f, 2.2f),
              foot + geo::lift(across * 0.3f + facing * 0.04f, 2.2f), {0.02f, 0.12f}, kPost);
}

} // namespace

Geometry roadsideGeometry(const World& w) {
    Geometry g;
    const float edge = w.roadWidth * 0.5f;
    const float margin = w.roadWidth * 0.5f + w.junctionRadius;
    for (const RoadPiece& piece : w.pieces) {
        if (!piece.yardOf.empty()) continue;
        const geo::Polyline& line = piece.line;
        const float length = line.length();
        int lamps = 0;
        // kerbs in town in 6 m lengths, with a gap at every junction
        for (float s = 0.0f; s + 6.0f <= length; s += 6.0f) {
            const glm::vec2 p0 = line.pointAt(s), p1 = line.pointAt(s + 6.0f);
            const glm::vec2 mid = (p0 + p1) * 0.5f;
            if (!inTown(w, mid) || !clearOfJunctions(w, mid, margin)) continue;
            const glm::vec2 d = p1 - p0;
            if (glm::length(d) < 1e-3f) continue;
            const glm::vec2 r = geo::rightOf(glm::normalize(d));
            for (float side : {-1.0f, 1.0f}) {
                const glm::vec2 o = r * (side * (edge + 0.15f));
                kit::beam(g, geo::lift(p0 + o, 0.0f), geo::lift(p1 + o, 0.0f), {0.3f, 0.18f},
                          kKerb);
                // the pavement behind it
                const glm::vec2 pv = r * (side * (edge + 1.6f));
                kit::beam(g, geo::lift(p0 + pv, 0.0f), geo::lift(p1 + pv, 0.0f), {2.6f, 0.12f},
                          glm::vec3(0.58f, 0.57f, 0.55f));
            }
            // a street lamp every 30 m, on alternate sides
            if (static_cast<int>(s) % 30 == 0) {
                const float side = (lamps++ % 2) ? 1.0f : -1.0f;
                lamp(g, mid + r * (side * (edge + 1.0f)), -r * side);
            }
        }
        // out of town: marker posts every 50 m on both sides, a sign near each end
        for (float s = 25.0f; s < length; s += 50.0f) {
            const glm::vec2 p = line.pointAt(s);
            if (inTown(w, p) || !clearOfJunctions(w, p, margin)) continue;
            const glm::vec2 d =
                line.pointAt(std::min(length, s + 1.0f)) - line.pointAt(std::max(0.0f, s - 1.0f));
            if (glm::length(d) < 1e-3f) continue;
            const glm::vec2 u = glm::normalize(d), r = geo::rightOf(u);
            for (float side : {-1.0f, 1.0f}) {
                const glm::vec3 foot = geo::lift(p + r * (side * (edge + 1.2f)), 0.0f);
                kit::box(g, foot + glm::vec3(0, 0.5f, 0), {0.12f, 1.0f, 0.12f}, kPost);
                kit::box(g, foot + glm::vec3(0, 0.85f, 0), {0.13f, 0.12f, 0.13f},
                         side > 0 ? tint::kAmber : tint::kTailLight);
            }
        }
        if (length > 120.0f) {
            const glm::vec2 u0 = glm::normalize(line.pointAt(41.0f) - line.pointAt(40.0f));
            const glm::vec2 p0 = line.pointAt(40.0f);
            if (!inTown(w, p0) && clearOfJunctions(w, p0, margin))
                sign(g, p0 + geo::rightOf(u0) * (edge + 3.0f), -u0);
        }
    }
    return g;
}

} // namespace hr
