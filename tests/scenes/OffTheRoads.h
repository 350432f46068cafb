// A check for the things the map draws beside the roads: no point of their meshes may lie
// where a truck drives.
#pragma once

#include "content/NearGrid.h"
#include "content/World.h"
#include "scenes/Geometry3d.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

namespace hr::test {

// What a truck may drive on: a piece's paved width (yards' lanes are narrower), the squares
// of the junctions and the pads, checked for one point of a mesh; `near` holds the pieces, to
// skip the slow look at every piece for the points far from all of them.
inline std::string onTheRoad(const World& w, const NearGrid& near, glm::vec2 p) {
    if (near.anyWithin(p))
        for (const RoadPiece& piece : w.pieces) {
            const float half = (piece.yardOf.empty() ? w.roadWidth : w.roadWidth - 2.0f) * 0.5f;
            if (piece.line.project(p).distance < half + 0.5f)
                return piece.yardOf.empty() ? "road " + piece.roadId
                                            : "the lane of " + piece.yardOf;
        }
    for (std::size_t i = 0; i < w.nodes.size(); ++i) {
        const glm::vec2 d = glm::abs(p - w.nodes[i]);
        if (std::max(d.x, d.y) < (w.roadWidth + 2.0f) * 0.5f) return "junction " + w.nodeIds[i];
    }
    for (const Site& s : w.sites)
        if (s.padArea().contains(p, 0.5f)) return "pad of " + s.id;
    return "";
}

inline void expectOffTheRoads(const World& w, const MeshData& g, const std::string& what) {
    NearGrid near(w.roadWidth * 0.5f + 0.5f, 32.0f);
    for (const RoadPiece& piece : w.pieces) {
        const auto& pts = piece.line.points();
        for (std::size_t k = 0; k + 1 < pts.size(); ++k)
            near.add(pts[k], pts[k + 1]);
    }
    int bad = 0;
    for (const glm::vec3& v : g.positions) {
        const std::string hit = onTheRoad(w, near, {v.x, v.z});
        if (!hit.empty() && ++bad <= 3)
            ADD_FAILURE() << what << " has a point at " << v.x << ", " << v.z << " on " << hit;
    }
}

} // namespace hr::test
