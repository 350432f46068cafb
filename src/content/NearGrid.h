// "Is anything closer than `reach` to this point?" over many segments (or points, as segments
// of no length), in about constant time: each segment is filed under every cell of a uniform
// grid that its box, widened by reach, overlaps, so a point only looks at its own cell. Checks
// of a world with tens of thousands of trees stay linear instead of comparing every pair.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hr {

class NearGrid {
  public:
    // cell: the grid's spacing in metres (about the reach, or the typical segment length).
    NearGrid(float reach, float cell);

    void add(glm::vec2 a, glm::vec2 b);
    void add(glm::vec2 point) { add(point, point); }
    // Whether some segment added is at a distance below reach from p (the same test, to the
    // bit, as geo::distanceToSegment(p, a, b) < reach over every segment).
    bool anyWithin(glm::vec2 p) const;

  private:
    static std::uint64_t key(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
    }
    std::int64_t cellOf(float v) const;

    float reach_;
    float cell_;
    std::unordered_map<std::uint64_t, std::vector<std::pair<glm::vec2, glm::vec2>>> cells_;
};

} // namespace hr
