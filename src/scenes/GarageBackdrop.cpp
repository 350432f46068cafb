/*
 * Builds the garage room as a single mesh from boxes, cylinders and flat panels at fixed
 * coordinates, so each call gives the same result. garageGeometry appends its pieces to one
 * MeshData and leaves the shelves and doors to two helpers that append to the same mesh.
 * addGarageMeshes registers that builder in the catalog under kGarageMesh, and buildGarageBackdrop
 * adds a part that refers to the mesh by name, so both must keep using the same key.
 */
#include "scenes/GarageBackdrop.h"

#include "platform/mesh/MeshCatalog.h"

#include "scenes/Looks.h"
#include "scenes/ShapeKit.h"

#include <cmath>

namespace hr {

namespace {

using kit::Axis;
namespace tint = kit::tint;

// These two distances run to the inner faces: the walls are 0.4 thick and centred 0.2 further out,
// so the back wall fills z = 16.0 to 16.4.
constexpr float kRoomBack = 16.0f; // the wall behind the turntable, +z
constexpr float kRoomSide = 18.0f; // the side walls, +-x
constexpr float kRoomHeight = 9.0f;

const glm::vec3 kRoomFloor{0.42f, 0.43f, 0.45f};
const glm::vec3 kRoomWall{0.55f, 0.58f, 0.62f};
const glm::vec3 kPaintLine{0.95f, 0.78f, 0.15f};
const glm::vec3 kToolRed{0.75f, 0.16f, 0.12f};

void shelf(MeshData& g, glm::vec3 at, float length) {
    for (float x : {-length * 0.5f, length * 0.5f})
        kit::box(g, at + glm::vec3(x, 1.5f, 0), {0.1f, 3.0f, 0.8f}, glm::vec3(0.2f, 0.35f, 0.7f));
    for (int level = 0; level < 4; ++level) {
        const float y = 0.2f + 0.9f * static_cast<float>(level);
        kit::box(g, at + glm::vec3(0, y, 0), {length, 0.06f, 0.8f}, glm::vec3(0.85f, 0.5f, 0.1f));
        // boxes and drums on it, a different set on every board
        for (int i = 0; i < 5; ++i) {
            // The gaps shift by one slot per board: board 0 misses slot 2, board 1 misses slots 1
            // and 4, board 2 misses 0 and 3. Board 3 misses slot 2 again, but with the two colours
            // swapped, as i + level has the other parity there.
            if ((i + level) % 3 == 2) continue;
            const float x = -length * 0.5f + 0.5f + static_cast<float>(i) * (length - 1.0f) / 4.0f;
            const glm::vec3 color = (i + level) % 2 ? glm::vec3(0.6f, 0.45f, 0.3f) : kToolRed;
            kit::box(g, at + glm::vec3(x, y + 0.3f, 0), {0.55f, 0.55f, 0.55f}, color);
        }
    }
}

void rollerDoor(MeshData& g, float x, float width) {
    // The door is layered towards the room: the slab's front is at z = 15.92, the ribs reach
    // 15.895 and the frame 15.86. The slab has to stay in front of the dark wall panel, whose face
    // is at 15.955, or the panel would cover the foot of the door.
    const float z = kRoomBack - 0.05f;
    kit::box(g, {x, 2.75f, z}, {width, 5.5f, 0.06f}, glm::vec3(0.68f, 0.7f, 0.72f));
    for (float y = 0.4f; y < 5.5f; y += 0.4f)
        kit::box(g, {x, y, z - 0.04f}, {width, 0.04f, 0.03f}, glm::vec3(0.5f, 0.52f, 0.55f));
    // its frame in warning stripes
    for (int s = -1; s <= 1; s += 2)
        for (int k = 0; k < 6; ++k)
            kit::box(g,
                     {x + static_cast<float>(s) * (width * 0.5f + 0.15f),
                      0.45f + 0.9f * static_cast<float>(k), z - 0.06f},
                     {0.3f, 0.45f, 0.06f}, k % 2 ? tint::kBlack : kPaintLine);
}

} // namespace

MeshData garageGeometry() {
    MeshData g;
    // floor and the painted lines of the show bay and the walkways
    kit::box(g, {0, -0.05f, 0}, {2 * kRoomSide, 0.1f, 2 * kRoomBack + 8.0f}, kRoomFloor);
    for (int s = -1; s <= 1; s += 2) {
        kit::box(g, {static_cast<float>(s) * 8.0f, 0.005f, 2.0f}, {0.2f, 0.01f, 24.0f}, kPaintLine);
        kit::box(g, {static_cast<float>(s) * 12.0f, 0.005f, 2.0f}, {0.2f, 0.01f, 24.0f},
                 kPaintLine);
    }
    kit::box(g, {0, 0.005f, 13.5f}, {16.2f, 0.01f, 0.2f}, kPaintLine);
    for (int i = 0; i < 6; ++i) // hatching in the walkways
        for (int s = -1; s <= 1; s += 2)
            kit::box(g,
                     {static_cast<float>(s) * 10.0f, 0.006f, -8.0f + 4.0f * static_cast<float>(i)},
                     {3.8f, 0.01f, 0.3f}, kPaintLine * 0.9f);
    // walls: back and sides, a dado of darker panels, high windows with the sky in them
    kit::box(g, {0, kRoomHeight * 0.5f, kRoomBack + 0.2f}, {2 * kRoomSide, kRoomHeight, 0.4f},
             kRoomWall);
    for (int s = -1; s <= 1; s += 2)
        kit::box(g, {static_cast<float>(s) * (kRoomSide + 0.2f), kRoomHeight * 0.5f, 0},
                 {0.4f, kRoomHeight, 2 * kRoomBack + 8.0f}, kRoomWall * 0.9f);
    kit::box(g, {0, 0.6f, kRoomBack - 0.02f}, {2 * kRoomSide, 1.2f, 0.05f}, kRoomWall * 0.6f);
    for (int i = 0; i < 6; ++i) {
        // Spaces six windows 6 apart, from x = -15 to 15. Their lower edge at 6.6 clears the
        // doors, which end at 5.5.
        const float x = -kRoomSide + 3.0f + static_cast<float>(i) * (2 * kRoomSide - 6.0f) / 5.0f;
        kit::panel(g, {x - 1.2f, 6.6f, kRoomBack - 0.03f}, {x + 1.2f, 6.6f, kRoomBack - 0.03f},
                   {x + 1.2f, 8.2f, kRoomBack - 0.03f}, {x - 1.2f, 8.2f, kRoomBack - 0.03f},
                   tint::kGlassSky, glm::vec3(0.75f, 0.85f, 0.95f));
    }
    rollerDoor(g, -9.0f, 6.0f);
    rollerDoor(g, 9.0f, 6.0f);
    // roof trusses and lamps hanging from them
    for (float z : {-6.0f, 2.0f, 10.0f}) {
        kit::box(g, {0, kRoomHeight - 0.3f, z}, {2 * kRoomSide, 0.35f, 0.3f}, tint::kSteel);
        for (float x : {-10.0f, 0.0f, 10.0f}) {
            // The rod spans y = 7.0 to 8.6, so its ends sit inside the truss (from 8.525) and the
            // lamp shade (up to 7.025) and no gap shows.
            kit::box(g, {x, kRoomHeight - 1.2f, z}, {0.04f, 1.6f, 0.04f}, tint::kBlack);
            kit::cylinder(g, {x, kRoomHeight - 2.1f, z}, Axis::Y, 0.55f, 0.25f, tint::kSteel, 12);
            kit::cylinder(g, {x, kRoomHeight - 2.24f, z}, Axis::Y, 0.45f, 0.04f,
                          glm::vec3(1.8f, 1.75f, 1.5f), 12);
        }
    }
    // shelves along the side walls, cabinets and tyre stacks by the back wall
    for (int s = -1; s <= 1; s += 2) {
        shelf(g, {static_cast<float>(s) * (kRoomSide - 0.6f), 0.0f, -4.0f}, 5.0f);
        shelf(g, {static_cast<float>(s) * (kRoomSide - 0.6f), 0.0f, 4.0f}, 5.0f);
    }
    for (int i = 0; i < 3; ++i)
        kit::box(g, {-3.0f + 1.2f * static_cast<float>(i), 0.55f, kRoomBack - 0.5f},
                 {1.1f, 1.1f, 0.6f}, kToolRed);
    kit::box(g, {-1.8f, 1.15f, kRoomBack - 0.5f}, {3.6f, 0.05f, 0.7f}, tint::kSteel); // bench top
    for (int stack = 0; stack < 2; ++stack)
        for (int t = 0; t < 4; ++t)
            kit::cylinder(g,
                          {3.0f + 1.4f * static_cast<float>(stack),
                           0.15f + 0.3f * static_cast<float>(t), kRoomBack - 1.0f},
                          Axis::Y, 0.55f, 0.28f, tint::kRubber, 16);
    // the turntable: a raised disc with a rim and a ring of lights
    kit::cylinder(g, {0, 0.05f, 0}, Axis::Y, 6.6f, 0.1f, glm::vec3(0.3f, 0.31f, 0.34f), 48);
    // This disc's top is at y = 0.12, 0.02 above the wider one, which leaves a rim visible from
    // radius 6.3 to 6.6.
    kit::cylinder(g, {0, 0.07f, 0}, Axis::Y, 6.3f, 0.1f, glm::vec3(0.55f, 0.56f, 0.6f), 48);
    for (int i = 0; i < 24; ++i) {
        // Steps of 15 degrees; the loop ends before the full turn, so the first light is not
        // doubled. Radius 6.45 is the middle of the rim.
        const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
        kit::box(g, {6.45f * std::cos(a), 0.11f, 6.45f * std::sin(a)}, {0.18f, 0.04f, 0.18f},
                 glm::vec3(1.6f, 1.5f, 1.2f));
    }
    return g;
}

void buildGarageBackdrop(SceneObject& garage) {
    looks::part(garage, "Room", MeshShape::Custom, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1},
                std::string(kGarageMesh));
}

void addGarageMeshes(MeshCatalog& catalog) {
    catalog.add(std::string(kGarageMesh), [] { return garageGeometry(); });
}

} // namespace hr
