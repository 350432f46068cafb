// The ground's relief, sampled once from the world: flat (exactly 0) on and near the roads,
// junctions, yards, sites, landmarks, the paved and sandy zones and the fence; gentle rolling
// ground and the data's hills elsewhere; the river, the lake and the sea lowered into beds
// below the water line with sloping banks. Roads cross the river on bridges, where the ground
// under the deck dips into the channel.
//
// The samples are the truth for everything: the physics collider is built from them, the
// drawn ground is made of them, and height() gives the very triangles both use.
#pragma once

#include "content/BoxIndex.h"
#include "content/Occupancy.h"
#include "content/World.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace hr {

struct Shore {
    glm::vec2 a{0.0f}, b{0.0f};
};

// The ground's heights at the corners of square cells: `columns` samples along x and `rows`
// along z, `cell` metres apart, row by row from the south-west corner.
struct TerrainGrid {
    int columns = 0;
    int rows = 0;
    float cell = 1.0f;
    std::vector<float> heights;
    float at(int i, int j) const { return heights[static_cast<std::size_t>(j) * columns + i]; }
};

class Terrain {
  public:
    static constexpr float kCell = 5.0f;
    // How far the ground runs on beyond the fence, so the view never ends at an edge.
    static constexpr float kBeyond = 250.0f;
    // The water's surface, below the roads so that a shore and a channel read.
    static constexpr float kWaterLine = -0.6f;
    // The depth of a bed a few metres in from the shore (the open lake and sea go deeper).
    static constexpr float kBed = -2.6f;
    // How far past each end of a bridge's span the ground may still lie below the road (the
    // cells that lean down into the channel): a deck must reach at least this far.
    static constexpr float kDeckOverhang = 1.5f * kCell + 1.0f;

    explicit Terrain(const World& world);
    // `taken` is what stands on the world's ground: the ground under and beside it stays flat.
    Terrain(const World& world, const Occupancy& taken);

    // The ground's height at a point: the same two triangles per cell the collider has.
    float height(glm::vec2 xz) const;
    // Upward normal of the ground at a point (from the neighbouring samples).
    glm::vec3 normal(glm::vec2 xz) const;
    // Signed distance to the nearest water's edge: negative over water; beyond 20 m from it,
    // a distance that is at least 20 m and at most the true one (over water, beyond 100 m
    // from its shore, at least 100 m).
    float waterDistance(glm::vec2 xz) const;

    // The world's water areas in order, those that meet the fence carried on beyond it.
    const std::vector<geo::Rect>& water() const { return water_; }
    const std::shared_ptr<const TerrainGrid>& grid() const { return grid_; }
    // The position of sample (0, 0), the grid's corner at the south-west.
    glm::vec2 corner() const { return corner_; }
    float sample(int i, int j) const;

  private:
    std::shared_ptr<const TerrainGrid> grid_;
    glm::vec2 corner_{0.0f};
    std::vector<geo::Rect> water_; // the world's water, carried on past the fence where it meets it
    std::vector<Shore> shores_;    // the edges of the water where land lies beyond
    BoxIndex waterNear_;           // water_ by where it lies, for waterDistance
    BoxIndex shoresNear_;          // shores_ likewise
};

} // namespace hr
