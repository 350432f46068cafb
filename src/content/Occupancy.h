// What takes up the ground of the map, and the one question asked of it: is this ground free?
// Everything that stands somewhere is filed here by what it is (a road, a yard, a building, a
// tree...) with its own shape: an area, a line with a half-width, or a disc. A question names
// the kinds it cares about and how much room it keeps from each; everything else is ignored.
// The woods, the fences, the props, the wind turbines, the town's lots, the terrain's flat
// ground and the tests all ask it, so that "clear of a road" means one thing everywhere.
#pragma once

#include "content/Geometry.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <limits>
#include <unordered_map>
#include <vector>

namespace hr {

struct World;

enum class Ground : std::uint8_t {
    Road,     // a road's or a yard lane's center line, half the road's width either side
    Junction, // a disc of the junction's radius round each node
    Yard,     // a site's paved yard
    Pad,      // a site's delivery pad
    Sign,     // the foot of a site's sign
    Building, // a site's building or a landmark
    Water,    // every water area, under bridges too
    Prop,     // a flag or a parked vehicle, as far as it reaches
    Fence,    // a run of fence round a site's grounds
    Tree,     // a tree's trunk
    Tower,    // a wind turbine's tower
    Blades,   // the disc a wind turbine's blades sweep, seen from above
    Lot,      // a house or shop of the town
};
inline constexpr std::size_t kGroundKinds = static_cast<std::size_t>(Ground::Lot) + 1;

// One thing on the ground. An area is its rectangle; a line the ground within `radius` of
// the segment from a to b; a disc the ground within `radius` of a.
struct Footprint {
    enum class Shape : std::uint8_t { Area, Line, Disc };
    Ground kind = Ground::Road;
    Shape shape = Shape::Disc;
    geo::Rect area;
    glm::vec2 a{0.0f}, b{0.0f};
    float radius = 0.0f;
};

// Which kinds a question cares about, and the room it keeps from each (added to the
// thing's own reach). Kinds never named are not asked about.
class Clearances {
  public:
    Clearances& from(Ground kind, float margin) {
        margins_[static_cast<std::size_t>(kind)] = margin;
        return *this;
    }
    bool asks(Ground kind) const { return !std::isnan(margin(kind)); }
    float margin(Ground kind) const { return margins_[static_cast<std::size_t>(kind)]; }
    // The largest room kept from anything (0 when nothing is asked).
    float widest() const;

  private:
    std::array<float, kGroundKinds> margins_ = filled();
    static std::array<float, kGroundKinds> filled() {
        std::array<float, kGroundKinds> a{};
        a.fill(std::numeric_limits<float>::quiet_NaN());
        return a;
    }
};

class Occupancy {
  public:
    Occupancy() = default;
    // Everything the world holds: roads and lanes, junctions, sites (yards, pads, signs,
    // buildings), landmarks, water, props, fences, trees and wind turbines.
    explicit Occupancy(const World& world);

    void add(const Footprint& f);
    void addArea(Ground kind, const geo::Rect& area);
    void addLine(Ground kind, glm::vec2 a, glm::vec2 b, float radius = 0.0f);
    void addDisc(Ground kind, glm::vec2 at, float radius = 0.0f);

    // Whether a disc of `radius` round p keeps the room asked from every kind asked about.
    bool isFree(glm::vec2 p, const Clearances& c, float radius = 0.0f) const;
    // Whether a rectangle does (tested at its middle and at points a metre or less apart
    // round its edge, against areas and lines; by its true distance from discs).
    bool isFree(const geo::Rect& area, const Clearances& c) const;

    // Every footprint of one kind, in the order added.
    void forEach(Ground kind, const std::function<void(const Footprint&)>& visit) const;

  private:
    static constexpr float kCell = 32.0f;
    static constexpr std::int64_t kWidest = 4096; // cells; a larger thing is looked at always
    // Calls visit(index) for the footprints filed near the box lo..hi; false if it said stop.
    template <class F> bool visitNear(glm::vec2 lo, glm::vec2 hi, F visit) const;
    std::int64_t cellOf(float v) const;

    std::vector<Footprint> all_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> everywhere_;
};

// The points round a rectangle's edge, a metre or less apart, and its middle first.
std::vector<glm::vec2> outlineOf(const geo::Rect& r);
// Whether two rectangles come within margin of each other, by their outlines.
bool overlapping(const geo::Rect& a, const geo::Rect& b, float margin);

} // namespace hr
