/*
 * Stores ground kinds in one row-major array, where z picks the row and a vec2's y carries z.
 * Painting tests cell centers and overwrites, so the later call wins on overlap. Look-ups off the
 * grid yield the fill kind.
 */
#include "platform/physics/SurfaceMap.h"

#include <algorithm>
#include <cmath>

namespace hr {

const char* surfaceKindName(SurfaceKind kind) {
    switch (kind) {
    case SurfaceKind::Asphalt:
        return "asphalt";
    case SurfaceKind::Gravel:
        return "gravel";
    case SurfaceKind::Grass:
        return "grass";
    case SurfaceKind::Sand:
        return "sand";
    }
    return "asphalt";
}

// Rounding up can push the grid past the far edge: size 10 with cell 3 gives 4 cells, covering -5
// to 7.
SurfaceMap::SurfaceMap(float size, float cell, SurfaceKind fill)
    : half_(std::max(size, 1.0f) * 0.5f), cell_(std::max(cell, 0.1f)),
      cells_(static_cast<int>(std::ceil(2.0f * half_ / cell_))), fill_(fill),
      kinds_(static_cast<std::size_t>(cells_) * static_cast<std::size_t>(cells_), fill) {}

SurfaceKind SurfaceMap::at(glm::vec2 p) const {
    // NaN would pass every range comparison below and reach the integer cast.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return fill_;
    const float fx = (p.x + half_) / cell_, fz = (p.y + half_) / cell_;
    // Compared before the cast, which would truncate -0.5 to cell 0.
    if (fx < 0.0f || fz < 0.0f || fx >= static_cast<float>(cells_) ||
        fz >= static_cast<float>(cells_))
        return fill_;
    return kinds_[static_cast<std::size_t>(static_cast<int>(fz)) *
                      static_cast<std::size_t>(cells_) +
                  static_cast<std::size_t>(static_cast<int>(fx))];
}

void SurfaceMap::paint(glm::vec2 lo, glm::vec2 hi, SurfaceKind kind,
                       const std::function<bool(glm::vec2)>& inside) {
    // Clamping keeps indices valid, but sends a box lying off the grid to edge cells; the center
    // test rejects those.
    auto index = [this](float v) {
        return std::clamp(static_cast<int>(std::floor((v + half_) / cell_)), 0, cells_ - 1);
    };
    const int x0 = index(lo.x), x1 = index(hi.x), z0 = index(lo.y), z1 = index(hi.y);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 center{(static_cast<float>(x) + 0.5f) * cell_ - half_,
                                   (static_cast<float>(z) + 0.5f) * cell_ - half_};
            // With half_ 5 and cell_ 1, lo.x 0.6 starts at cell 5, whose center 0.5 is outside.
            if (center.x < lo.x || center.x > hi.x || center.y < lo.y || center.y > hi.y) continue;
            if (inside(center))
                kinds_[static_cast<std::size_t>(z) * static_cast<std::size_t>(cells_) +
                       static_cast<std::size_t>(x)] = kind;
        }
}

} // namespace hr
