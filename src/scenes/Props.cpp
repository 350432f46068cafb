/*
 * Turns the world's fences and props into one mesh a tile, colliders grouped by tile, and a
 * separate swinging object for each flag. buildProps creates objects that refer to their meshes by
 * name, and addPropsMeshes registers the builders that make the geometry for those names. Listing
 * tiles, building meshes and grouping colliders all assign an item by the same point, a fence's
 * middle or a prop's position, and must go on agreeing.
 */
#include "scenes/Props.h"

#include "platform/mesh/MeshCatalog.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "presentation/WindMotion.h"
#include "scenes/Looks.h"
#include "scenes/ShapeKit.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <set>

namespace hr {

namespace {

using kit::Axis;
namespace tint = kit::tint;

const glm::vec3 kGalvanised{0.62f, 0.63f, 0.62f};
const glm::vec3 kPoleWhite{0.86f, 0.86f, 0.84f};

// Fence and pole heights shape both the meshes and the colliders, so a change here moves the two
// together.
constexpr float kFenceHeight = 1.9f;
constexpr float kPostSpacing = 3.0f;
constexpr float kPoleHeight = 8.0f;

// Decides the one tile a run belongs to, so a fence that crosses a tile border is drawn whole and
// only once.
glm::vec2 middle(const FenceRun& f) {
    return (f.from + f.to) * 0.5f;
}

// Posts every few metres and three rails along the run.
void fence(MeshData& g, const FenceRun& f) {
    const float len = glm::distance(f.from, f.to);
    // buildProps skips the same short runs, so that no collider stands where nothing is drawn.
    if (len < 0.5f) return;
    // Counts the gaps, not the posts: a 10 m run gets 3 gaps of 3.33 m and 4 posts. At least one
    // gap keeps the division below from being by zero, so a 1 m run has a post at each end.
    const int posts = std::max(1, static_cast<int>(std::round(len / kPostSpacing)));
    for (int k = 0; k <= posts; ++k) {
        const glm::vec2 p =
            f.from + (f.to - f.from) * (static_cast<float>(k) / static_cast<float>(posts));
        kit::box(g, geo::lift(p, kFenceHeight * 0.5f), {0.1f, kFenceHeight, 0.1f}, kGalvanised);
    }
    for (float h : {0.25f, 1.05f, kFenceHeight - 0.08f})
        kit::beam(g, geo::lift(f.from, h), geo::lift(f.to, h), {0.05f, 0.06f}, kGalvanised);
    // the wire mesh between the rails, as thin strands the eye fills in
    for (float h : {0.45f, 0.65f, 0.85f, 1.25f, 1.45f, 1.65f})
        kit::beam(g, geo::lift(f.from, h), geo::lift(f.to, h), {0.02f, 0.02f},
                  glm::vec3(0.5f, 0.52f, 0.5f));
}

void wheel(MeshData& g, glm::vec3 at, float radius, float width) {
    kit::cylinder(g, at, Axis::X, radius, width, tint::kRubber, 10);
    // The hub is 2 cm wider than the tyre, so it stands 1 cm proud on each side instead of sharing
    // the tyre's flat face.
    kit::cylinder(g, at, Axis::X, radius * 0.55f, width + 0.02f, glm::vec3(0.6f), 8);
}

// Centres each wheel one radius above the ground, so the tyres touch y = 0 whatever their size.
void wheels(MeshData& g, float track, float front, float back, float radius) {
    for (float x : {-track * 0.5f, track * 0.5f})
        for (float z : {front, back})
            wheel(g, {x, radius, z}, radius, 0.22f);
}

void car(MeshData& g, glm::vec3 paint) {
    wheels(g, 1.56f, 1.35f, -1.35f, 0.32f);
    kit::box(g, {0.0f, 0.62f, 0.0f}, {1.76f, 0.6f, 4.3f}, paint);
    kit::slantedBox(g, {0.0f, 1.15f, -0.25f}, {1.6f, 0.46f, 2.0f}, 0.25f, tint::kGlass);
    kit::box(g, {0.0f, 1.41f, -0.45f}, {1.56f, 0.06f, 1.55f}, paint);
    kit::box(g, {0.0f, 0.45f, 2.16f}, {1.8f, 0.22f, 0.1f}, tint::kBlack);
    kit::box(g, {0.0f, 0.45f, -2.16f}, {1.8f, 0.22f, 0.1f}, tint::kBlack);
    for (float x : {-0.62f, 0.62f}) {
        // Pale lamps at +z and red ones at -z mark which way the car faces. They reach z = 2.18, 3
        // cm beyond the body's end at 2.15.
        kit::box(g, {x, 0.72f, 2.16f}, {0.34f, 0.14f, 0.04f}, glm::vec3(0.95f, 0.95f, 0.88f));
        kit::box(g, {x, 0.74f, -2.16f}, {0.3f, 0.12f, 0.04f}, glm::vec3(0.7f, 0.08f, 0.06f));
    }
}

void van(MeshData& g, glm::vec3 paint) {
    wheels(g, 1.7f, 1.75f, -1.6f, 0.36f);
    // The body ends at z = 1.9; the bonnet takes over from 1.95 to 2.75, with the windscreen above
    // the join.
    kit::box(g, {0.0f, 1.3f, -0.25f}, {1.96f, 1.9f, 4.3f}, paint);
    kit::slantedBox(g, {0.0f, 0.95f, 2.35f}, {1.96f, 1.2f, 0.8f}, 0.0f, paint); // the bonnet
    kit::slantedBox(g, {0.0f, 1.8f, 2.0f}, {1.86f, 0.75f, 0.12f}, 0.35f, tint::kGlass);
    kit::box(g, {0.0f, 0.45f, 2.78f}, {1.98f, 0.25f, 0.1f}, tint::kBlack);
    for (float x : {-0.99f, 0.99f})
        kit::box(g, {x, 1.75f, 1.5f}, {0.04f, 0.6f, 0.8f}, tint::kGlass);
    for (float x : {-0.7f, 0.7f})
        kit::box(g, {x, 1.05f, 2.76f}, {0.34f, 0.16f, 0.04f}, glm::vec3(0.95f, 0.95f, 0.88f));
}

void pickup(MeshData& g, glm::vec3 paint) {
    wheels(g, 1.66f, 1.65f, -1.55f, 0.38f);
    kit::box(g, {0.0f, 0.85f, 0.0f}, {1.9f, 0.7f, 5.2f}, paint);
    kit::box(g, {0.0f, 1.55f, 0.35f}, {1.84f, 0.7f, 1.8f}, paint);
    kit::slantedBox(g, {0.0f, 1.55f, 1.3f}, {1.76f, 0.66f, 0.1f}, 0.3f, tint::kGlass);
    for (float x : {-0.93f, 0.93f})
        kit::box(g, {x, 1.6f, 0.4f}, {0.04f, 0.45f, 1.3f}, tint::kGlass);
    // the open bed behind the cab: its sides above the body
    for (float x : {-0.9f, 0.9f})
        kit::box(g, {x, 1.3f, -1.5f}, {0.08f, 0.2f, 2.2f}, paint);
    kit::box(g, {0.0f, 1.3f, -2.56f}, {1.9f, 0.2f, 0.08f}, paint);
    // The bed is not hollowed out: the body's top lies at 1.2 m, and this thin black sheet rests
    // on it between sides that rise to 1.4 m.
    kit::box(g, {0.0f, 1.21f, -1.5f}, {1.72f, 0.02f, 2.1f}, tint::kBlack);
    kit::box(g, {0.0f, 0.5f, 2.62f}, {1.94f, 0.25f, 0.1f}, tint::kChrome);
}

// Every kind but a flag counts as a vehicle, so a new kind that is not one needs its own case
// here, or it gets a car's mesh and a vehicle's collider.
bool isVehicle(const Prop& p) {
    return p.kind != "flag";
}

// Where a flag's cloth hangs from its pole: just under the top.
glm::vec3 flagTop(const Prop& p) {
    return geo::lift(p.at, p.base + kPoleHeight - 0.15f);
}

} // namespace

MeshData flagGeometry() {
    MeshData g;
    // four strips, each turned a little from the last: the folds of cloth in the wind
    constexpr int kStrips = 4;
    constexpr float kLength = 2.4f, kDrop = 1.5f;
    // Starts 6 cm out from the pole's axis, clear of the pole's 4.5 cm radius at its top.
    glm::vec3 at{0.0f, -kDrop, 0.06f};
    for (int k = 0; k < kStrips; ++k) {
        // The strips' ends fall at x = 0.14, -0.14, 0.14 and -0.14, and each strip starts where
        // the last ended, so the zigzag has no gaps.
        const float side = (k % 2 == 0 ? 1.0f : -1.0f) * 0.14f;
        const glm::vec3 next{side, -kDrop, at.z + kLength / kStrips};
        kit::beam(g, at, next, {0.03f, kDrop}, glm::vec3(1.0f));
        at = next;
    }
    return g;
}

// A kind that is neither "van" nor "pickup" is built as a car.
MeshData vehicleGeometry(std::string_view kind, glm::vec3 paint) {
    MeshData g;
    if (kind == "van")
        van(g, paint);
    else if (kind == "pickup")
        pickup(g, paint);
    else
        car(g, paint);
    return g;
}

// Vertices are in map coordinates, not relative to the tile, so the object that shows this mesh
// needs no offset of its own.
MeshData propsGeometry(const World& world, Tile tile) {
    MeshData g;
    for (const FenceRun& f : world.fences)
        if (tileAt(middle(f)) == tile) fence(g, f);
    for (const Prop& p : world.props) {
        if (tileAt(p.at) != tile) continue;
        const glm::vec3 foot = geo::lift(p.at, p.base);
        if (isVehicle(p)) {
            kit::place(g, vehicleGeometry(p.kind, p.color), foot, p.yaw);
            continue;
        }
        kit::cylinder(g, foot + glm::vec3(0.0f, 0.15f, 0.0f), Axis::Y, 0.3f, 0.3f, glm::vec3(0.55f),
                      8);
        kit::taperedCylinder(g, foot, kPoleHeight, 0.07f, 0.045f, kPoleWhite, 8);
        // The knob is 12 cm high and centred 6 cm above the pole's top, so it sits exactly on it.
        kit::cylinder(g, foot + glm::vec3(0.0f, kPoleHeight + 0.06f, 0.0f), Axis::Y, 0.09f, 0.12f,
                      glm::vec3(0.85f, 0.75f, 0.3f), 8);
    }
    return g;
}

// The set drops repeats, giving each tile once and in order however many props share it.
std::vector<Tile> propTiles(const World& world) {
    std::set<Tile> seen;
    for (const FenceRun& f : world.fences)
        seen.insert(tileAt(middle(f)));
    for (const Prop& p : world.props)
        seen.insert(tileAt(p.at));
    return {seen.begin(), seen.end()};
}

// propsTileOf reads the tile back out of this name, and addPropsMeshes registers the family under
// the same prefix; change all three together.
std::string propsMeshName(Tile t) {
    return tileMeshName("haulroad:props:", t);
}

std::optional<Tile> propsTileOf(std::string_view name) {
    return tileIn(name, "haulroad:props:");
}

SceneObject& buildProps(SceneObject& parent, const World& world) {
    SceneObject& all = parent.createChild("Props");
    // Fences, poles and parked cars are low and thin: in the sun's picture they cost Good and
    // High more than their shadows are worth (as the kerbs do).
    for (const Tile& t : propTiles(world))
        looks::paint(all.createChild(propsMeshName(t)), MeshShape::Custom, {1.0f, 1.0f, 1.0f, 1.0f},
                     nullptr, propsMeshName(t))
            .castShadows = false;
    // Fences are kept apart from the other solids because friction is set on a whole collider, and
    // only fences lose theirs.
    std::map<Tile, std::vector<Shape>> solids, fences;
    for (const FenceRun& f : world.fences) {
        const float len = glm::distance(f.from, f.to);
        if (len < 0.5f) continue;
        // Shape::box takes half sizes, where kit::box takes full ones: a 10 m run gives a half
        // length of 5. The turn lays the box's z axis along the run.
        fences[tileAt(middle(f))].push_back(Shape::box(
            {0.1f, kFenceHeight * 0.5f, len * 0.5f}, geo::lift(middle(f), kFenceHeight * 0.5f),
            glm::angleAxis(glm::radians(geo::yawOf(f.to - f.from)), glm::vec3(0, 1, 0))));
    }
    int flags = 0;
    for (const Prop& p : world.props) {
        const glm::quat turned = glm::angleAxis(glm::radians(p.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
        if (isVehicle(p)) {
            // Stops the box 0.2 m short of the prop's reach at each end: a reach of 2.5 m would
            // give a length of 4.6 m. Width and height are the same for every kind, 1.9 m by 1.6
            // m.
            const float length = propReach(p.kind) * 2.0f - 0.4f;
            solids[tileAt(p.at)].push_back(
                Shape::box({0.95f, 0.8f, length * 0.5f}, geo::lift(p.at, p.base + 0.8f), turned));
            continue;
        }
        solids[tileAt(p.at)].push_back(Shape::box({0.1f, kPoleHeight * 0.5f, 0.1f},
                                                  geo::lift(p.at, p.base + kPoleHeight * 0.5f)));
        // The count starts at 1 and also sets the flag's swing rate and phase below.
        SceneObject& flag = all.createChild("Flag" + std::to_string(++flags));
        flag.setLocalPosition(flagTop(p));
        looks::paint(flag, MeshShape::Custom, looks::rgb(p.color), nullptr, std::string(kFlagMesh))
            .castShadows = false;
        // streaming downwind and swinging either side of it
        WindMotion& swing = flag.addComponent<WindMotion>();
        // The cloth is modelled along +z, so this yaw alone points it downwind; the prop's own yaw
        // plays no part for a flag.
        swing.rest = glm::angleAxis(glm::radians(kWindTowardsYaw), glm::vec3(0.0f, 1.0f, 0.0f));
        swing.axis = {0.0f, 1.0f, 0.0f};
        swing.swingDegrees = 16.0f;
        // Rates cycle through three values, 0.50, 0.55 and 0.45 for flags 1 to 3, and each phase
        // lies 67 degrees on from the last, so neighbouring flags don't swing in step.
        swing.swingsPerSecond = 0.45f + 0.05f * static_cast<float>(flags % 3);
        swing.phaseDegrees = 67.0f * static_cast<float>(flags);
        // Gives the cloth its pose for time zero at once, instead of the unturned one it was
        // created with.
        flag.setLocalRotation(swing.rotationAt(0.0));
    }
    int n = 0;
    // One compound collider a tile. The shapes are moved out, so the map holds nothing useful
    // afterwards; the numbers in the names follow tile order and don't encode the tile.
    for (auto& [tile, shapes] : solids)
        all.createChild("PropSolids" + std::to_string(++n))
            .addComponent<Collider>(std::move(shapes));
    // A wire fence gives way along itself: a rig that knocks it slides on along it, without
    // the grip that would catch its corner and stop it dead.
    n = 0;
    for (auto& [tile, shapes] : fences)
        all.createChild("FenceSolids" + std::to_string(++n))
            .addComponent<Collider>(std::move(shapes))
            .setFriction(0.0f);
    return all;
}

void addPropsMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content) {
    // The builder holds its own share of the content, so the world outlives this call for as long
    // as the builder is kept.
    addTileFamily(
        catalog, "haulroad:props:", [content](Tile t) { return propsGeometry(content->world, t); });
    catalog.add(std::string(kFlagMesh), [] { return flagGeometry(); });
}

} // namespace hr
