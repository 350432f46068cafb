#include "scenes/WorldObjects.h"

#include "objectives/HazardZone.h"
#include "platform/core/EngineNames.h"
#include "platform/core/Scene.h"
#include "platform/mesh/MeshCatalog.h"
#include "platform/physics/Collider.h"
#include "scenes/BuildingShapes.h"
#include "scenes/Geometry3d.h"
#include "scenes/Looks.h"
#include "scenes/PlayPanels.h"
#include "scenes/Pose.h"
#include "scenes/Props.h"
#include "scenes/Roadside.h"
#include "scenes/TerrainShapes.h"
#include "scenes/TownBuildings.h"
#include "scenes/WindTurbines.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>

namespace hr {

namespace {

using looks::rgb;

// How far below the road a hazard reaches: to the beds of the water and below the lowest
// ground beyond the fence, so that a truck down the bank is still inside it.
constexpr float kHazardDepth = 6.0f;

// A static trigger that loses the level for a truck that drives into it.
void hazard(SceneObject& parent, std::string name, glm::vec2 at, float yaw, glm::vec2 size,
            const char* reason) {
    SceneObject& o = parent.createChild(std::move(name));
    pose(o, at, 0.0f, yaw);
    const float tall = kZoneHeight + kHazardDepth;
    auto& zone = o.addComponent<Collider>(Shape::box({size.x * 0.5f, tall * 0.5f, size.y * 0.5f},
                                                     {0, (kZoneHeight - kHazardDepth) * 0.5f, 0}));
    zone.setTrigger(true);
    o.addComponent<HazardZone>();
    o.addComponent<HazardNote>().reason = reason;
}

constexpr const char* kIntoWater = "Into the water: keep to the roads and bridges.";
constexpr const char* kOffMap = "Off the map: the county ends at the fence.";

// The physics' view of the terrain's samples, sharing them.
std::shared_ptr<const HeightGrid> heightGridOf(const std::shared_ptr<const TerrainGrid>& t) {
    auto grid = std::make_shared<HeightGrid>();
    grid->columns = t->columns;
    grid->rows = t->rows;
    grid->cell = t->cell;
    grid->heights = std::shared_ptr<const std::vector<float>>(t, &t->heights);
    return grid;
}

// The terrain: drawn as one mesh for each tile of the map, so that tiles out of view are
// skipped, and one height-field collider from the same samples. The zones show in its colors.
void ground(SceneObject& root, const Terrain& terrain) {
    SceneObject& g = root.createChild("Ground");
    MeshCatalog& catalog = MeshCatalog::of(root.engine());
    const Texture mottle =
        makeTexture("terrain", {1.0f, 1.0f, 1.0f, 1.0f}, "noise", {0.82f, 0.82f, 0.8f, 1.0f});
    // Gentle relief throws too little shadow to be worth drawing it into the sun's picture;
    // drawn after what stands on it, it shades only the pixels left uncovered.
    for (const Tile& t : terrainTiles(terrain)) {
        Renderer& r = looks::paint(g.createChild(terrainMeshName(t)), MeshShape::Custom,
                                   {1.0f, 1.0f, 1.0f, 1.0f}, mottle, terrainMeshName(t));
        r.castShadows = false;
        r.underlay = true;
        for (const TerrainLevel& level : kTerrainLevels)
            if (level.stride > 1)
                r.distant.push_back({level.from, catalog.handle(terrainMeshName(t, level.stride))});
    }
    SceneObject& solid = root.createChild("GroundCollider");
    solid
        .addComponent<Collider>(
            Shape::heightField(heightGridOf(terrain.grid()), geo::lift(terrain.corner())))
        .setFriction(0.9f);
}

void roads(SceneObject& root, const World& w) {
    SceneObject& r = root.createChild("Roads");
    // the picture carries the color: the material stays white so as not to darken it twice
    looks::paint(
        r, MeshShape::Custom, {1.0f, 1.0f, 1.0f, 1.0f},
        makeTexture("asphalt", {0.27f, 0.27f, 0.29f, 1.0f}, "asphalt", {0.88f, 0.88f, 0.84f, 1.0f}),
        std::string(kRoadMesh))
        .surface = Renderer::Surface::GroundLayer;
    SceneObject& m = root.createChild("RoadMarkings");
    looks::paint(m, MeshShape::Custom, {0.95f, 0.95f, 0.9f, 1.0f}, nullptr,
                 std::string(kMarkingMesh))
        .surface = Renderer::Surface::GroundLayer;
    SceneObject& side = root.createChild("Roadside");
    // kerbs and posts are too low and thin for their shadows to be worth the sun's picture
    for (const Tile& t : roadsideTiles(w))
        looks::paint(side.createChild(roadsideMeshName(t)), MeshShape::Custom,
                     {1.0f, 1.0f, 1.0f, 1.0f}, nullptr, roadsideMeshName(t))
            .castShadows = false;
}

const glm::vec4 kConcrete{0.62f, 0.6f, 0.56f, 1.0f};
const glm::vec4 kGirder{0.5f, 0.49f, 0.46f, 1.0f};
const glm::vec4 kRail{0.85f, 0.85f, 0.85f, 1.0f};
// How far out and how long the bridge rails' flared ends run.
constexpr float kFlareOut = 2.5f;
constexpr float kFlareLength = 9.0f;

// A pier of the bridge at `along` metres from its middle, from under the girders down into
// the ground below, with a wider cap to carry them.
void pier(SceneObject& bridge, const World& w, const Terrain& terrain, glm::vec2 at, float along,
          int n) {
    const float top = -1.4f;
    const float foot = terrain.height(at) - 0.5f;
    if (top - foot < 0.3f) return;
    SceneObject& p = bridge.createChild("Pier" + std::to_string(n));
    p.setLocalPosition({0.0f, 0.0f, along});
    looks::part(p, "Wall", MeshShape::Box, {0, (top + foot) * 0.5f, 0},
                {w.roadWidth - 2.0f, top - foot, 1.4f}, kConcrete);
    looks::part(p, "Cap", MeshShape::Box, {0, top - 0.2f, 0}, {w.roadWidth + 0.6f, 0.4f, 2.0f},
                kGirder);
}

// A deck at road level over the channel, with girders under its edges, piers down to the bed
// and rails that keep trucks on it.
void bridges(SceneObject& root, const World& w, const Terrain& terrain) {
    for (std::size_t i = 0; i < w.bridges.size(); ++i) {
        const Bridge& b = w.bridges[i];
        const glm::vec2 d = b.to - b.from;
        const float len = glm::length(d);
        if (len < 1.0f) continue;
        const glm::vec2 u = d / len;
        const glm::vec2 mid = (b.from + b.to) * 0.5f;
        SceneObject& bridge = root.createChild("Bridge" + std::to_string(i + 1));
        pose(bridge, mid, 0.0f, geo::yawOf(u));
        // The ground dips under the whole span; the deck reaches on at each end to where the
        // ground is level with the road again.
        const float deck = len + 2.0f * Terrain::kDeckOverhang;
        const float width = w.roadWidth + 1.0f;
        looks::part(bridge, "Deck", MeshShape::Box, {0, -0.21f, 0}, {width, 0.5f, deck}, kConcrete);
        bridge
            .addComponent<Collider>(Shape::box({width * 0.5f, 0.25f, deck * 0.5f}, {0, -0.25f, 0}))
            .setFriction(0.9f);
        for (int side = -1; side <= 1; side += 2) {
            const float x = static_cast<float>(side);
            looks::part(bridge, side < 0 ? "GirderLeft" : "GirderRight", MeshShape::Box,
                        {x * (w.roadWidth * 0.5f - 0.8f), -0.95f, 0}, {0.8f, 0.9f, len + 2.0f},
                        kGirder);
            const float railX = x * (w.roadWidth * 0.5f + 0.6f);
            const float railLength = len + 6.0f;
            SceneObject& rail = bridge.createChild(side < 0 ? "RailLeft" : "RailRight");
            rail.setLocalPosition({railX, 0.0f, 0.0f});
            looks::part(rail, "Look", MeshShape::Box, {0, 0.55f, 0}, {0.4f, 1.1f, railLength},
                        kRail);
            // A rig slides along a rail that it knocks, keeping on the deck.
            rail.addComponent<Collider>(Shape::box({0.2f, 0.55f, railLength * 0.5f}, {0, 0.55f, 0}))
                .setFriction(0.0f);
            // Each end flares out, so that a rig coming on a little off its lane is led in along
            // the rail instead of meeting its blunt end.
            for (int end = -1; end <= 1; end += 2) {
                const float e = static_cast<float>(end);
                const glm::vec2 from{railX, e * railLength * 0.5f};
                const glm::vec2 to = from + glm::vec2{x * kFlareOut, e * kFlareLength};
                SceneObject& flare =
                    bridge.createChild(std::string(side < 0 ? "RailLeft" : "RailRight") +
                                       (end < 0 ? "FlareIn" : "FlareOut"));
                flare.setLocalPosition(geo::lift((from + to) * 0.5f));
                flare.setLocalRotation(glm::angleAxis(glm::radians(geo::yawOf(to - from)),
                                                      glm::vec3(0.0f, 1.0f, 0.0f)));
                const float length = glm::length(to - from) + 0.4f;
                looks::part(flare, "Look", MeshShape::Box, {0, 0.55f, 0}, {0.4f, 1.1f, length},
                            kRail);
                flare
                    .addComponent<Collider>(Shape::box({0.2f, 0.55f, length * 0.5f}, {0, 0.55f, 0}))
                    .setFriction(0.0f);
            }
        }
        int n = 0;
        for (float along : {-0.5f, -0.2f, 0.2f, 0.5f})
            pier(bridge, w, terrain, mid + u * (along * len), along * len, ++n);
    }
}

// Each water area drawn at the water line, a little wider than its hazard so that its edges
// tuck under the banks; those that meet the fence run on beyond it.
void water(SceneObject& root, const World& w, const Terrain& terrain) {
    SceneObject& all = root.createChild("Water");
    for (std::size_t i = 0; i < w.water.size() && i < terrain.water().size(); ++i) {
        const WaterArea& a = w.water[i];
        const geo::Rect& drawn = terrain.water()[i];
        SceneObject& surface = all.createChild(a.name);
        pose(surface, drawn.center, Terrain::kWaterLine, drawn.yaw);
        SceneObject& look = surface.createChild("Surface");
        look.setLocalScale({drawn.size.x + 4.0f, 1.0f, drawn.size.y + 4.0f});
        looks::paint(look, MeshShape::Custom, {0.15f, 0.35f, 0.6f, 0.9f}, nullptr,
                     std::string(kWaterMesh))
            .surface = Renderer::Surface::Water;
        if (a.hazard) hazard(surface, "Hazard", a.area.center, a.area.yaw, a.area.size, kIntoWater);
    }
}

void mapEdge(SceneObject& root, const World& w) {
    SceneObject& edge = root.createChild("MapEdge");
    const float h = w.half();
    const float band = 60.0f;
    const float span = w.size + 2.0f * band;
    hazard(edge, "EdgeNorth", {0.0f, h + band * 0.5f}, 0.0f, {span, band}, kOffMap);
    hazard(edge, "EdgeSouth", {0.0f, -h - band * 0.5f}, 0.0f, {span, band}, kOffMap);
    hazard(edge, "EdgeEast", {h + band * 0.5f, 0.0f}, 0.0f, {band, span}, kOffMap);
    hazard(edge, "EdgeWest", {-h - band * 0.5f, 0.0f}, 0.0f, {band, span}, kOffMap);
    // A low fence shows where the county ends, 1.2 m high. It reaches 1.5 m under the ground,
    // which stays level along it, so that where it crosses the sea and the river it stands in
    // the water rather than over it.
    const glm::vec4 fence{0.55f, 0.45f, 0.35f, 1.0f};
    constexpr float top = 1.2f, foot = -1.5f, mid = (top + foot) * 0.5f, tall = top - foot;
    looks::part(edge, "FenceNorth", MeshShape::Box, {0, mid, h}, {w.size, tall, 0.3f}, fence);
    looks::part(edge, "FenceSouth", MeshShape::Box, {0, mid, -h}, {w.size, tall, 0.3f}, fence);
    looks::part(edge, "FenceEast", MeshShape::Box, {h, mid, 0}, {0.3f, tall, w.size}, fence);
    looks::part(edge, "FenceWest", MeshShape::Box, {-h, mid, 0}, {0.3f, tall, w.size}, fence);
}

// The shape a building's kind calls for.
MeshShape shapeOf(const Building& b, std::string& meshName) {
    meshName = b.mesh;
    if (!b.mesh.empty()) return MeshShape::Custom;
    if (b.kind == "tank" || b.kind == "tower" || b.kind == "chimney" || b.kind == "silo" ||
        b.kind == "holder")
        return MeshShape::Cylinder;
    if (b.kind == "dome" || b.kind == "pile") return MeshShape::Sphere;
    return MeshShape::Box;
}

// A site's solid buildings share one compound collider on an object at the origin: a few
// static colliders are far cheaper for the physics world than one per building.
Shape buildingShape(const Building& b) {
    const glm::vec3 half{b.footprint.size.x * 0.5f, b.height * 0.5f, b.footprint.size.y * 0.5f};
    return Shape::box(half, geo::lift(b.footprint.center, b.base + half.y),
                      glm::angleAxis(glm::radians(b.footprint.yaw), glm::vec3(0, 1, 0)));
}

// A building of its kind at its true size when it has a mesh of its own (`meshName`); the
// basic shape its kind calls for, scaled to its size, otherwise.
// What stands in the water (the ship) floats at the water line, its hull a little under it.
void building(SceneObject& parent, const Building& b, std::size_t index, const std::string& ownMesh,
              const Terrain& terrain) {
    SceneObject& o = parent.createChild(b.kind + std::to_string(index + 1));
    const bool afloat = terrain.waterDistance(b.footprint.center) < 0.0f;
    pose(o, b.footprint.center, b.base + (afloat ? Terrain::kWaterLine - 0.8f : 0.0f),
         b.footprint.yaw);
    SceneObject& look = o.createChild("Look");
    if ((b.mesh.empty() || b.mesh == "Building") && hasBuildingMesh(b)) {
        looks::paint(look, MeshShape::Custom, {1.0f, 1.0f, 1.0f, 1.0f}, nullptr, ownMesh);
        return;
    }
    std::string meshName;
    const MeshShape shape = shapeOf(b, meshName);
    const bool round = shape == MeshShape::Sphere;
    // Spheres sit half in the ground, as heaps and domes do.
    look.setLocalPosition({0.0f, round ? 0.0f : b.height * 0.5f, 0.0f});
    look.setLocalScale(
        {b.footprint.size.x, round ? b.height * 2.0f : b.height, b.footprint.size.y});
    looks::paint(look, shape, rgb(b.color), nullptr, meshName);
}

void solids(SceneObject& holder, const std::vector<Building>& buildings) {
    std::vector<Shape> shapes;
    for (const auto& b : buildings)
        if (b.solid) shapes.push_back(buildingShape(b));
    if (!shapes.empty()) holder.addComponent<Collider>(std::move(shapes));
}

void sites(SceneObject& root, const World& w, const Terrain& terrain) {
    SceneObject& all = root.createChild("Sites");
    for (std::size_t siteIndex = 0; siteIndex < w.sites.size(); ++siteIndex) {
        const Site& s = w.sites[siteIndex];
        SceneObject& site = all.createChild(s.name);
        SceneObject& yard = site.createChild("Yard");
        pose(yard, s.yard.center, 0.04f, s.yard.yaw);
        yard.setLocalScale({s.yard.size.x, 1.0f, s.yard.size.y});
        // concrete slabs of 2 m with thin joints a shade darker, repeated over the yard
        looks::tile(looks::paint(yard, MeshShape::Plane, {1.0f, 1.0f, 1.0f, 1.0f},
                                 makeTexture("concrete", {0.56f, 0.55f, 0.52f, 1.0f}, "slabs",
                                             {0.45f, 0.44f, 0.42f, 1.0f})),
                    s.yard.size, 8.0f)
            .surface = Renderer::Surface::GroundLayer;
        SceneObject& pad = site.createChild("DeliveryPad");
        pose(pad, s.pad, 0.09f, s.padYaw);
        pad.setLocalScale({kPadSize.x, 1.0f, kPadSize.y});
        looks::tile(looks::paint(pad, MeshShape::Plane, {1.0f, 1.0f, 1.0f, 1.0f},
                                 makeTexture("pad", {0.9f, 0.8f, 0.2f, 1.0f}, "stripes",
                                             {0.12f, 0.12f, 0.12f, 1.0f})),
                    kPadSize, 4.5f)
            .surface = Renderer::Surface::GroundLayer;
        SceneObject& sign = site.createChild("Sign");
        pose(sign, s.signAt, 0.0f, s.signYaw);
        SceneObject& board = sign.createChild("Board");
        board.setLocalPosition({0.0f, 3.2f, 0.0f});
        board.setLocalScale({8.0f, 2.2f, 0.3f});
        looks::paint(board, MeshShape::Custom, {0.1f, 0.35f, 0.15f, 1.0f},
                     makeTexture("sign-" + s.id, {0.1f, 0.35f, 0.15f, 1.0f}, "text:" + s.sign,
                                 {1.0f, 1.0f, 1.0f, 1.0f}),
                     "Sign");
        looks::blocksView(board);
        looks::blocksView(looks::part(sign, "Post", MeshShape::Cylinder, {0.0f, 1.1f, 0.0f},
                                      {0.25f, 2.2f, 0.25f}, {0.6f, 0.6f, 0.6f, 1.0f}));
        for (std::size_t i = 0; i < s.buildings.size(); ++i)
            building(site, s.buildings[i], i, buildingMeshName(siteIndex, i), terrain);
        solids(site, s.buildings);
    }
    SceneObject& marks = root.createChild("Landmarks");
    for (std::size_t i = 0; i < w.landmarks.size(); ++i)
        building(marks, w.landmarks[i], i, landmarkMeshName(i), terrain);
    solids(marks, w.landmarks);
}

void woods(SceneObject& root, const World& w, const Terrain& terrain) {
    SceneObject& all = root.createChild("Trees");
    // drawn as one mesh for each tile of the map: a few draws instead of one for every tree
    for (const Tile& t : treeTiles(w))
        looks::paint(all.createChild(treesMeshName(t)), MeshShape::Custom, {1.0f, 1.0f, 1.0f, 1.0f},
                     nullptr, treesMeshName(t));
    // Trunks share compound colliders, one for each 150 m square of the map, so that a wheel's
    // ray on a road meets none of them.
    std::map<std::pair<int, int>, std::vector<Shape>> cells;
    for (const Tree& t : w.trees)
        cells[{static_cast<int>(std::floor(t.at.x / 150.0f)),
               static_cast<int>(std::floor(t.at.y / 150.0f))}]
            .push_back(
                Shape::box({0.35f, 2.0f, 0.35f}, geo::lift(t.at, terrain.height(t.at) + 2.0f)));
    int n = 0;
    for (auto& [cell, trunks] : cells)
        all.createChild("Trunks" + std::to_string(++n)).addComponent<Collider>(std::move(trunks));
}

} // namespace

SceneObject& buildWorldObjects(Scene& scene, const Content& content) {
    const World& world = content.world;
    const Terrain& terrain = content.terrain();
    SceneObject& root = scene.createObject("World");
    ground(root, terrain);
    roads(root, world);
    bridges(root, world, terrain);
    water(root, world, terrain);
    mapEdge(root, world);
    sites(root, world, terrain);
    woods(root, world, terrain);
    buildProps(root, world);
    buildTownBuildings(root, content.town());
    buildWindTurbines(root, world, [&terrain](glm::vec2 p) { return terrain.height(p); });
    return root;
}

} // namespace hr
