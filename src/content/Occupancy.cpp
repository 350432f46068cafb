/*
 * Files each thing that takes up ground as a footprint in a grid of square cells, and answers
 * whether a disc or a rectangle keeps its room from the kinds asked about. The constructor and the
 * addArea, addLine and addDisc helpers all end in add, which keeps the footprint in all_ and files
 * its index under the cells its box overlaps. A question widens its own box by its largest margin,
 * visitNear hands it the candidates, and meets decides on the exact shape. The grid only narrows
 * the search, so a box may be too wide but must not be too small.
 */
#include "content/Occupancy.h"

#include "content/BoxIndex.h"
#include "content/World.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace hr {

namespace {

// Casting y to 32 bits first keeps the sign bits of a negative y out of x's half: (1, -1) becomes
// 0x00000001FFFFFFFF.
std::uint64_t cellKey(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
}

// The smallest upright box round a footprint, its reach included.
std::pair<glm::vec2, glm::vec2> boxOf(const Footprint& f) {
    switch (f.shape) {
    case Footprint::Shape::Area:
        return boundsOf(f.area);
    case Footprint::Shape::Line:
        return {glm::min(f.a, f.b) - f.radius, glm::max(f.a, f.b) + f.radius};
    case Footprint::Shape::Disc:
        break;
    }
    return {f.a - f.radius, f.a + f.radius};
}

// A margin round a turned rectangle reaches this much further along the map's axes at most
// (the corner of a margin laid square round it, at 45 degrees).
constexpr float kSlant = 1.5f;

// Whether a disc of radius r round p comes within margin of the footprint.
bool meets(const Footprint& f, glm::vec2 p, float margin, float r) {
    // Lines and discs compare strictly, so a thing exactly at its margin does not count, and one
    // of radius 0 asked about with margin 0 never meets a bare point.
    switch (f.shape) {
    case Footprint::Shape::Area:
        return f.area.contains(p, margin + r);
    case Footprint::Shape::Line:
        return geo::distanceToSegment(p, f.a, f.b) < f.radius + margin + r;
    case Footprint::Shape::Disc:
        break;
    }
    return glm::length(p - f.a) < f.radius + margin + r;
}

// Whether the rectangle, by its outline, comes within margin of the footprint.
bool meets(const Footprint& f, const geo::Rect& area, const std::vector<glm::vec2>& outline,
           float margin) {
    switch (f.shape) {
    case Footprint::Shape::Area:
        return overlapping(area, f.area, margin);
    case Footprint::Shape::Line:
        return std::any_of(outline.begin(), outline.end(), [&](glm::vec2 p) {
            return geo::distanceToSegment(p, f.a, f.b) < f.radius + margin;
        });
    case Footprint::Shape::Disc:
        break;
    }
    return area.distanceTo(f.a) < f.radius + margin;
}

} // namespace

// Starting from 0 means negative margins cannot shrink the search box.
float Clearances::widest() const {
    float most = 0.0f;
    for (float m : margins_)
        if (!std::isnan(m)) most = std::max(most, m);
    return most;
}

// Shapes are copied, so later changes to the world do not show here. No Lot is filed; a caller has
// to add those.
Occupancy::Occupancy(const World& w) {
    for (const RoadPiece& piece : w.pieces) {
        const auto& pts = piece.line.points();
        // Written as k + 1 < size so that an empty line does not wrap round below zero. Filing
        // each segment alone keeps the boxes of a bent road small.
        for (std::size_t k = 0; k + 1 < pts.size(); ++k)
            addLine(Ground::Road, pts[k], pts[k + 1], w.roadWidth * 0.5f);
    }
    for (glm::vec2 node : w.nodes)
        addDisc(Ground::Junction, node, w.junctionRadius);
    for (const Site& s : w.sites) {
        addArea(Ground::Yard, s.yard);
        addArea(Ground::Pad, s.padArea());
        addDisc(Ground::Sign, s.signAt);
        for (const Building& b : s.buildings)
            addArea(Ground::Building, b.footprint);
    }
    for (const Building& b : w.landmarks)
        addArea(Ground::Building, b.footprint);
    for (const WaterArea& a : w.water)
        addArea(Ground::Water, a.area);
    for (const Prop& p : w.props)
        addDisc(Ground::Prop, p.at, propReach(p.kind));
    for (const FenceRun& f : w.fences)
        addLine(Ground::Fence, f.from, f.to);
    for (const Tree& t : w.trees)
        addDisc(Ground::Tree, t.at);
    // Two footprints at one spot let a question keep different room from the tower and from the
    // blades.
    for (const Turbine& t : w.turbines) {
        addDisc(Ground::Tower, t.at);
        addDisc(Ground::Blades, t.at, t.blade);
    }
}

// Rounds down, not towards zero: -1 falls in cell -1, while a plain cast would put it in cell 0
// with +1.
std::int64_t Occupancy::cellOf(float v) const {
    return static_cast<std::int64_t>(std::floor(v / kCell));
}

void Occupancy::add(const Footprint& f) {
    // An index stays valid when all_ grows and moves its elements; a pointer would not.
    const auto index = static_cast<std::uint32_t>(all_.size());
    all_.push_back(f);
    const auto [lo, hi] = boxOf(f);
    // Both ends count: 64 by 64 cells make 4096 and are still filed, 65 by 64 are not. Testing the
    // sides first keeps the product small.
    const std::int64_t x0 = cellOf(lo.x), x1 = cellOf(hi.x);
    const std::int64_t y0 = cellOf(lo.y), y1 = cellOf(hi.y);
    // A thing far larger than the map is not filed cell by cell: every question looks at it.
    if (x1 - x0 >= kWidest || y1 - y0 >= kWidest || (x1 - x0 + 1) * (y1 - y0 + 1) > kWidest) {
        everywhere_.push_back(index);
        return;
    }
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y)
            cells_[cellKey(x, y)].push_back(index);
}

void Occupancy::addArea(Ground kind, const geo::Rect& area) {
    Footprint f;
    f.kind = kind;
    f.shape = Footprint::Shape::Area;
    f.area = area;
    add(f);
}

void Occupancy::addLine(Ground kind, glm::vec2 a, glm::vec2 b, float radius) {
    Footprint f;
    f.kind = kind;
    f.shape = Footprint::Shape::Line;
    f.a = a;
    f.b = b;
    f.radius = radius;
    add(f);
}

void Occupancy::addDisc(Ground kind, glm::vec2 at, float radius) {
    Footprint f;
    f.kind = kind;
    f.shape = Footprint::Shape::Disc;
    f.a = at;
    f.radius = radius;
    add(f);
}

// Stops at the first visit that returns false. A footprint filed under several cells can be
// visited more than once, so visit must not count or collect.
template <class F> bool Occupancy::visitNear(glm::vec2 lo, glm::vec2 hi, F visit) const {
    for (std::uint32_t k : everywhere_)
        if (!visit(all_[k])) return false;
    const std::int64_t x0 = cellOf(lo.x), x1 = cellOf(hi.x);
    const std::int64_t y0 = cellOf(lo.y), y1 = cellOf(hi.y);
    // A question wider than the map looks at everything once instead of cell by cell.
    if (x1 - x0 >= kWidest || y1 - y0 >= kWidest || (x1 - x0 + 1) * (y1 - y0 + 1) > kWidest)
        return std::all_of(all_.begin(), all_.end(), visit);
    for (std::int64_t x = x0; x <= x1; ++x)
        for (std::int64_t y = y0; y <= y1; ++y) {
            // Looks the cell up without creating it, so questions leave the grid unchanged.
            const auto it = cells_.find(cellKey(x, y));
            if (it == cells_.end()) continue;
            for (std::uint32_t k : it->second)
                if (!visit(all_[k])) return false;
        }
    return true;
}

bool Occupancy::isFree(glm::vec2 p, const Clearances& c, float radius) const {
    // With margin 10 and radius 2 the box reaches 18 each way, beyond the 17 or so at which a
    // slanted corner can still matter.
    const float reach = kSlant * (c.widest() + radius);
    // True means no conflict, so an empty map is free. The kind is checked first because an
    // unasked margin is NaN.
    return visitNear(p - reach, p + reach, [&](const Footprint& f) {
        return !c.asks(f.kind) || !meets(f, p, c.margin(f.kind), radius);
    });
}

bool Occupancy::isFree(const geo::Rect& area, const Clearances& c) const {
    const auto [lo, hi] = boundsOf(area);
    const float reach = kSlant * c.widest();
    const std::vector<glm::vec2> outline = outlineOf(area);
    return visitNear(lo - reach, hi + reach, [&](const Footprint& f) {
        return !c.asks(f.kind) || !meets(f, area, outline, c.margin(f.kind));
    });
}

// Walks all_ instead of the grid, so each footprint comes once. The visitor must not add to this
// object, since all_ may move during the loop.
void Occupancy::forEach(Ground kind, const std::function<void(const Footprint&)>& visit) const {
    for (const Footprint& f : all_)
        if (f.kind == kind) visit(f);
}

std::vector<glm::vec2> outlineOf(const geo::Rect& r) {
    const glm::vec2 fwd = geo::headingOf(r.yaw) * (r.size.y * 0.5f);
    const glm::vec2 side = geo::rightOf(geo::headingOf(r.yaw)) * (r.size.x * 0.5f);
    // Listed in order round the rectangle, so that neighbours share an edge.
    const glm::vec2 corners[4] = {r.center - fwd - side, r.center - fwd + side,
                                  r.center + fwd + side, r.center + fwd - side};
    std::vector<glm::vec2> pts{r.center};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
        // An edge of 2.5 gets 3 steps, with points at 0, 0.83 and 1.67; its end is left to the
        // next edge. At least one step avoids dividing by zero on an edge of no length.
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b))));
        for (int s = 0; s < steps; ++s)
            pts.push_back(glm::mix(a, b, static_cast<float>(s) / static_cast<float>(steps)));
    }
    return pts;
}

bool overlapping(const geo::Rect& a, const geo::Rect& b, float margin) {
    // A cheap first test on the circles round both: two 6 by 8 rectangles with margin 2 are
    // dismissed once their centers are more than 5 + 5 + 2 = 12 apart.
    if (glm::distance(a.center, b.center) >
        glm::length(a.size) * 0.5f + glm::length(b.size) * 0.5f + margin)
        return false;
    for (const glm::vec2& p : outlineOf(a))
        if (b.contains(p, margin)) return true;
    // Needed both ways: a small b off the middle of a large a holds none of a's points, but a
    // holds b's.
    for (const glm::vec2& p : outlineOf(b))
        if (a.contains(p, margin)) return true;
    return false;
}

} // namespace hr
