#include "content/TownLots.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>

namespace hr {

namespace {

// How far behind the pavement the fronts stand: a front garden, or a step for a shop.
constexpr float kHouseSetback = 3.5f;
constexpr float kShopSetback = 1.2f;
// Clear ground kept round everything else on the map.
constexpr float kClearance = 2.0f;
// From the street's center line to the back of its pavement.
constexpr float kPavement = 2.9f;

// Whether a lot lies whole inside the town, clear of its edge.
bool inTown(const World& w, const geo::Rect& lot) {
    // most lots the rows try lie along roads far out of town: turn those away at once
    const float reach = glm::length(lot.size) * 0.5f;
    if (std::none_of(w.zones.begin(), w.zones.end(), [&](const GroundZone& z) {
            return z.kind == "city" && z.area.contains(lot.center, -reach);
        }))
        return false;
    const std::vector<glm::vec2> edge = outlineOf(lot);
    return std::any_of(w.zones.begin(), w.zones.end(), [&](const GroundZone& z) {
        return z.kind == "city" && std::all_of(edge.begin(), edge.end(), [&](glm::vec2 p) {
                   return z.area.signedDistanceTo(p) < -kClearance;
               });
    });
}

// Whether a lot stands in the town on ground nothing else takes, the town's own rows included.
bool lotIsFree(const World& w, const Occupancy& taken, const geo::Rect& lot) {
    if (!inTown(w, lot)) return false;
    const Clearances room = Clearances()
                                .from(Ground::Road, kPavement)
                                .from(Ground::Junction, w.roadWidth)
                                .from(Ground::Water, kClearance)
                                .from(Ground::Yard, kClearance + 2.0f)
                                .from(Ground::Pad, kClearance)
                                .from(Ground::Sign, kClearance + 2.0f)
                                .from(Ground::Building, kClearance + 1.0f)
                                .from(Ground::Prop, kClearance)
                                .from(Ground::Fence, kClearance)
                                .from(Ground::Tower, 10.0f)
                                .from(Ground::Lot, 1.0f);
    // a tree's crown needs room round the middle of the lot
    return taken.isFree(lot, room) &&
           taken.isFree(lot.center, Clearances().from(Ground::Tree, kClearance + 11.0f));
}

// A small, fixed hash: the same lot always gets the same building.
std::uint32_t lotHash(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

} // namespace

std::vector<TownBuilding> placeTownBuildings(const World& w, const Occupancy& ground) {
    std::vector<TownBuilding> all;
    Occupancy taken = ground;
    const float kerbside = w.roadWidth * 0.5f + kPavement;
    for (std::size_t i = 0; i < w.pieces.size(); ++i) {
        const RoadPiece& piece = w.pieces[i];
        if (!piece.yardOf.empty()) continue;
        const geo::Polyline& line = piece.line;
        const float length = line.length();
        for (int side : {-1, 1}) {
            std::uint32_t lots = 0;
            for (float s = 0.0f; s < length;) {
                const std::uint32_t h = lotHash(
                    lotHash(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(side + 2)),
                    lots++);
                // shops nearer the middle of town, houses further out; a few of either anywhere
                TownBuilding b;
                b.shop = (h % 5) < 2;
                b.look = static_cast<int>((h >> 8) % 12);
                const float width = b.shop ? 10.0f + static_cast<float>((h >> 4) % 4) * 2.0f
                                           : 7.5f + static_cast<float>((h >> 4) % 3) * 1.5f;
                const float depth = b.shop ? 12.0f : 8.5f + static_cast<float>((h >> 12) % 2);
                b.walls = b.shop ? ((h >> 16) % 3 == 0 ? 4.2f : 4.2f + kTownStorey)
                                 : ((h >> 16) % 3 == 0 ? kTownStorey : 2 * kTownStorey);
                if (s + width > length) break;
                const glm::vec2 a = line.pointAt(s), c = line.pointAt(s + width);
                if (glm::distance(a, c) < width * 0.9f) { // round a bend: try further on
                    s += 4.0f;
                    continue;
                }
                const glm::vec2 along = glm::normalize(c - a);
                const glm::vec2 out = geo::rightOf(along) * static_cast<float>(side);
                const float front = kerbside + (b.shop ? kShopSetback : kHouseSetback);
                b.footprint = {(a + c) * 0.5f + out * (front + depth * 0.5f),
                               {width, depth},
                               geo::yawOf(-out)};
                if (lotIsFree(w, taken, b.footprint)) {
                    all.push_back(b);
                    taken.addArea(Ground::Lot, b.footprint);
                    s += width + 1.5f + static_cast<float>((h >> 20) % 3);
                } else {
                    s += 4.0f;
                }
            }
        }
    }
    return all;
}

} // namespace hr
