/*
 * Segments are filed into hash buckets on adding and a query reads one bucket, so both sides must
 * cut coordinates into cells in the same way.
 */
#include "content/NearGrid.h"

#include "content/Geometry.h"

#include <algorithm>
#include <cmath>

namespace hr {

NearGrid::NearGrid(float reach, float cell) : reach_(reach), cell_(cell) {}

std::int64_t NearGrid::cellOf(float v) const {
    // Floor keeps cells equally wide across zero: with a cell of 10, -3 lands in cell -1, where a
    // bare cast would give 0.
    return static_cast<std::int64_t>(std::floor(v / cell_));
}

void NearGrid::add(glm::vec2 a, glm::vec2 b) {
    const std::int64_t x0 = cellOf(std::min(a.x, b.x) - reach_);
    const std::int64_t x1 = cellOf(std::max(a.x, b.x) + reach_);
    const std::int64_t y0 = cellOf(std::min(a.y, b.y) - reach_);
    const std::int64_t y1 = cellOf(std::max(a.y, b.y) + reach_);
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y)
            cells_[key(x, y)].emplace_back(a, b);
}

bool NearGrid::anyWithin(glm::vec2 p) const {
    const auto it = cells_.find(key(cellOf(p.x), cellOf(p.y)));
    if (it == cells_.end()) return false;
    for (const auto& [a, b] : it->second)
        if (geo::distanceToSegment(p, a, b) < reach_) return true;
    return false;
}

} // namespace hr
