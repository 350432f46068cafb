/*
 * Builds the meshes for what stands along the roads and for the trees, one per map tile, under
 * names that carry the tile. `walk` holds the placement rules for the roadside: given a tile it
 * draws that tile's things, given a set it collects the tiles that have any, so listing and
 * drawing agree. The generators registered at the end read the tile back out of a requested name
 * and build its geometry. Nothing is kept between calls, so a tile comes out the same in whatever
 * order tiles are asked for.
 */
#include "scenes/Roadside.h"

#include "platform/mesh/MeshCatalog.h"

#include "scenes/BuildingShapes.h"
#include "scenes/ShapeKit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <set>

namespace hr {

namespace {

using kit::Axis;
namespace tint = kit::tint;

const glm::vec3 kKerb{0.62f, 0.62f, 0.6f};
const glm::vec3 kPole{0.4f, 0.42f, 0.45f};
const glm::vec3 kPost{0.9f, 0.9f, 0.88f};
const glm::vec3 kSignBlue{0.12f, 0.3f, 0.65f};

bool inTown(const World& w, glm::vec2 p) {
    return std::any_of(w.zones.begin(), w.zones.end(),
                       [&](const GroundZone& z) { return z.kind == "city" && z.area.contains(p); });
}

// Clear of every junction, where kerbs and posts would stand in the crossing road.
bool clearOfJunctions(const World& w, glm::vec2 p, float margin) {
    // `margin` is measured from the node to a point on the center line, so callers must include
    // the half width of the crossing road in it.
    return std::none_of(w.nodes.begin(), w.nodes.end(),
                        [&](glm::vec2 n) { return glm::distance(n, p) < margin; });
}

void lamp(MeshData& g, glm::vec2 at, glm::vec2 towardsRoad) {
    const glm::vec3 foot = geo::lift(at, 0.0f);
    // The cylinder is placed by its middle: centered at 4 m and 8 m long, it runs from the ground
    // to the top of the pole.
    kit::cylinder(g, foot + glm::vec3(0, 4.0f, 0), Axis::Y, 0.09f, 8.0f, kPole, 8);
    const glm::vec3 tip = foot + geo::lift(towardsRoad * 2.2f, 7.9f);
    kit::beam(g, foot + glm::vec3(0, 7.8f, 0), tip, {0.1f, 0.1f}, kPole);
    // Taking away a lift of +0.15 and adding one of -0.15 both lower the end, so the head lies
    // level with its underside at 7.75 m, reaching 0.5 m back and 0.3 m past the tip. The color
    // above 1 makes it read as lit.
    kit::beam(g, tip - geo::lift(towardsRoad * 0.5f, 0.15f),
              tip + geo::lift(towardsRoad * 0.3f, -0.15f), {0.35f, 0.15f},
              glm::vec3(1.7f, 1.6f, 1.3f));
}

void sign(MeshData& g, glm::vec2 at, glm::vec2 facing) {
    const glm::vec3 foot = geo::lift(at, 0.0f);
    const glm::vec2 across = geo::rightOf(facing);
    for (float s : {-0.9f, 0.9f})
        kit::cylinder(g, foot + geo::lift(across * s, 1.5f), Axis::Y, 0.06f, 3.0f, kPole, 6);
    // A beam is given by the middle of its bottom face, so the board spans 2.0 to 3.1 m in height.
    kit::beam(g, foot + geo::lift(across * -1.2f, 2.0f), foot + geo::lift(across * 1.2f, 2.0f),
              {0.06f, 1.1f}, kSignBlue);
    // a white arrow-like bar and border on its face
    kit::beam(g, foot + geo::lift(across * -0.8f + facing * 0.04f, 2.45f),
              foot + geo::lift(across * 0.8f + facing * 0.04f, 2.45f), {0.02f, 0.12f}, kPost);
    // The board is 0.06 thick and so its face lies 0.03 in front of the middle; a bar 0.02 thick
    // set 0.04 forward covers 0.03 to 0.05 and stands out from the face instead of sharing its
    // plane.
    kit::beam(g, foot + geo::lift(across * -0.8f + facing * 0.04f, 2.2f),
              foot + geo::lift(across * 0.3f + facing * 0.04f, 2.2f), {0.02f, 0.12f}, kPost);
}

} // namespace

Tile tileAt(glm::vec2 p) {
    // Rounds down, not towards zero: x = -10 gives -0.04 and tile -1. A plain cast would put it in
    // tile 0 and make the tiles around the origin twice as wide. The point's y is the map's z.
    return {static_cast<int>(std::floor(p.x / kRoadsideTile)),
            static_cast<int>(std::floor(p.y / kRoadsideTile))};
}

namespace {

// Walks every roadside thing; draws into `g` those whose foot lies in `only` (all without),
// and notes the tile of each in `seen`.
void walk(const World& w, std::optional<Tile> only, MeshData& g, std::set<Tile>* seen) {
    // The tile is noted before the filter is applied, so a walk that draws nothing still finds
    // every occupied tile. Call this only once a thing has passed its other tests, or empty tiles
    // get listed.
    auto here = [&](glm::vec2 p) {
        const Tile t = tileAt(p);
        if (seen) seen->insert(t);
        return !only || *only == t;
    };
    const float edge = w.roadWidth * 0.5f;
    const float margin = w.roadWidth * 0.5f + w.junctionRadius;
    for (const RoadPiece& piece : w.pieces) {
        // Pieces that belong to a yard get no kerbs, lamps, posts or signs.
        if (!piece.yardOf.empty()) continue;
        const geo::Polyline& line = piece.line;
        const float length = line.length();
        int lamps = 0;
        // kerbs in town in 6 m lengths, with a gap at every junction
        for (float s = 0.0f; s + 6.0f <= length; s += 6.0f) {
            const glm::vec2 p0 = line.pointAt(s), p1 = line.pointAt(s + 6.0f);
            const glm::vec2 mid = (p0 + p1) * 0.5f;
            if (!inTown(w, mid) || !clearOfJunctions(w, mid, margin)) continue;
            const glm::vec2 d = p1 - p0;
            if (glm::length(d) < 1e-3f) continue;
            const glm::vec2 r = geo::rightOf(glm::normalize(d));
            // The middle of the length decides the tile for both kerbs, both pavements and the
            // lamp, so that none is split or drawn twice where a length crosses a tile border.
            if (!here(mid)) {
                // A lamp that belongs to another tile is still counted. The side follows from the
                // count, so without this the lamps would change sides depending on which tile is
                // being built.
                if (static_cast<int>(s) % 30 == 0) ++lamps;
                continue;
            }
            for (float side : {-1.0f, 1.0f}) {
                // The kerb covers 0 to 0.3 m beyond the road's edge and the pavement 0.3 to 2.9 m,
                // so the two meet without overlapping.
                const glm::vec2 o = r * (side * (edge + 0.15f));
                kit::beam(g, geo::lift(p0 + o, 0.0f), geo::lift(p1 + o, 0.0f), {0.3f, 0.18f},
                          kKerb);
                // the pavement behind it
                const glm::vec2 pv = r * (side * (edge + 1.6f));
                kit::beam(g, geo::lift(p0 + pv, 0.0f), geo::lift(p1 + pv, 0.0f), {2.6f, 0.12f},
                          glm::vec3(0.58f, 0.57f, 0.55f));
            }
            // a street lamp every 30 m, on alternate sides
            if (static_cast<int>(s) % 30 == 0) {
                const float side = (lamps++ % 2) ? 1.0f : -1.0f;
                // The pole stands 1 m outside the edge and its arm reaches 2.2 m back, which puts
                // the tip 1.2 m over the road.
                lamp(g, mid + r * (side * (edge + 1.0f)), -r * side);
            }
        }
        // out of town: marker posts every 50 m on both sides, a sign near each end
        for (float s = 25.0f; s < length; s += 50.0f) {
            const glm::vec2 p = line.pointAt(s);
            if (inTown(w, p) || !clearOfJunctions(w, p, margin)) continue;
            // The direction is taken over a metre to either side, clamped to the piece's ends. The
            // length test after it keeps a zero vector out of `normalize`.
            const glm::vec2 d =
                line.pointAt(std::min(length, s + 1.0f)) - line.pointAt(std::max(0.0f, s - 1.0f));
            if (glm::length(d) < 1e-3f) continue;
            const glm::vec2 u = glm::normalize(d), r = geo::rightOf(u);
            if (!here(p)) continue;
            for (float side : {-1.0f, 1.0f}) {
                const glm::vec3 foot = geo::lift(p + r * (side * (edge + 1.2f)), 0.0f);
                kit::box(g, foot + glm::vec3(0, 0.5f, 0), {0.12f, 1.0f, 0.12f}, kPost);
                // The band is 0.01 wider than the post, so its faces lie outside the post's. Amber
                // goes to the right of the line's direction and red to the left.
                kit::box(g, foot + glm::vec3(0, 0.85f, 0), {0.13f, 0.12f, 0.13f},
                         side > 0 ? tint::kAmber : tint::kTailLight);
            }
        }
        // The sign stands 40 m from the piece's start, on the right of the line's direction, and
        // faces back towards the start. The length test guarantees that the points at 40 and 41 m
        // exist.
        if (length > 120.0f) {
            const glm::vec2 u0 = glm::normalize(line.pointAt(41.0f) - line.pointAt(40.0f));
            const glm::vec2 p0 = line.pointAt(40.0f);
            if (!inTown(w, p0) && clearOfJunctions(w, p0, margin) && here(p0))
                sign(g, p0 + geo::rightOf(u0) * (edge + 3.0f), -u0);
        }
    }
}

} // namespace

MeshData roadsideGeometry(const World& world, Tile tile) {
    MeshData g;
    walk(world, tile, g, nullptr);
    return g;
}

std::vector<Tile> roadsideTiles(const World& world) {
    MeshData ignored;
    std::set<Tile> seen;
    // No real thing lies in a tile that far out (over 262,000 km), so the walk adds no geometry
    // and only fills `seen`. The set drops repeats and sorts by x, then z.
    walk(world, Tile{1 << 20, 1 << 20}, ignored, &seen);
    return {seen.begin(), seen.end()};
}

std::string roadsideMeshName(Tile t) {
    return tileMeshName("haulroad:roadside:", t);
}

namespace {

// Which of the kinds a tree is, and how it stands: the same for every run.
int treeKind(std::size_t i) {
    static constexpr int kinds[] = {0, 0, 1, 0, 2, 1, 0}; // mostly firs
    // 5 and 7 share no factor, so each run of seven trees uses every entry once: four of kind 0,
    // two of kind 1, one of kind 2. `i / 7` shifts the pattern from one run to the next.
    // `kTreeKinds` must be at least 3.
    return kinds[(i * 5 + i / 7) % std::size(kinds)];
}

} // namespace

std::string tileMeshName(std::string_view prefix, Tile tile) {
    return std::string(prefix) + std::to_string(tile.x) + ":" + std::to_string(tile.z);
}

std::optional<Tile> tileIn(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    const auto colon = name.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    Tile t;
    const auto a = std::from_chars(name.data(), name.data() + colon, t.x);
    const auto b = std::from_chars(name.data() + colon + 1, name.data() + name.size(), t.z);
    // Both numbers must parse and use up their whole part: "-3:12" is accepted, while "3:",
    // "3:12x" and a number too large for an int give no tile.
    if (a.ec != std::errc() || a.ptr != name.data() + colon || b.ec != std::errc() ||
        b.ptr != name.data() + name.size())
        return std::nullopt;
    return t;
}

std::optional<Tile> roadsideTileOf(std::string_view name) {
    return tileIn(name, "haulroad:roadside:");
}

std::optional<Tile> treesTileOf(std::string_view name) {
    return tileIn(name, "haulroad:trees:");
}

std::string treesMeshName(Tile t) {
    return tileMeshName("haulroad:trees:", t);
}

std::vector<Tile> treeTiles(const World& world) {
    std::set<Tile> seen;
    for (const Tree& t : world.trees)
        seen.insert(tileAt(t.at));
    return {seen.begin(), seen.end()};
}

MeshData treesGeometry(const World& world, const Terrain& terrain, Tile tile) {
    MeshData g;
    MeshData kinds[kTreeKinds];
    for (int k = 0; k < kTreeKinds; ++k)
        kinds[k] = treeGeometryOfKind(k);
    // `i` counts through the whole world, not the tile, since kind and yaw derive from it.
    // Reordering `world.trees` changes how the trees look.
    for (std::size_t i = 0; i < world.trees.size(); ++i) {
        const Tree& t = world.trees[i];
        if (tileAt(t.at) != tile) continue;
        const int kind = treeKind(i);
        const glm::vec3 scale = kind == 2 ? glm::vec3(0.3f, 0.25f, 0.3f) * t.height
                                          : glm::vec3(0.45f, 1.0f, 0.45f) * t.height;
        // Steps of 47 degrees repeat only after 360 trees; tree 10 stands at 470 % 360 = 110
        // degrees.
        const float yaw = glm::radians(static_cast<float>((i * 47) % 360));
        const float c = std::cos(yaw), s = std::sin(yaw);
        const MeshData& part = kinds[kind];
        // a little into the ground, so that a foot on a slope shows no gap
        const float foot = terrain.height(t.at) - 0.15f;
        // The part's indices start at 0, so they are shifted by the vertices already merged; this
        // must be read before the tree's own are added.
        const auto base = static_cast<std::uint32_t>(g.positions.size());
        for (std::size_t v = 0; v < part.positions.size(); ++v) {
            const glm::vec3 p = part.positions[v] * scale;
            g.positions.push_back(geo::lift(t.at, foot) +
                                  glm::vec3(c * p.x + s * p.z, p.y, -s * p.x + c * p.z));
            // Normals are divided by the scale where positions are multiplied, which keeps them at
            // right angles to a surface stretched unevenly. The height must not be zero.
            const glm::vec3 n = part.normals[v] / scale;
            g.normals.push_back(
                glm::normalize(glm::vec3(c * n.x + s * n.z, n.y, -s * n.x + c * n.z)));
            g.uvs.push_back(part.uvs[v]);
            g.tints.push_back(part.tints.empty() ? glm::vec3(1.0f) : part.tints[v]);
        }
        for (std::uint32_t idx : part.indices)
            g.indices.push_back(base + idx);
    }
    return g;
}

void addTileFamily(MeshCatalog& catalog, std::string prefix, std::function<MeshData(Tile)> make) {
    // `prefix` is copied into the generator, not moved: it is also the first argument, and the
    // order in which arguments are evaluated is not fixed.
    catalog.addFamily(
        prefix, [prefix, make = std::move(make)](std::string_view name) -> std::optional<MeshData> {
            if (const auto tile = tileIn(name, prefix)) return make(*tile);
            return std::nullopt;
        });
}

void addRoadsideMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content) {
    // The generators hold the shared pointer, so the content lives as long as they do. The
    // prefixes must match those used by the name functions above.
    addTileFamily(catalog, "haulroad:roadside:", [content](Tile t) {
        return roadsideGeometry(content->world, t);
    });
    addTileFamily(catalog, "haulroad:trees:", [content](Tile t) {
        return treesGeometry(content->world, content->terrain(), t);
    });
}

} // namespace hr
