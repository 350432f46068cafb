/*
 * Turns a loaded world into a grid of ground kinds for the wheels. surfacesOf starts from grass
 * and paints zones, yards, roads and junctions in that order, so a lane crossing a gravel yard
 * ends up asphalt. Both paint helpers pass a bounding box and a test for the exact shape.
 */
#include "content/WorldSurfaces.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace hr {

namespace {

constexpr float kCell = 1.0f;     // metres
constexpr float kMargin = 200.0f; // beyond the map's edge, where a truck may still roll
constexpr float kShoulder = 0.5f; // of hard ground on each side of the painted road

void paintRect(SurfaceMap& map, const geo::Rect& r, SurfaceKind kind) {
    // Inverted bounds, so the first corner replaces both.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (glm::vec2 c : r.corners()) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    map.paint(lo, hi, kind, [&r](glm::vec2 p) { return r.contains(p); });
}

// With a equal to b the band is a disc, which is how junctions are painted.
void paintBand(SurfaceMap& map, glm::vec2 a, glm::vec2 b, float halfWidth, SurfaceKind kind) {
    const glm::vec2 lo = glm::min(a, b) - glm::vec2(halfWidth);
    const glm::vec2 hi = glm::max(a, b) + glm::vec2(halfWidth);
    map.paint(lo, hi, kind,
              [&](glm::vec2 p) { return geo::distanceToSegment(p, a, b) <= halfWidth; });
}

} // namespace

SurfaceKind surfaceOfZone(const std::string& zoneKind) {
    if (zoneKind == "sand") return SurfaceKind::Sand;
    if (zoneKind == "city" || zoneKind == "industrial") return SurfaceKind::Gravel;
    return SurfaceKind::Grass;
}

std::shared_ptr<SurfaceMap> surfacesOf(const World& world) {
    auto map = std::make_shared<SurfaceMap>(world.size + 2.0f * kMargin, kCell, SurfaceKind::Grass);
    for (const GroundZone& z : world.zones)
        paintRect(*map, z.area, surfaceOfZone(z.kind));
    for (const Site& s : world.sites)
        paintRect(*map, s.yard, SurfaceKind::Gravel);
    // By default 12 * 0.5 + 0.5 = 6.5; nodes take the larger of this and 14 * 0.8 = 11.2.
    const float half = world.roadWidth * 0.5f + kShoulder;
    for (const RoadPiece& piece : world.pieces) {
        const auto& pts = piece.line.points();
        // Starts at 1 because each band needs the previous point.
        for (std::size_t i = 1; i < pts.size(); ++i)
            paintBand(*map, pts[i - 1], pts[i], half, SurfaceKind::Asphalt);
    }
    // Junctions are paved out to their corners.
    for (glm::vec2 node : world.nodes)
        paintBand(*map, node, node, std::max(half, world.junctionRadius * 0.8f),
                  SurfaceKind::Asphalt);
    return map;
}

} // namespace hr
