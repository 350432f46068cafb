/*
 * Builds meshes for buildings, landmarks and trees from simple boxes, cylinders and panels, and
 * registers them with the mesh catalog under generated names. When a building or landmark name is
 * asked for, it is parsed back into indices, the Building is looked up in the world, and its kind
 * selects one of the shape functions. Building shapes are laid out round the origin with the
 * ground at y = 0; placing them is not done here. The name makers and the parser share their
 * prefixes by repetition, so a change to one must be made in the others and in the registration.
 */
#include "scenes/BuildingShapes.h"

#include "platform/mesh/MeshCatalog.h"

#include "scenes/ShapeKit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <glm/geometric.hpp>

namespace hr {

namespace {

using kit::Axis;
namespace tint = kit::tint;

constexpr float kFloor = 3.2f; // storey height
const glm::vec3 kWindow = tint::kGlass * 1.6f;
const glm::vec3 kWindowSky = tint::kGlassSky;
const glm::vec3 kDoor{0.3f, 0.22f, 0.15f};
const glm::vec3 kRoller{0.55f, 0.57f, 0.6f};
const glm::vec3 kRoof{0.36f, 0.34f, 0.33f};
const glm::vec3 kTrimWhite{0.92f, 0.92f, 0.9f};

// Windows in rows along a wall: the wall runs from `a` to `b` on the ground at its foot,
// `out` its outward normal; `from` the lowest row's sill.
void windows(MeshData& g, glm::vec3 a, glm::vec3 b, glm::vec3 out, float height, float from,
             float spacing, float w, float h) {
    const glm::vec3 along = b - a;
    const float length = glm::length(along);
    // A wall shorter than one spacing gets no windows; with a positive spacing this also keeps the
    // division below away from a zero length.
    if (length < spacing) return;
    const glm::vec3 u = along / length;
    const int columns = static_cast<int>(length / spacing);
    // Half the leftover length goes to each end, which centres the columns: a wall of 10 with
    // spacing 3 has 3 columns, a margin of 0.5 and centres at 2, 5 and 8.
    const float margin = (length - static_cast<float>(columns) * spacing) * 0.5f;
    // A row is drawn only if its top stays more than 0.5 below `height`. With height 10, sill 1
    // and window height 1.6, rows start at 1, 4.2 and 7.4; the next, at 10.6, is dropped.
    for (float y = from; y + h < height - 0.5f; y += kFloor)
        for (int i = 0; i < columns; ++i) {
            // The 0.03 along `out` lifts the pane off the wall, since two surfaces in the same
            // plane would flicker.
            const glm::vec3 c =
                a + u * (margin + spacing * (static_cast<float>(i) + 0.5f)) + out * 0.03f;
            const glm::vec3 p0 = c - u * (w * 0.5f) + glm::vec3(0, y, 0);
            const glm::vec3 p1 = c + u * (w * 0.5f) + glm::vec3(0, y, 0);
            // wound to face outwards
            if (glm::dot(glm::cross(u, glm::vec3(0, 1, 0)), out) > 0.0f)
                kit::panel(g, p0, p1, p1 + glm::vec3(0, h, 0), p0 + glm::vec3(0, h, 0), kWindow,
                           kWindowSky);
            else
                kit::panel(g, p1, p0, p0 + glm::vec3(0, h, 0), p1 + glm::vec3(0, h, 0), kWindow,
                           kWindowSky);
        }
}

// The four walls' windows of a box of half size (hx, hz).
void windowsAround(MeshData& g, float hx, float hz, float height, float from, float spacing,
                   float w, float h) {
    // Each wall runs in the direction for which along × up equals its outward normal, so all four
    // calls take the first winding branch in windows().
    windows(g, {-hx, 0, hz}, {hx, 0, hz}, {0, 0, 1}, height, from, spacing, w, h);
    windows(g, {hx, 0, -hz}, {-hx, 0, -hz}, {0, 0, -1}, height, from, spacing, w, h);
    windows(g, {hx, 0, hz}, {hx, 0, -hz}, {1, 0, 0}, height, from, spacing, w, h);
    windows(g, {-hx, 0, -hz}, {-hx, 0, hz}, {-1, 0, 0}, height, from, spacing, w, h);
}

// A pitched roof along x over a box of half size (hx, hz) at height y.
void pitchedRoof(MeshData& g, float hx, float hz, float y, float rise, glm::vec3 color) {
    const float eave = 0.4f;
    // The ridge overhangs the gable walls by the same 0.4 as the eaves, and the slopes' lower
    // edges sit 0.1 below the wall top so that no gap shows there.
    const glm::vec3 ridgeA{-hx - eave, y + rise, 0}, ridgeB{hx + eave, y + rise, 0};
    kit::panel(g, {-hx - eave, y - 0.1f, hz + eave}, {hx + eave, y - 0.1f, hz + eave}, ridgeB,
               ridgeA, color, color * 1.1f);
    // The back slope runs from +x to -x, the reverse of the front one, so that its winding faces
    // outwards too.
    kit::panel(g, {hx + eave, y - 0.1f, -hz - eave}, {-hx - eave, y - 0.1f, -hz - eave}, ridgeA,
               ridgeB, color, color * 1.1f);
    // gables
    for (int s = -1; s <= 1; s += 2) {
        const float x = static_cast<float>(s) * hx;
        // Passed as both the third and fourth corner, which collapses the four-cornered panel into
        // a triangle. The order of the two lower corners flips with the side, so each gable faces
        // away from the building.
        const glm::vec3 top{x, y + rise, 0};
        if (s > 0)
            kit::panel(g, {x, y, hz}, {x, y, -hz}, top, top, color * 0.8f, color * 0.8f);
        else
            kit::panel(g, {x, y, -hz}, {x, y, hz}, top, top, color * 0.8f, color * 0.8f);
    }
}

// A flat-roofed block with doors front and back. `shop` replaces the regular window grid with a
// glazed front under an awning, and adds upper windows if the building is tall enough.
void office(MeshData& g, const Building& b, glm::vec3 wall, bool shop) {
    const float hx = b.footprint.size.x * 0.5f, hz = b.footprint.size.y * 0.5f;
    kit::box(g, {0, b.height * 0.5f, 0}, {2 * hx, b.height, 2 * hz}, wall);
    kit::box(g, {0, b.height + 0.3f, 0}, {2 * hx + 0.3f, 0.6f, 2 * hz + 0.3f}, wall * 0.8f);
    kit::box(g, {0, b.height + 0.05f, 0}, {2 * hx - 0.4f, 0.1f, 2 * hz - 0.4f}, kRoof);
    // Capping the height at 3.4 gives a single row of shop windows: its top is at 0.4 + 2.2 = 2.6,
    // under the limit of 2.9, and a second row would start at 3.6. A shop of height 3.1 or less
    // gets none.
    if (shop) {
        // shop windows and an awning along the front, windows above
        windows(g, {-hx, 0, hz}, {hx, 0, hz}, {0, 0, 1}, std::min(b.height, 3.4f), 0.4f, 3.5f, 3.0f,
                2.2f);
        kit::box(g, {0, 3.0f, hz + 0.8f}, {2 * hx, 0.12f, 1.6f},
                 b.color * 0.5f + glm::vec3(0.4f, 0.1f, 0.1f));
        // The first upper row ends at 4.2 + 1.5 = 5.7 and must stay 0.5 below the top, so panes
        // appear only above a height of 6.2.
        if (b.height > 5.0f) windowsAround(g, hx, hz, b.height, 4.2f, 3.0f, 1.4f, 1.5f);
    } else {
        windowsAround(g, hx, hz, b.height, 1.0f, 3.0f, 1.6f, 1.6f);
    }
    // Centred 0.03 out and 0.06 thick, the door starts at the wall face and ends in front of the
    // window panes, which lie at 0.03, so it covers any pane behind it.
    kit::box(g, {0, 1.1f, hz + 0.03f}, {1.6f, 2.2f, 0.06f}, kDoor);
    kit::box(g, {0, 1.1f, -hz - 0.03f}, {1.2f, 2.2f, 0.06f}, kDoor);
    // roof plant
    if (2 * hx > 8.0f)
        kit::box(g, {hx * 0.4f, b.height + 0.9f, -hz * 0.3f}, {2.5f, 1.2f, 2.0f}, tint::kSteel);
}

// The walls take 80% of the height and the roof the rest, so the ridge ends at `b.height`: a
// height of 10 gives eaves at 8 and a rise of 2. `dock` adds a platform and lifts the roller doors
// onto it.
void hall(MeshData& g, const Building& b, glm::vec3 wall, bool dock) {
    const float hx = b.footprint.size.x * 0.5f, hz = b.footprint.size.y * 0.5f;
    const float eaves = b.height * 0.8f;
    kit::box(g, {0, eaves * 0.5f, 0}, {2 * hx, eaves, 2 * hz}, wall);
    // ribbed cladding: darker lines up the long walls
    for (float x = -hx + 2.0f; x < hx - 1.0f; x += 4.0f)
        for (int s = -1; s <= 1; s += 2)
            kit::box(g, {x, eaves * 0.5f, static_cast<float>(s) * (hz + 0.02f)},
                     {0.15f, eaves, 0.04f}, wall * 0.8f);
    pitchedRoof(g, hx, hz, eaves, b.height - eaves, kRoof);
    // roller doors along the front, and a loading dock before them
    const int doors = std::max(1, static_cast<int>(2 * hx / 12.0f));
    for (int i = 0; i < doors; ++i) {
        // Doors sit in the middle of equal shares of the front: a width of 36 has 3 doors, at -12,
        // 0 and 12.
        const float x = -hx + (2 * hx) * (static_cast<float>(i) + 0.5f) / static_cast<float>(doors);
        // At most 5, and otherwise 0.8 less than the eaves height: eaves at 8 give 5, eaves at 5
        // give 4.2.
        const float dh = std::min(5.0f, eaves - 0.8f);
        // The lift of 1.2 is the height of the dock's top, so the door's foot rests on the
        // platform. The slats below need the same lift.
        kit::box(g, {x, dh * 0.5f + (dock ? 1.2f : 0.0f), hz + 0.04f}, {4.0f, dh, 0.08f}, kRoller);
        for (float y = 0.5f; y < dh; y += 0.5f)
            kit::box(g, {x, y + (dock ? 1.2f : 0.0f), hz + 0.09f}, {4.0f, 0.04f, 0.03f},
                     kRoller * 0.8f);
        kit::box(g, {x - 2.2f, 2.8f, hz + 0.1f}, {0.25f, 0.25f, 0.1f}, tint::kAmber);
    }
    if (dock) {
        kit::box(g, {0, 0.6f, hz + 1.5f}, {2 * hx, 1.2f, 3.0f}, glm::vec3(0.5f, 0.5f, 0.48f));
        for (int i = 0; i < doors; ++i) {
            // Must stay the same formula as in the door loop, or the bumpers no longer line up
            // with their doors.
            const float x =
                -hx + (2 * hx) * (static_cast<float>(i) + 0.5f) / static_cast<float>(doors);
            kit::box(g, {x, 0.7f, hz + 3.05f}, {3.0f, 0.6f, 0.1f}, tint::kBlack); // bumpers
        }
    }
    kit::box(g, {hx - 2.5f, 1.1f, hz + 0.04f}, {1.0f, 2.2f, 0.06f}, kDoor);
    // A single strip under the eaves: its top is 0.9 below them, inside the 0.5 limit, and another
    // row would be 3.2 higher. This wall runs from -x to +x, so windows() uses its second winding
    // branch.
    windows(g, {-hx, 0, -hz}, {hx, 0, -hz}, {0, 0, -1}, eaves, eaves - 1.8f, 5.0f, 3.0f, 0.9f);
}

void tank(MeshData& g, const Building& b, glm::vec3 wall) {
    // Half the shorter side, so the round body stays inside the footprint: 10 by 14 gives a radius
    // of 5.
    const float r = std::min(b.footprint.size.x, b.footprint.size.y) * 0.5f;
    kit::cylinder(g, {0, b.height * 0.5f, 0}, Axis::Y, r, b.height, wall, 24);
    kit::cylinder(g, {0, b.height + 0.15f, 0}, Axis::Y, r * 0.7f, 0.3f, wall * 0.9f, 24);
    // Gives three hoops, at 0.33, 0.66 and 0.99 of the height; a height of 0 gives none.
    for (float y = b.height * 0.33f; y < b.height; y += b.height * 0.33f)
        kit::cylinder(g, {0, y, 0}, Axis::Y, r + 0.05f, 0.15f, wall * 0.75f, 24);
    // a ladder up the side and a rail round the top
    kit::box(g, {r + 0.2f, b.height * 0.5f, 0}, {0.08f, b.height, 0.6f}, tint::kSteel);
    // Eight posts 45 degrees apart, set 0.1 in from the edge. They stand on the tank's top and end
    // 1 above it, the height at which the rail is centred.
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
        kit::box(g, {std::cos(a) * (r - 0.1f), b.height + 0.5f, std::sin(a) * (r - 0.1f)},
                 {0.08f, 1.0f, 0.08f}, tint::kSteel);
    }
    kit::cylinder(g, {0, b.height + 1.0f, 0}, Axis::Y, r - 0.1f, 0.06f, tint::kSteel, 24);
}

// A slim cylinder, finished either as a chimney or as a process column; its radius comes from the
// shorter footprint side, as for the tank.
void tower(MeshData& g, const Building& b, glm::vec3 wall, bool chimney) {
    const float r = std::min(b.footprint.size.x, b.footprint.size.y) * 0.5f;
    kit::cylinder(g, {0, b.height * 0.5f, 0}, Axis::Y, r, b.height, wall, 16);
    if (chimney) {
        // Each band is 1.5 tall and their centres are 3 apart, which leaves 1.5 of plain wall
        // between them; the extra 0.05 of radius makes them stand out from the shaft.
        for (float y : {b.height - 1.5f, b.height - 4.5f})
            kit::cylinder(g, {0, y, 0}, Axis::Y, r + 0.05f, 1.5f, glm::vec3(0.8f, 0.15f, 0.1f), 16);
        // A dark disc laid on the top stands for the opening, as the shaft itself is not hollow.
        kit::cylinder(g, {0, b.height + 0.05f, 0}, Axis::Y, r * 0.8f, 0.1f, tint::kBlack, 16);
    } else {
        // a process column: platforms up its height and a pipe down its side
        for (float y = 6.0f; y < b.height; y += 8.0f)
            kit::cylinder(g, {0, y, 0}, Axis::Y, r + 0.8f, 0.15f, tint::kSteel, 16);
        // The pipe reaches from 0.1 to 0.7 outside the column, so the platforms, 0.8 wide, enclose
        // it.
        kit::cylinder(g, {r + 0.4f, b.height * 0.5f, 0}, Axis::Y, 0.3f, b.height, kTrimWhite * 0.8f,
                      8);
    }
}

void crane(MeshData& g, const Building& b) {
    const glm::vec3 yellow{0.95f, 0.72f, 0.1f};
    const float h = b.height;
    // Never wider than 2, and thinner if the footprint's shorter side is less than that.
    const float mast = std::min(2.0f, std::min(b.footprint.size.x, b.footprint.size.y));
    // a lattice mast: four corner posts and braces
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of `i` picks the side in x and bit 1 the side in z, so 0 to 3 visit the four
        // corners once each.
        const float x = (i & 1 ? 0.5f : -0.5f) * mast, z = (i & 2 ? 0.5f : -0.5f) * mast;
        kit::box(g, {x, h * 0.5f, z}, {0.2f, h, 0.2f}, yellow);
    }
    for (float y = 2.0f; y < h; y += 3.0f)
        kit::box(g, {0, y, 0}, {mast, 0.12f, mast}, yellow * 0.9f);
    // the jib one way, the counter-jib with its weights the other, the cab under them
    const float jib = std::max(b.footprint.size.x, b.footprint.size.y) * 0.5f + 18.0f;
    // The jib starts at the mast's centre and reaches 18 beyond half the longer footprint side: a
    // side of 10 gives 23. The crane therefore extends well outside its footprint.
    kit::box(g, {jib * 0.5f, h + 0.6f, 0}, {jib, 1.0f, 1.0f}, yellow);
    kit::box(g, {-5.0f, h + 0.6f, 0}, {10.0f, 0.8f, 1.2f}, yellow);
    kit::box(g, {-9.0f, h - 0.4f, 0}, {2.0f, 2.2f, 1.6f}, glm::vec3(0.45f));
    kit::box(g, {0.0f, h + 3.5f, 0}, {0.8f, 5.0f, 0.8f}, yellow);
    kit::box(g, {1.0f, h - 1.0f, 1.2f}, {1.8f, 2.0f, 1.6f}, glm::vec3(0.9f));
    // The rope runs from h + 0.5, inside the jib, down to h - 8.5, inside the hook block, so
    // neither end shows a gap. Changing its length or height means moving the hook as well.
    kit::box(g, {jib * 0.7f, h - 4.0f, 0}, {0.05f, 9.0f, 0.05f}, tint::kBlack); // the hook's rope
    kit::box(g, {jib * 0.7f, h - 8.6f, 0}, {0.4f, 0.5f, 0.3f}, glm::vec3(0.85f, 0.2f, 0.1f));
}

void canopy(MeshData& g, const Building& b, glm::vec3 color) {
    const float hx = b.footprint.size.x * 0.5f, hz = b.footprint.size.y * 0.5f;
    const float h = b.height;
    kit::box(g, {0, h - 0.5f, 0}, {2 * hx, 1.0f, 2 * hz}, kTrimWhite);
    // 0.05 larger than the white slab in x and z, so the coloured stripe stands 0.025 proud on
    // each side instead of sharing its faces.
    kit::box(g, {0, h - 0.5f, 0}, {2 * hx + 0.05f, 0.35f, 2 * hz + 0.05f}, color);
    kit::box(g, {0, h - 1.02f, 0}, {2 * hx - 0.4f, 0.04f, 2 * hz - 0.4f},
             glm::vec3(1.4f)); // lights
    for (int i = 0; i < 4; ++i) {
        // The pillars are set in from the edges, at 0.6 of the half width and 0.5 of the half
        // depth; the bits of `i` choose the corner.
        const float x = (i & 1 ? 0.6f : -0.6f) * hx, z = (i & 2 ? 0.5f : -0.5f) * hz;
        kit::box(g, {x, (h - 1.0f) * 0.5f, z}, {0.5f, h - 1.0f, 0.5f}, kTrimWhite * 0.9f);
        // a pump on its island beside each pillar
        kit::box(g, {x, 0.1f, z + 1.2f}, {1.2f, 0.2f, 2.6f}, glm::vec3(0.6f));
        // Spans 0.2 to 1.7 in height, so the pump stands on top of its island.
        kit::box(g, {x, 0.95f, z + 1.2f}, {0.6f, 1.5f, 0.9f}, color);
        kit::box(g, {x, 1.3f, z + 1.2f + 0.46f}, {0.45f, 0.35f, 0.02f}, tint::kGlassSky);
    }
}

// Fills the footprint with a grid of stacked boxes whose long side follows the longer footprint
// side. `runs` is the extent across the containers and `span` the extent along them.
void containers(MeshData& g, const Building& b) {
    const glm::vec3 colors[] = {{0.75f, 0.2f, 0.12f},
                                {0.15f, 0.35f, 0.7f},
                                {0.2f, 0.55f, 0.3f},
                                {0.85f, 0.6f, 0.15f},
                                {0.55f, 0.55f, 0.58f}};
    const float sx = b.footprint.size.x, sz = b.footprint.size.y;
    const float len = 12.0f, wid = 2.45f, high = 2.6f;
    const bool alongX = sx >= sz;
    const float runs = alongX ? sz : sx, span = alongX ? sx : sz;
    // Whole containers with their gaps, and at least one each way even if it overhangs. A
    // footprint of 30 by 10 with height 8 gives 3 rows (10 / 2.75), 2 columns (30 / 12.5) and 3
    // tiers (8 / 2.6).
    const int rows = std::max(1, static_cast<int>(runs / (wid + 0.3f)));
    const int cols = std::max(1, static_cast<int>(span / (len + 0.5f)));
    const int tiers = std::max(1, static_cast<int>(b.height / high));
    int n = 0;
    for (int t = 0; t < tiers; ++t)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // The pattern depends on the position alone, so the same building gives the same
                // stack each time. The ground tier is never thinned; in tier 1, row 0, column 1 is
                // left out, as (3 + 5) % 4 is 0.
                if ((r * 7 + c * 3 + t * 5) % 4 == 0 && t > 0) continue; // a gap here and there
                // Rows are packed from the negative edge, not centred: with `runs` at 10 they lie
                // at -3.625, -0.875 and 1.875, and the slack is left on the far side.
                const float a = -runs * 0.5f + (wid + 0.3f) * (static_cast<float>(r) + 0.5f);
                const float s = -span * 0.5f + (len + 0.5f) * (static_cast<float>(c) + 0.5f);
                const glm::vec3 at = alongX
                                         ? glm::vec3(s, high * (static_cast<float>(t) + 0.5f), a)
                                         : glm::vec3(a, high * (static_cast<float>(t) + 0.5f), s);
                // The height is 0.05 less than the tier step, which leaves a thin seam between
                // stacked containers.
                const glm::vec3 size =
                    alongX ? glm::vec3(len, high - 0.05f, wid) : glm::vec3(wid, high - 0.05f, len);
                // `n` counts only the containers placed. A step of 3 through five colours means
                // that one container and the next in its row always differ.
                const glm::vec3 color = colors[(n++ * 3 + r) % 5];
                kit::box(g, at, size, color);
                // corrugation: darker ribs along the sides
                for (float k = -len * 0.5f + 2.0f; k < len * 0.5f - 1.0f; k += 4.0f) {
                    // Ribs fall at -4, 0 and 4 along the container and are 0.04 wider than it, so
                    // they show 0.02 on both sides.
                    const glm::vec3 off = alongX ? glm::vec3(k, 0, 0) : glm::vec3(0, 0, k);
                    kit::box(g, at + off,
                             alongX ? glm::vec3(0.12f, high - 0.2f, wid + 0.04f)
                                    : glm::vec3(wid + 0.04f, high - 0.2f, 0.12f),
                             color * 0.8f);
                }
            }
}

} // namespace

// Exact, case-sensitive match on the kind. A new kind must be listed here as well as given a
// branch in buildingGeometry, which by itself would draw an unlisted kind as a plain hall.
bool hasBuildingMesh(const Building& b) {
    static const char* const kinds[] = {
        "office",   "shop",      "diner",     "motel",  "resthouse", "kiosk",    "terminal",
        "showroom", "warehouse", "shed",      "hall",   "hangar",    "workshop", "sawmill",
        "mill",     "kiln",      "pumphouse", "frame",  "tank",      "tower",    "chimney",
        "holder",   "silo",      "crane",     "canopy", "containers"};
    return std::any_of(std::begin(kinds), std::end(kinds),
                       [&](const char* k) { return b.kind == k; });
}

// Uses only the building's kind, footprint size, height and colour. Listed kinds without a branch
// of their own, such as "shed" or "hangar", end in the last one: a hall without a dock.
MeshData buildingGeometry(const Building& b) {
    MeshData g;
    const glm::vec3 wall = b.color;
    const std::string& k = b.kind;
    if (k == "shop" || k == "diner" || k == "kiosk" || k == "showroom")
        office(g, b, wall, true);
    else if (k == "office" || k == "motel" || k == "resthouse" || k == "terminal")
        office(g, b, wall, false);
    else if (k == "warehouse")
        hall(g, b, wall, true);
    else if (k == "tank" || k == "holder" || k == "silo")
        tank(g, b, wall);
    else if (k == "tower")
        tower(g, b, wall, false);
    else if (k == "chimney")
        tower(g, b, wall, true);
    else if (k == "crane")
        crane(g, b);
    else if (k == "canopy")
        canopy(g, b, wall);
    else if (k == "containers")
        containers(g, b);
    else
        hall(g, b, wall, false);
    return g;
}

// buildingMeshName(2, 5) gives "haulroad:building:2:5". The numbers are positions in the world's
// site list and that site's building list, so a name is valid only for the same ordering.
std::string buildingMeshName(std::size_t site, std::size_t index) {
    return "haulroad:building:" + std::to_string(site) + ":" + std::to_string(index);
}

std::string landmarkMeshName(std::size_t index) {
    return "haulroad:landmark:" + std::to_string(index);
}

// Reverses the two name makers. The result points into `world` and must not outlive it; an unknown
// prefix, a malformed number or an index out of range gives null.
const Building* buildingForMesh(const World& world, std::string_view name) {
    auto number = [](std::string_view text, std::size_t& out) {
        // Requires the whole text to be digits: "12x" stops before the end and is refused, as are
        // an empty text and a number too large for size_t.
        const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
        return r.ec == std::errc() && r.ptr == text.data() + text.size();
    };
    constexpr std::string_view building = "haulroad:building:", landmark = "haulroad:landmark:";
    std::size_t a = 0, b = 0;
    if (name.starts_with(landmark)) {
        if (!number(name.substr(landmark.size()), a) || a >= world.landmarks.size()) return nullptr;
        return &world.landmarks[a];
    }
    if (!name.starts_with(building)) return nullptr;
    const std::string_view rest = name.substr(building.size());
    const auto colon = rest.find(':');
    // Checks run left to right, so `a` is known to be in range before it indexes the sites. An
    // extra part, as in "1:2:3", fails because "2:3" is not a number.
    if (colon == std::string_view::npos || !number(rest.substr(0, colon), a) ||
        !number(rest.substr(colon + 1), b) || a >= world.sites.size() ||
        b >= world.sites[a].buildings.size())
        return nullptr;
    return &world.sites[a].buildings[b];
}

std::string treeMeshName(int kind) {
    return "haulroad:tree:" + std::to_string(kind);
}

// Kind 0 is a fir, 1 a bush on a short stem, and every other value a low bush of two boxes without
// a stem.
MeshData treeGeometryOfKind(int kind) {
    MeshData g;
    const glm::vec3 bark{0.35f, 0.25f, 0.16f};
    if (kind == 0) {
        g = treeGeometry();
        // the fir's own cones: trunk brown, needles in two greens
        g.tints.assign(g.positions.size(), glm::vec3(0.16f, 0.36f, 0.17f));
        // The colouring relies on the vertex order of treeGeometry: the first 9 are trunk, 9 to 17
        // keep the darker green and the rest turn lighter. The size tests keep a shorter mesh
        // within bounds.
        for (std::size_t i = 0; i < 9 && i < g.tints.size(); ++i)
            g.tints[i] = bark;
        for (std::size_t i = 18; i < g.tints.size(); ++i)
            g.tints[i] = glm::vec3(0.2f, 0.42f, 0.2f);
        return g;
    }
    if (kind == 1) {
        kit::cylinder(g, {0, 0.25f, 0}, Axis::Y, 0.05f, 0.5f, bark, 6);
        kit::box(g, {0, 0.65f, 0}, {0.75f, 0.55f, 0.75f}, glm::vec3(0.25f, 0.45f, 0.18f));
        kit::box(g, {0.12f, 0.82f, -0.08f}, {0.55f, 0.36f, 0.55f}, glm::vec3(0.3f, 0.5f, 0.2f));
        kit::box(g, {-0.15f, 0.55f, 0.12f}, {0.5f, 0.35f, 0.5f}, glm::vec3(0.22f, 0.4f, 0.16f));
        return g;
    }
    kit::box(g, {0, 0.2f, 0}, {0.9f, 0.4f, 0.8f}, glm::vec3(0.26f, 0.42f, 0.2f));
    kit::box(g, {0.1f, 0.35f, 0.05f}, {0.6f, 0.3f, 0.55f}, glm::vec3(0.3f, 0.48f, 0.22f));
    return g;
}

// The families build their meshes from the name when asked. Their callback holds its own shared
// pointer, so the content lives at least as long as the callback does.
void addBuildingMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content) {
    for (const char* family : {"haulroad:building:", "haulroad:landmark:"})
        catalog.addFamily(family, [content](std::string_view name) -> std::optional<MeshData> {
            if (const Building* b = buildingForMesh(content->world, name))
                return buildingGeometry(*b);
            return std::nullopt;
        });
    // `k` is captured by value because the callback may run after the loop has ended.
    for (int k = 0; k < kTreeKinds; ++k)
        catalog.add(treeMeshName(k), [k] { return treeGeometryOfKind(k); });
}

} // namespace hr
