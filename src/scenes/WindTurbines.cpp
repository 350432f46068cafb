/*
 * Draws the world's wind turbines in two parts: what stands still is merged into one mesh per
 * tile, while each rotor is an object of its own that turns and shares a single mesh.
 * buildWindTurbines creates the objects and refers to meshes by name; addTurbineMeshes registers
 * the makers of those names with the catalog. Both work out heights from the ground, so the ground
 * passed to buildWindTurbines has to agree with the content's terrain, or rotors and nacelles come
 * apart.
 */
#include "scenes/WindTurbines.h"

#include "platform/mesh/MeshCatalog.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "presentation/WindMotion.h"
#include "scenes/Looks.h"
#include "scenes/ShapeKit.h"

#include <cmath>
#include <set>

namespace hr {

namespace {

using kit::Axis;

const glm::vec3 kTurbineWhite{0.88f, 0.89f, 0.9f};
const glm::vec3 kFootingConcrete{0.6f, 0.59f, 0.56f};

constexpr float kNacelleHalfHeight = 1.4f;
// The plate on the nacelle's front ends at z = 3.0, so the hub's middle sits 1.4 beyond it.
constexpr float kHubAhead = 4.4f; // from the tower's axis to the middle of the hub

// The tower's radius at its foot: a little stouter for a taller tower.
float towerRadius(const Turbine& t) {
    // A tower 80 high gets 0.035 * 80 + 0.4 = 3.2. The mesh, the door and the collider all take
    // the radius from here, so they stay in agreement.
    return 0.035f * t.height + 0.4f;
}

// The nacelle on top of the tower, in the frame of the way the rotor faces (+z).
MeshData nacelle() {
    MeshData g;
    kit::box(g, {0.0f, 0.0f, -1.2f}, {2.6f, 2.0f * kNacelleHalfHeight, 8.0f}, kTurbineWhite);
    kit::box(g, {0.0f, kNacelleHalfHeight + 0.05f, -3.6f}, {0.9f, 0.1f, 0.9f},
             glm::vec3(0.3f)); // the cooler on its roof
    kit::box(g, {0.0f, -0.2f, 2.85f}, {1.8f, 1.8f, 0.3f}, glm::vec3(0.75f));
    return g;
}

} // namespace

// Modelled with blades of length 1, so that scaling the object by a turbine's blade length gives
// its true size: one mesh serves rotors of different sizes.
MeshData rotorGeometry() {
    MeshData g;
    kit::cylinder(g, {0.0f, 0.0f, 0.0f}, Axis::Z, 0.07f, 0.2f, kTurbineWhite, 12);
    kit::cylinder(g, {0.0f, 0.0f, 0.13f}, Axis::Z, 0.045f, 0.08f, kTurbineWhite, 12); // the nose
    for (int b = 0; b < 3; ++b) {
        const float a = glm::radians(120.0f * static_cast<float>(b));
        // Angle 0 points straight up; the other two blades follow at 120 and 240 degrees in the
        // x-y plane, leaving z as the axis of rotation.
        const glm::vec3 out{std::sin(a), std::cos(a), 0.0f};
        // broad near the hub, narrowing to the tip; a red mark at the tip, as on tall masts
        kit::beam(g, out * 0.04f, out * 0.32f, {0.03f, 0.085f}, kTurbineWhite);
        kit::beam(g, out * 0.32f, out * 0.9f, {0.02f, 0.055f}, kTurbineWhite);
        kit::beam(g, out * 0.9f, out * 1.0f, {0.018f, 0.045f}, glm::vec3(0.8f, 0.15f, 0.12f));
    }
    return g;
}

float rotorYaw() {
    // The rotor faces into the wind, opposite to the way it blows.
    return kWindTowardsYaw + 180.0f;
}

glm::vec3 hubOf(const Turbine& t, float groundHeight) {
    // Uses the same yaw and height as the nacelle in turbinesGeometry, which keeps the hub in
    // front of it.
    return geo::lift(t.at + geo::headingOf(rotorYaw()) * kHubAhead, groundHeight + t.height);
}

MeshData turbinesGeometry(const World& world, Tile tile, const GroundAt& ground) {
    MeshData g;
    const MeshData top = nacelle();
    for (const Turbine& t : world.turbines) {
        // A turbine belongs wholly to the tile its foot stands on, even if parts reach over the
        // edge, so it is not drawn twice.
        if (tileAt(t.at) != tile) continue;
        const glm::vec3 foot = geo::lift(t.at, ground(t.at));
        // a footing a little into the ground, so a gentle slope shows none of its underside
        kit::cylinder(g, foot + glm::vec3(0.0f, 0.1f, 0.0f), Axis::Y, 3.4f, 1.0f, kFootingConcrete,
                      12);
        kit::box(g, foot + glm::vec3(2.2f, 0.9f, 2.2f), {1.6f, 1.6f, 2.0f},
                 glm::vec3(0.55f, 0.6f, 0.55f));
        const float radius = towerRadius(t);
        // The tower stops at the nacelle's underside, since the nacelle is centred on t.height:
        // 78.6 up for a height of 80.
        kit::taperedCylinder(g, foot, t.height - kNacelleHalfHeight, radius, radius * 0.55f,
                             kTurbineWhite, 12);
        MeshData door;
        // Reaches from 0.08 inside the foot's radius to 0.04 outside it, so the door shows on the
        // curved wall without a gap behind it.
        kit::box(door, {0.0f, 1.2f, radius - 0.02f}, {1.0f, 2.2f, 0.12f}, glm::vec3(0.35f));
        kit::place(g, door, foot, rotorYaw());
        kit::place(g, top, foot + glm::vec3(0.0f, t.height, 0.0f), rotorYaw());
    }
    return g;
}

std::vector<Tile> turbineTiles(const World& world) {
    // The set drops duplicates, so several turbines on one tile lead to one mesh object.
    std::set<Tile> seen;
    for (const Turbine& t : world.turbines)
        seen.insert(tileAt(t.at));
    return {seen.begin(), seen.end()};
}

std::string turbinesMeshName(Tile t) {
    // The prefix must stay the same here, in turbinesTileOf and in addTurbineMeshes, or the
    // catalog no longer finds the meshes by name.
    return tileMeshName("haulroad:turbines:", t);
}

std::optional<Tile> turbinesTileOf(std::string_view name) {
    return tileIn(name, "haulroad:turbines:");
}

SceneObject& buildWindTurbines(SceneObject& parent, const World& world, const GroundAt& ground) {
    SceneObject& all = parent.createChild("WindTurbines");
    for (const Tile& t : turbineTiles(world))
        looks::paint(all.createChild(turbinesMeshName(t)), MeshShape::Custom,
                     {1.0f, 1.0f, 1.0f, 1.0f}, nullptr, turbinesMeshName(t));
    std::vector<Shape> towers;
    for (std::size_t i = 0; i < world.turbines.size(); ++i) {
        const Turbine& t = world.turbines[i];
        const float foot = ground(t.at);
        SceneObject& rotor = all.createChild("Rotor" + std::to_string(i + 1));
        rotor.setLocalPosition(hubOf(t, foot));
        rotor.setLocalScale(glm::vec3(t.blade));
        looks::paint(rotor, MeshShape::Custom, {1.0f, 1.0f, 1.0f, 1.0f}, nullptr,
                     std::string(kRotorMesh));
        WindMotion& spin = rotor.addComponent<WindMotion>();
        // Turns the rotor's +z to face the wind; the spin comes on top of this.
        spin.rest = glm::angleAxis(glm::radians(rotorYaw()), glm::vec3(0.0f, 1.0f, 0.0f));
        // clockwise seen from the front, about 15 to 19 turns a minute, none in step
        spin.degreesPerSecond = -(90.0f + 7.0f * static_cast<float>(i % 4));
        // Speeds repeat after four turbines, but the phases then differ by 164 degrees, which is
        // 44 past a blade's 120, so even rotors of equal speed look different.
        spin.phaseDegrees = 41.0f * static_cast<float>(i);
        // Gives the rotor its pose for time 0 at once, before anything has moved it.
        rotor.setLocalRotation(spin.rotationAt(0.0));
        const float radius = towerRadius(t);
        towers.push_back(
            Shape::box({radius, t.height * 0.5f, radius}, geo::lift(t.at, foot + t.height * 0.5f)));
    }
    if (!towers.empty()) all.createChild("Towers").addComponent<Collider>(std::move(towers));
    return all;
}

void addTurbineMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content) {
    // The maker holds its own shared pointer to the content, keeping the terrain it reads alive
    // for as long as the catalog keeps the maker.
    addTileFamily(catalog, "haulroad:turbines:", [content](Tile t) {
        const Terrain& terrain = content->terrain();
        return turbinesGeometry(content->world, t,
                                [&terrain](glm::vec2 p) { return terrain.height(p); });
    });
    catalog.add(std::string(kRotorMesh), [] { return rotorGeometry(); });
}

} // namespace hr
