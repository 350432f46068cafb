/*
 * Files boxes in a grid of square cells so that a lookup reads only nearby ones. add enters an
 * item in each cell that its box, widened by reach_, overlaps; near can then read a single cell,
 * while within gathers several. Results are chosen by cell, so an item may lie farther off than
 * reach_.
 */
#include "content/BoxIndex.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace hr {

namespace {
std::uint64_t key(std::int64_t x, std::int64_t y) {
    // Cutting y to 32 bits keeps a negative y's sign bits out of the half that holds x.
    return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
}
} // namespace

BoxIndex::BoxIndex(float reach, float cell, float half) : reach_(reach), cell_(cell), half_(half) {}

std::int64_t BoxIndex::cellOf(float v) const {
    // Values beyond the limit share the border cells: with half_ 100 and cell_ 10, 500 clamps to
    // 110 and lands in cell 11.
    const float limit = half_ + cell_;
    return static_cast<std::int64_t>(std::floor(std::clamp(v, -limit, limit) / cell_));
}

void BoxIndex::forCells(glm::vec2 lo, glm::vec2 hi,
                        const std::function<void(std::uint64_t)>& visit) const {
    const std::int64_t x0 = cellOf(lo.x - reach_);
    const std::int64_t x1 = cellOf(hi.x + reach_);
    const std::int64_t y0 = cellOf(lo.y - reach_);
    const std::int64_t y1 = cellOf(hi.y + reach_);
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y)
            visit(key(x, y));
}

void BoxIndex::add(int item, glm::vec2 lo, glm::vec2 hi) {
    forCells(lo, hi, [&](std::uint64_t k) { cells_[k].push_back(item); });
}

std::pair<glm::vec2, glm::vec2> boundsOf(const geo::Rect& r) {
    // Starts inverted, so the first corner replaces both.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : r.corners()) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo, hi};
}

void BoxIndex::add(int item, const geo::Rect& r) {
    const auto [lo, hi] = boundsOf(r);
    add(item, lo, hi);
}

std::vector<int> BoxIndex::within(glm::vec2 lo, glm::vec2 hi) const {
    std::vector<int> found;
    forCells(lo - glm::vec2(reach_), hi + glm::vec2(reach_), [&](std::uint64_t k) {
        if (const auto it = cells_.find(k); it != cells_.end())
            found.insert(found.end(), it->second.begin(), it->second.end());
    });
    // An item filed in several visited cells is found several times; this leaves it once.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

const std::vector<int>& BoxIndex::near(glm::vec2 p) const {
    // Static, so the reference returned for an empty cell stays valid.
    static const std::vector<int> kNone;
    const auto it = cells_.find(key(cellOf(p.x), cellOf(p.y)));
    return it == cells_.end() ? kNone : it->second;
}

} // namespace hr
