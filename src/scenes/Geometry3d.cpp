/*
 * Builds triangle meshes in code from the content's data and registers them by name in a
 * MeshCatalog. Flat strips lay the roads, junctions and centre dashes on the ground, while boxes,
 * cylinders and cones make up the trees and trailers. Each helper appends to a MeshData and counts
 * its indices from the vertices already there, so parts can follow one another into the same mesh.
 * What gets registered is a generator for each name, not a finished mesh; those that need the
 * content share ownership of it and read it when they run.
 */
#include "scenes/Geometry3d.h"

#include "platform/core/Angles.h"
#include "scenes/BuildingShapes.h"
#include "scenes/GameMeshes.h"
#include "scenes/GarageBackdrop.h"
#include "scenes/Props.h"
#include "scenes/RoadWorks.h"
#include "scenes/Roadside.h"
#include "scenes/TerrainShapes.h"
#include "scenes/TownBuildings.h"
#include "scenes/TruckShapes.h"
#include "scenes/WindTurbines.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace hr {

namespace {

// Heights of the flat layers above the ground, far enough apart not to flicker.
constexpr float kRoadLift = 0.06f;
// Above the road strips, so that a junction's plain square covers the ends of the roads that run
// into it.
constexpr float kJunctionLift = 0.08f;
// The highest of the three layers, so that neither roads nor junctions hide the dashes.
constexpr float kMarkingLift = 0.1f;

// A flat quad on the ground from a to b, `width` wide, lifted to `y`; v runs along it.
void groundStrip(MeshData& g, glm::vec2 a, glm::vec2 b, float width, float y, float v0) {
    const glm::vec2 d = b - a;
    const float len = glm::length(d);
    // With a to b under a millimetre there is no usable direction to divide out, so the strip is
    // left out and the mesh stays as it was.
    if (len < 1e-3f) return;
    const glm::vec2 r = geo::rightOf(d / len) * (width * 0.5f);
    const auto base = static_cast<std::uint32_t>(g.positions.size());
    const glm::vec3 corners[4] = {geo::lift(a - r, y), geo::lift(a + r, y), geo::lift(b + r, y),
                                  geo::lift(b - r, y)};
    // One unit of v is one strip width, which keeps the texture's proportions: a strip 8 m wide
    // and 24 m long starting at v0 = 2 ends at v = 5.
    const float v1 = v0 + len / width;
    const glm::vec2 uv[4] = {{0, v0}, {1, v0}, {1, v1}, {0, v1}};
    for (int i = 0; i < 4; ++i) {
        g.positions.push_back(corners[i]);
        g.normals.push_back({0, 1, 0});
        g.uvs.push_back(uv[i]);
    }
    // Wind so the face looks up.
    const glm::vec3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    // The order of the corners depends on which side rightOf points to, so the winding is measured
    // rather than assumed. Both branches split the quad along the same diagonal, corner 0 to
    // corner 2.
    if (n.y >= 0.0f)
        g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        g.indices.insert(g.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// A square is a strip as long as it is wide, centred on c and running along the second ground
// axis, so its v goes from 0 to 1.
void square(MeshData& g, glm::vec2 c, float size, float y) {
    groundStrip(g, c - glm::vec2(0, size * 0.5f), c + glm::vec2(0, size * 0.5f), size, y, 0.0f);
}

} // namespace

// Lays one strip for each segment of each piece, then a square over each node that a public road
// reaches. Both go into one mesh, so they share a material and are told apart just by height and
// texture coordinates.
MeshData roadGeometry(const World& world) {
    MeshData g;
    for (const auto& piece : world.pieces) {
        const auto& pts = piece.line.points();
        float v = 0.0f;
        // Lanes inside a yard are 2 m narrower than public roads: with a road width of 8 they are
        // 6 m wide. The texture's scale along the lane follows this width too.
        const float width = piece.yardOf.empty() ? world.roadWidth : world.roadWidth - 2.0f;
        for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
            // Each strip runs a little past its end, so bends show no gaps.
            const glm::vec2 d = glm::normalize(pts[k + 1] - pts[k]);
            groundStrip(g, pts[k], pts[k + 1] + d * 0.6f, width, kRoadLift, v);
            // Advances by the segment's true length, without the 0.6 m overlap, so the next strip
            // picks up the texture at the value belonging to its own first point.
            v += glm::length(pts[k + 1] - pts[k]) / width;
        }
    }
    // Junctions lie clearly above the roads that meet in them (a centimetre or two would fight
    // for the same pixels at a distance), in plain asphalt without the roads' edge lines. Only
    // where a public road comes in: the lanes of a yard end on its concrete and at its pad,
    // where a square of asphalt wider than the pad would lie round it like a dark slab.
    std::vector<bool> onRoad(world.nodes.size(), false);
    // One public piece is enough to mark a node, even if yard lanes end there as well. An end that
    // is negative or beyond the node list is passed over, as it has no position to draw at.
    for (const auto& piece : world.pieces)
        if (piece.yardOf.empty())
            for (int end : {piece.from, piece.to})
                if (end >= 0 && static_cast<std::size_t>(end) < onRoad.size())
                    onRoad[static_cast<std::size_t>(end)] = true;
    for (std::size_t i = 0; i < world.nodes.size(); ++i) {
        if (!onRoad[i]) continue;
        const glm::vec2 n = world.nodes[i];
        // Remembers where this square's vertices begin, so that just its own coordinates are
        // changed below. Setting u to 0.5 on them samples the middle of the road texture across
        // the whole square, away from the edge lines at its sides.
        const auto first = g.uvs.size();
        square(g, n, world.roadWidth + 2.0f, kJunctionLift);
        for (auto i = first; i < g.uvs.size(); ++i)
            g.uvs[i].x = 0.5f;
    }
    return g;
}

// Dashes are 3 m long and start every 9 m, from 12 m after a piece's start to 12 m before its end.
// A 40 m piece gets two, at 12 and 21 m, since one at 30 would end past 28; a piece of 27 m or
// less gets none. Each dash is a straight chord between two points of the line, which on a bend
// cuts the curve slightly.
MeshData markingGeometry(const World& world) {
    MeshData g;
    for (const auto& piece : world.pieces) {
        if (!piece.yardOf.empty()) continue;
        const geo::Polyline& line = piece.line;
        // Dashes down the middle, clear of the junctions.
        for (float s = 12.0f; s + 3.0f < line.length() - 12.0f; s += 9.0f)
            groundStrip(g, line.pointAt(s), line.pointAt(s + 3.0f), 0.25f, kMarkingLift, 0.0f);
    }
    return g;
}

// Stacks three open cones around the y axis. Their heights overlap (the trunk reaches 0.35 while
// the lower crown starts at 0.2, and the upper crown starts at 0.45 inside the lower one), so no
// gap shows between them. The cones have no base, so seen from straight below they are hollow.
MeshData treeGeometry() {
    MeshData g;
    constexpr int kSides = 8;
    auto cone = [&](float y0, float y1, float radius) {
        // The apex comes first and the ring of foot vertices right after it; the triangle indices
        // below rely on that order.
        const auto apex = static_cast<std::uint32_t>(g.positions.size());
        g.positions.push_back({0, y1, 0});
        g.normals.push_back({0, 1, 0});
        g.uvs.push_back({0.5f, 1.0f});
        for (int i = 0; i < kSides; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kSides;
            const glm::vec3 p{std::sin(a) * radius, y0, std::cos(a) * radius};
            g.positions.push_back(p);
            // The upward part tilts the normal away from the horizontal, so the sloping side
            // catches light from above.
            g.normals.push_back(glm::normalize(glm::vec3(p.x, radius * 0.6f, p.z)));
            g.uvs.push_back({static_cast<float>(i) / kSides, 0.0f});
        }
        for (int i = 0; i < kSides; ++i) {
            const auto a = apex + 1 + static_cast<std::uint32_t>(i);
            // The remainder closes the ring: the last side, i = 7, joins vertex 7 back to vertex
            // 0.
            const auto b = apex + 1 + static_cast<std::uint32_t>((i + 1) % kSides);
            const glm::vec3 n =
                glm::cross(g.positions[b] - g.positions[apex], g.positions[a] - g.positions[apex]);
            // The cone stands on the y axis, so the sum of two foot points, taken in x and z,
            // points away from the axis. Comparing the triangle's normal with it picks the outward
            // winding.
            const glm::vec3 outward = g.positions[a] + g.positions[b];
            if (n.x * outward.x + n.z * outward.z >= 0.0f)
                g.indices.insert(g.indices.end(), {apex, b, a});
            else
                g.indices.insert(g.indices.end(), {apex, a, b});
        }
    };
    cone(0.0f, 0.35f, 0.08f); // the trunk, as a thin cone
    cone(0.2f, 0.75f, 0.5f);
    cone(0.45f, 1.0f, 0.36f);
    return g;
}

// Gives each face four vertices of its own, 24 in a box, because neighbouring faces need different
// normals at a shared corner.
void appendBox(MeshData& g, glm::vec3 c, glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face, chosen so the corners wind counter-clockwise seen from n.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(g.positions.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& k : corners) {
            // The sum in brackets is a corner of a cube reaching from -1 to 1, and h scales it
            // axis by axis. For size (2, 4, 6) the first corner of the +x face is (1, -1, -1)
            // times (1, 2, 3), or (1, -2, -3) from the centre.
            g.positions.push_back(c + (n + u * k.x + v * k.y) * h);
            g.normals.push_back(n);
            g.uvs.push_back({(k.x + 1) * 0.5f, (k.y + 1) * 0.5f});
        }
        const glm::vec3 faceNormal = glm::cross(g.positions[base + 1] - g.positions[base],
                                                g.positions[base + 2] - g.positions[base]);
        if (glm::dot(faceNormal, n) >= 0.0f)
            g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            g.indices.insert(g.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

// Makes the wall and the two ends from separate vertices, since the wall's normals point outward
// and the ends' along z; shared ones would shade the rim as if it were rounded. With 16 sides that
// is 34 vertices for the wall and 17 for each end, 68 in all.
void appendCylinderZ(MeshData& g, glm::vec3 c, float radius, float length, int sides) {
    const auto base = static_cast<std::uint32_t>(g.positions.size());
    // Runs to i == sides inclusive: the first column is repeated at the seam with u = 1, so the
    // texture doesn't run backwards over the last side. Each column adds its -z vertex, then its
    // +z one, hence the step of 2 between columns below.
    for (int i = 0; i <= sides; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const glm::vec3 n{std::cos(a), std::sin(a), 0.0f};
        for (int end = 0; end < 2; ++end) {
            g.positions.push_back(c + n * radius + glm::vec3(0, 0, (end ? 0.5f : -0.5f) * length));
            g.normals.push_back(n);
            g.uvs.push_back(
                {static_cast<float>(i) / static_cast<float>(sides), static_cast<float>(end)});
        }
    }
    for (int i = 0; i < sides; ++i) {
        const auto a = base + static_cast<std::uint32_t>(2 * i);
        // Outward faces: (a, a+2, a+1) and (a+1, a+2, a+3) seen from outside.
        const glm::vec3 n =
            glm::cross(g.positions[a + 2] - g.positions[a], g.positions[a + 1] - g.positions[a]);
        // The point less the axis at the same z leaves the pure radial direction, whatever the
        // cylinder's centre.
        const glm::vec3 out = g.positions[a] - glm::vec3(c.x, c.y, g.positions[a].z);
        if (glm::dot(n, out) >= 0.0f)
            g.indices.insert(g.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        else
            g.indices.insert(g.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    for (int end = 0; end < 2; ++end) {
        const float z = (end ? 0.5f : -0.5f) * length;
        const auto center = static_cast<std::uint32_t>(g.positions.size());
        const glm::vec3 n{0, 0, end ? 1.0f : -1.0f};
        g.positions.push_back(c + glm::vec3(0, 0, z));
        g.normals.push_back(n);
        g.uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i < sides; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
            g.positions.push_back(c + glm::vec3(std::cos(a) * radius, std::sin(a) * radius, z));
            g.normals.push_back(n);
            g.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < sides; ++i) {
            const auto p = center + 1 + static_cast<std::uint32_t>(i);
            // The ends have no repeated seam vertex, so their last triangle wraps round to the
            // first rim point.
            const auto q = center + 1 + static_cast<std::uint32_t>((i + 1) % sides);
            const glm::vec3 fn = glm::cross(g.positions[p] - g.positions[center],
                                            g.positions[q] - g.positions[center]);
            if (glm::dot(fn, n) >= 0.0f)
                g.indices.insert(g.indices.end(), {center, p, q});
            else
                g.indices.insert(g.indices.end(), {center, q, p});
        }
    }
}

// The front is at +z and `clearance` is the height of the frame's top, on which the other parts
// rest. Kind 0 gets just the frame and the plate here; its tank is appended by the caller.
MeshData trailerGeometry(int kind, glm::vec3 size, float clearance) {
    MeshData g;
    const float deck = 0.3f;
    // The frame under every trailer, and the kingpin plate at its front.
    appendBox(g, {0, clearance - 0.2f, 0}, {size.x * 0.5f, 0.4f, size.z});
    appendBox(g, {0, clearance + 0.05f, size.z * 0.5f - 1.0f}, {size.x * 0.8f, 0.1f, 2.0f});
    if (kind == 2) {
        // The deck lies on the frame and the headboard stands on the deck, flush with the front
        // end.
        appendBox(g, {0, clearance + deck * 0.5f, 0}, {size.x, deck, size.z});
        appendBox(g, {0, clearance + deck + 0.6f, size.z * 0.5f - 0.15f}, {size.x, 1.2f, 0.3f});
    } else if (kind == 1) {
        // The tank is as thick as both the width and the height above the frame allow. For a width
        // of 2.5, a height of 3.7 and a clearance of 1.2 the radius is 1.25. At a length of 12 the
        // full-width cylinder is then 10.5 long, and a second one at 0.8 of the radius runs the
        // whole 12, giving stepped ends.
        const float radius = 0.5f * std::min(size.x, size.y - clearance);
        appendCylinderZ(g, {0, clearance + radius, 0}, radius, size.z - 2.0f * radius * 0.6f);
        appendCylinderZ(g, {0, clearance + radius, 0}, radius * 0.8f, size.z);
    }
    return g;
}

std::string truckMeshName(int number) {
    return "haulroad:truck" + std::to_string(number);
}

namespace {

// The trailers' bodies, each sized from its data (the tanker's tank a part of its own, in the
// trailer's look), the flatbed's loads and the trucks' bodies in their paint.
void addVehicleMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content) {
    // The position in this table is also the `kind` passed to trailerGeometry and
    // appendTrailerDetails, so the order must stay tanker, gas tanker, flatbed, and the loop's
    // bound must match its length.
    const std::pair<std::string_view, TrailerKind> trailers[] = {
        {kTankerFrameMesh, TrailerKind::Tanker},
        {kGasTankerMesh, TrailerKind::GasTanker},
        {kFlatbedMesh, TrailerKind::Flatbed}};
    for (int i = 0; i < 3; ++i)
        catalog.add(std::string(trailers[i].first),
                    [content, i, kind = trailers[i].second]() -> std::optional<MeshData> {
                        const TrailerData* d = content->vehicles.trailer(kind);
                        // Without data for this trailer the generator yields no mesh instead of
                        // one with made-up measures.
                        if (!d) return std::nullopt;
                        MeshData g = trailerGeometry(i, d->size, d->clearance);
                        appendTrailerDetails(g, i, *d);
                        if (kind == TrailerKind::Tanker) appendTankerTank(g, *d);
                        return g;
                    });
    catalog.addFamily(
        "haulroad:cargo:", [content](std::string_view name) -> std::optional<MeshData> {
            // 15 is the length of the prefix "haulroad:cargo:", so what remains is the cargo's own
            // name. The two must change together. The flatbed's data is needed as well, since the
            // load is shaped to that trailer.
            if (const TrailerData* d = content->vehicles.trailer(TrailerKind::Flatbed))
                return cargoGeometry(name.substr(15), *d);
            return std::nullopt;
        });
    for (int k = 1; k <= kTruckCount; ++k)
        catalog.add(truckMeshName(k), [content, k]() -> std::optional<MeshData> {
            const TruckData* d = content->vehicles.truck(k);
            // Trucks are numbered from 1 while the lists count from 0. A truck missing from the
            // vehicle data or from `trucks` has no mesh, but one without an entry in `truckLooks`
            // still gets a body, with a default look.
            const auto i = static_cast<std::size_t>(k - 1);
            if (!d || i >= content->trucks.size()) return std::nullopt;
            return truckGeometry(
                *d, i < content->truckLooks.size() ? content->truckLooks[i] : TruckLook{},
                content->trucks[i].color);
        });
}

} // namespace

// The lambdas capture the shared pointer by value, so the content stays alive as long as the
// catalog holds them, even after the caller drops its own.
void addContentMeshes(MeshCatalog& catalog, std::shared_ptr<const Content> content) {
    catalog.add(std::string(kRoadMesh), [content] { return roadGeometry(content->world); });
    catalog.add(std::string(kMarkingMesh), [content] { return markingGeometry(content->world); });
    catalog.add(std::string(kTreeMesh), [] { return treeGeometry(); });
    addGameMeshes(catalog);
    addGarageMeshes(catalog);
    addRoadsideMeshes(catalog, content);
    addTerrainMeshes(catalog, content);
    addPropsMeshes(catalog, content);
    addTownMeshes(catalog, content);
    addTurbineMeshes(catalog, content);
    addRoadWorksMeshes(catalog, content);
    addBuildingMeshes(catalog, content);
    addVehicleMeshes(catalog, content);
}

std::shared_ptr<MeshCatalog> contentMeshes(std::shared_ptr<const Content> content) {
    auto catalog = std::make_shared<MeshCatalog>();
    addContentMeshes(*catalog, std::move(content));
    return catalog;
}

} // namespace hr
