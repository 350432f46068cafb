/*
 * Models houses and shops out of boxes and panels and puts them in the scene merged tile by tile.
 * A building's footprint, wall height and look number settle its whole appearance, with nothing
 * random, so the same town gives the same meshes again. Each one is modelled in its own frame,
 * then turned by its yaw and moved to its footprint's center. The scene side only names the tile
 * meshes; their geometry comes from the generator registered with the mesh catalog. The two meet
 * through the mesh name and through the tile of the footprint's center, so meshes, tile list and
 * colliders must keep grouping by that same rule.
 */
#include "scenes/TownBuildings.h"

#include "platform/core/SceneObject.h"
#include "platform/mesh/MeshCatalog.h"
#include "platform/physics/Collider.h"
#include "scenes/Looks.h"
#include "scenes/ShapeKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <set>

namespace hr {

namespace {
// Named apart from the other scene files, which share a translation unit in a unity build.
namespace townrows {

namespace tint = kit::tint;

// The palette of the town (docs/art.md): soft wall colors, tiled and slate roofs, bright
// awnings over the shops.
constexpr std::array<glm::vec3, 6> kHouseWalls{{{0.86f, 0.8f, 0.66f},
                                                {0.7f, 0.4f, 0.3f},
                                                {0.9f, 0.87f, 0.78f},
                                                {0.76f, 0.78f, 0.74f},
                                                {0.62f, 0.67f, 0.72f},
                                                {0.84f, 0.7f, 0.5f}}};
constexpr std::array<glm::vec3, 3> kRoofs{
    {{0.55f, 0.24f, 0.17f}, {0.29f, 0.3f, 0.33f}, {0.45f, 0.32f, 0.24f}}};
constexpr std::array<glm::vec3, 4> kAwnings{
    {{0.78f, 0.16f, 0.12f}, {0.14f, 0.46f, 0.3f}, {0.16f, 0.3f, 0.62f}, {0.9f, 0.68f, 0.14f}}};
constexpr std::array<glm::vec3, 4> kShopWalls{
    {{0.88f, 0.86f, 0.8f}, {0.66f, 0.45f, 0.36f}, {0.74f, 0.74f, 0.72f}, {0.82f, 0.76f, 0.62f}}};
constexpr glm::vec3 kTrimWhite{0.92f, 0.92f, 0.9f};
constexpr glm::vec3 kFlatRoof{0.32f, 0.32f, 0.33f};
constexpr std::array<glm::vec3, 3> kDoors{
    {{0.35f, 0.22f, 0.14f}, {0.18f, 0.3f, 0.22f}, {0.5f, 0.12f, 0.1f}}};

constexpr float kStorey = kTownStorey;
// Height of the ridge above the walls; the drawn roof, townBuildingTop and the house colliders all
// use it.
constexpr float kRoofRise = 2.6f;
constexpr float kEave = 0.35f;
// A window on the wall facing +z (or -z) at height y0: a white frame with the glass in it.
void window(MeshData& g, float x, float y0, float z, float side, float w, float h) {
    // The frame is 0.06 thick, so this offset puts its back flush with the wall and its face 0.06
    // out; the glass at 0.07 then lies just in front of it instead of flickering in the same
    // plane.
    const float f = side * 0.03f;
    kit::box(g, {x, y0 + h * 0.5f, z + f}, {w + 0.24f, h + 0.24f, 0.06f}, kTrimWhite);
    const float zz = z + side * 0.07f;
    // On the back wall side is -1, which swaps the two ends, so the corners run counterclockwise
    // as seen from outside on either wall.
    const float x0 = x - side * w * 0.5f, x1 = x + side * w * 0.5f;
    kit::panel(g, {x0, y0, zz}, {x1, y0, zz}, {x1, y0 + h, zz}, {x0, y0 + h, zz}, tint::kGlass,
               tint::kGlassSky);
}

void house(MeshData& g, const TownBuilding& b) {
    const float hx = b.footprint.size.x * 0.5f, hz = b.footprint.size.y * 0.5f;
    // One number picks every variation, with the division keeping walls and roofs from changing in
    // step. Look 7 gives wall 7 % 6 = 1, roof (7 / 3) % 3 = 2, door 7 % 3 = 1 and, being odd, a
    // door on the +x side.
    const auto k = static_cast<std::size_t>(b.look);
    const glm::vec3 wall = kHouseWalls[k % kHouseWalls.size()];
    const glm::vec3 roof = kRoofs[(k / 3) % kRoofs.size()];
    const float eaves = b.walls;
    kit::box(g, {0, eaves * 0.5f, 0}, {2 * hx, eaves, 2 * hz}, wall);
    kit::box(g, {0, 0.2f, 0}, {2 * hx + 0.1f, 0.4f, 2 * hz + 0.1f}, wall * 0.7f); // the plinth
    // the roof, its ridge along the street
    const glm::vec3 ridgeA{-hx - kEave, eaves + kRoofRise, 0},
        ridgeB{hx + kEave, eaves + kRoofRise, 0};
    kit::panel(g, {-hx - kEave, eaves - 0.15f, hz + kEave}, {hx + kEave, eaves - 0.15f, hz + kEave},
               ridgeB, ridgeA, roof * 0.9f, roof * 1.1f);
    kit::panel(g, {hx + kEave, eaves - 0.15f, -hz - kEave},
               {-hx - kEave, eaves - 0.15f, -hz - kEave}, ridgeA, ridgeB, roof * 0.9f, roof * 1.1f);
    // The peak is passed twice below, which folds the four-cornered panel into the triangle of a
    // gable.
    const glm::vec3 peakR{hx, eaves + kRoofRise, 0}, peakL{-hx, eaves + kRoofRise, 0};
    kit::panel(g, {hx, eaves, hz}, {hx, eaves, -hz}, peakR, peakR, wall * 0.92f, wall * 0.92f);
    kit::panel(g, {-hx, eaves, -hz}, {-hx, eaves, hz}, peakL, peakL, wall * 0.92f, wall * 0.92f);
    // Its top ends at eaves + 2.6 + 0.2 + 0.8, that is 3.6 above the walls, the figure
    // townBuildingTop returns for a house.
    kit::box(g, {hx * 0.5f, eaves + kRoofRise + 0.2f, -hz * 0.35f}, {0.7f, 1.6f, 0.7f},
             glm::vec3(0.5f, 0.3f, 0.24f)); // the chimney
    // a door off the middle, windows either side and on every storey, front and back
    const float doorX = (b.look % 2 == 0 ? -1.0f : 1.0f) * hx * 0.35f;
    kit::box(g, {doorX, 1.1f, hz + 0.04f}, {1.0f, 2.1f, 0.08f}, kDoors[k % kDoors.size()]);
    kit::box(g, {doorX, 2.3f, hz + 0.3f}, {1.5f, 0.08f, 0.7f}, kTrimWhite); // its little canopy
    kit::box(g, {doorX, 0.1f, hz + 0.45f}, {1.4f, 0.2f, 0.9f}, glm::vec3(0.6f)); // the step
    const int storeys = static_cast<int>(std::round(eaves / kStorey));
    // One window for each full 2.6 m, but at least two, spread evenly. A front 8 m wide gets 3, at
    // x = -2.67, 0 and 2.67.
    const int across = std::max(2, static_cast<int>(2 * hx / 2.6f));
    for (int s = 0; s < storeys; ++s)
        for (int i = 0; i < across; ++i) {
            const float x =
                -hx + (static_cast<float>(i) + 0.5f) * (2 * hx / static_cast<float>(across));
            const float y = static_cast<float>(s) * kStorey + 0.95f;
            // On the ground floor a window too near the door is left out: half the door (0.5) and
            // half the framed window (0.67) need 1.17 m. On the 8 m front with its door at -1.4,
            // the window at -2.67 is 1.27 away and goes, while the one at 0 stays.
            if (s > 0 || std::abs(x - doorX) > 1.3f) window(g, x, y, hz, 1.0f, 1.1f, 1.3f);
            window(g, x, y, -hz, -1.0f, 1.1f, 1.3f);
        }
}

void shop(MeshData& g, const TownBuilding& b) {
    const float hx = b.footprint.size.x * 0.5f, hz = b.footprint.size.y * 0.5f;
    const auto k = static_cast<std::size_t>(b.look);
    const glm::vec3 wall = kShopWalls[k % kShopWalls.size()];
    const glm::vec3 awning = kAwnings[(k / 2) % kAwnings.size()];
    const float h = b.walls;
    kit::box(g, {0, h * 0.5f, 0}, {2 * hx, h, 2 * hz}, wall);
    // the parapet round the flat roof
    kit::box(g, {0, h + 0.25f, 0}, {2 * hx + 0.2f, 0.5f, 2 * hz + 0.2f}, wall * 0.8f);
    kit::box(g, {0, h + 0.05f, 0}, {2 * hx - 0.3f, 0.12f, 2 * hz - 0.3f}, kFlatRoof);
    // the shop window across the front, in a dark frame, with the door at one end
    const float doorX = (b.look % 2 == 0 ? 1.0f : -1.0f) * (hx - 1.4f);
    // The front is layered outwards from the wall: this frame's face at 0.06, the glass at 0.08,
    // the door's face at 0.13. Keep that order, or the door sinks behind the glass.
    kit::box(g, {0, 1.55f, hz + 0.03f}, {2 * hx - 0.6f, 2.7f, 0.06f}, glm::vec3(0.15f));
    const float x0 = -hx + 0.5f, x1 = hx - 0.5f, zz = hz + 0.08f;
    kit::panel(g, {x0, 0.5f, zz}, {x1, 0.5f, zz}, {x1, 2.8f, zz}, {x0, 2.8f, zz}, tint::kGlass,
               tint::kGlassSky);
    kit::box(g, {doorX, 1.2f, hz + 0.1f}, {1.5f, 2.3f, 0.06f}, glm::vec3(0.12f, 0.14f, 0.16f));
    // the sign band above it and the awning sloping out over the pavement
    kit::box(g, {0, 3.35f, hz + 0.1f}, {2 * hx, 0.7f, 0.2f}, awning);
    // The board leaves 1 m of band at either end until it reaches 6 m: a 7 m shop gets 5 m, a 10 m
    // shop gets 6 m.
    kit::box(g, {0, 3.35f, hz + 0.22f}, {std::min(2 * hx - 2.0f, 6.0f), 0.35f, 0.04f}, kTrimWhite);
    kit::panel(g, {hx, 2.55f, hz + 1.6f}, {-hx, 2.55f, hz + 1.6f}, {-hx, 3.0f, hz + 0.2f},
               {hx, 3.0f, hz + 0.2f}, awning, awning * 0.8f);
    kit::panel(g, {-hx, 2.55f, hz + 1.6f}, {hx, 2.55f, hz + 1.6f}, {hx, 3.0f, hz + 0.2f},
               {-hx, 3.0f, hz + 0.2f}, awning * 0.6f, awning * 0.6f);           // its underside
    kit::box(g, {0, 2.45f, hz + 1.6f}, {2 * hx, 0.22f, 0.04f}, awning * 0.85f); // the valance
    // the flat above the shop
    const int across = std::max(2, static_cast<int>(2 * hx / 3.0f));
    // A row is added only where 1.6 m of wall remains above its sill, enough for the 1.4 m glass
    // and its 0.12 m frame. A shop one storey high therefore gets none.
    for (float y = kStorey + 1.3f; y + 1.6f < h; y += kStorey)
        for (int i = 0; i < across; ++i) {
            const float x =
                -hx + (static_cast<float>(i) + 0.5f) * (2 * hx / static_cast<float>(across));
            window(g, x, y, hz, 1.0f, 1.3f, 1.4f);
            window(g, x, y, -hz, -1.0f, 1.3f, 1.4f);
        }
    kit::box(g, {0, 1.1f, -hz - 0.04f}, {1.2f, 2.2f, 0.08f}, kDoors[k % kDoors.size()]);
    // The roof plant reaches h + 1.2, which townBuildingTop repeats as its figure for shops.
    kit::box(g, {-hx * 0.4f, h + 0.7f, -hz * 0.3f}, {2.0f, 1.0f, 1.6f}, tint::kSteel);
}

} // namespace townrows
using namespace townrows;
} // namespace

// These allowances restate heights set in house() and shop(), so change them together. Walls of 6
// m give 9.6 for a house and 7.2 for a shop.
float townBuildingTop(const TownBuilding& b) {
    return b.walls + (b.shop ? 1.2f : kRoofRise + 1.0f); // the roof plant, the chimney
}

MeshData townBuildingGeometry(const TownBuilding& b) {
    MeshData g;
    if (b.shop)
        shop(g, b);
    else
        house(g, b);
    return g;
}

// A building belongs whole to the tile its center is on, so it is drawn once even when its walls
// reach over the tile's edge, and a tile's mesh can extend past the tile.
MeshData townGeometry(const std::vector<TownBuilding>& town, Tile tile) {
    MeshData g;
    for (const TownBuilding& b : town)
        if (tileAt(b.footprint.center) == tile)
            kit::place(g, townBuildingGeometry(b), geo::lift(b.footprint.center, 0.0f),
                       b.footprint.yaw);
    return g;
}

// The set drops repeated tiles and returns them in order; an empty town gives an empty list.
std::vector<Tile> townTiles(const std::vector<TownBuilding>& town) {
    std::set<Tile> seen;
    for (const TownBuilding& b : town)
        seen.insert(tileAt(b.footprint.center));
    return {seen.begin(), seen.end()};
}

// The prefix must stay the same here, in townTileOf and in addTownMeshes, since the name alone
// links a scene object to its geometry.
std::string townMeshName(Tile t) {
    return tileMeshName("haulroad:town:", t);
}

std::optional<Tile> townTileOf(std::string_view name) {
    return tileIn(name, "haulroad:town:");
}

SceneObject& buildTownBuildings(SceneObject& parent, const std::vector<TownBuilding>& town) {
    SceneObject& all = parent.createChild("Town");
    std::map<Tile, std::vector<Shape>> solids;
    for (const TownBuilding& b : town) {
        // The solid is a plain box up to the parapet or the ridge. It leaves out the chimney and
        // roof plant, and also fills the space beside a sloping roof.
        const float height = b.shop ? b.walls + 0.5f : b.walls + kRoofRise;
        // Raising the center by half the height stands the box on the ground. Its yaw is in
        // degrees about +y and has to turn the same way as the drawn building's.
        solids[tileAt(b.footprint.center)].push_back(
            Shape::box({b.footprint.size.x * 0.5f, height * 0.5f, b.footprint.size.y * 0.5f},
                       geo::lift(b.footprint.center, height * 0.5f),
                       glm::angleAxis(glm::radians(b.footprint.yaw), glm::vec3(0, 1, 0))));
    }
    // Out of the sun's picture: measured driving, the town's shadows cost Good and High a few
    // milliseconds a frame on the software renderer, more than they add (as with the props).
    int n = 0;
    for (auto& [tile, shapes] : solids) {
        looks::paint(all.createChild(townMeshName(tile)), MeshShape::Custom,
                     {1.0f, 1.0f, 1.0f, 1.0f}, nullptr, townMeshName(tile))
            .castShadows = false;
        // The tile's shapes are moved into the collider, leaving the map's list spent, so nothing
        // after this may read it.
        all.createChild("TownSolids" + std::to_string(++n))
            .addComponent<Collider>(std::move(shapes));
    }
    return all;
}

void addTownMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content) {
    // The generator holds its own shared pointer, which keeps the content alive for as long as the
    // generator exists.
    addTileFamily(catalog,
                  "haulroad:town:", [content](Tile t) { return townGeometry(content->town(), t); });
}

} // namespace hr
