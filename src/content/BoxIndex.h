// Which of many items can be near a point, in about constant time: each item is filed, by its
// number, under every cell of a uniform grid that its bounding box widened by reach overlaps,
// so a point only looks at the items of its own cell; every item not among them is farther
// than reach from it. Loading a world with thousands of ponds or woods stays linear instead of
// testing every pair. Cells are kept within a square (the world and a margin), so an item far
// larger than the world costs no more than one as large as it.
#pragma once

#include "content/Geometry.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hr {

// The corners of the smallest upright box round r: {lowest, highest}.
std::pair<glm::vec2, glm::vec2> boundsOf(const geo::Rect& r);

class BoxIndex {
  public:
    // cell: the grid's spacing in metres; half: the half-size of the square the cells keep to.
    BoxIndex(float reach, float cell, float half);

    void add(int item, glm::vec2 lo, glm::vec2 hi);
    void add(int item, const geo::Rect& r);
    // The items that may lie within reach of p (in the order they were added).
    const std::vector<int>& near(glm::vec2 p) const;
    // The items that may lie within reach of the box from lo to hi, each once, in order.
    std::vector<int> within(glm::vec2 lo, glm::vec2 hi) const;

  private:
    std::int64_t cellOf(float v) const;
    // Calls visit(key) for every cell the box widened by reach overlaps.
    void forCells(glm::vec2 lo, glm::vec2 hi,
                  const std::function<void(std::uint64_t)>& visit) const;

    float reach_;
    float cell_;
    float half_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

} // namespace hr
