/*
 * Builds triangle meshes from code. addVertex(), addQuad() and addTriangle() fill a MeshData
 * directly, lathe() and disc() make round surfaces from them, and append() joins finished pieces
 * into composite shapes, moving and tinting them on the way. forShape() is the entry for renderer
 * shapes and hands custom ones to named(). All triangles are wound counter-clockwise round their
 * outward normal by the right-hand rule, and a new piece has to keep to that. Tints are either
 * absent or one per vertex, and parts, where present, cover the index list without gaps.
 */
#include "platform/mesh/MeshBuilder.h"
#include "platform/core/Angles.h"
#include "platform/core/EngineNames.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace hr {

// Tints and parts may be missing, but what is there must fit. Parts have to follow each other
// through the whole index list: with 48 indices, {0, 36} and {36, 12} pass, while a second part
// starting at 30 or 40 fails.
bool MeshData::valid() const {
    const std::size_t n = positions.size();
    if (n == 0 || normals.size() != n || uvs.size() != n) return false;
    if (!tints.empty() && tints.size() != n) return false;
    if (indices.empty() || indices.size() % 3 != 0) return false;
    std::size_t next = 0;
    for (const MeshPart& p : parts) {
        if (p.firstIndex != next || p.indexCount % 3 != 0) return false;
        next += p.indexCount;
    }
    if (!parts.empty() && next != indices.size()) return false;
    return std::all_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i < n; });
}

namespace meshes {

std::uint32_t addVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// The normal is taken as given and not checked against the corners, so both must agree. Four
// vertices of its own let each quad keep a hard edge to its neighbours.
void addQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    // a b c d counter-clockwise round the normal by the right-hand rule, which in the world's
    // left-handed frame runs clockwise seen from the side the normal points to: a is the bottom
    // right corner, c the top left. A picture's first row is its top, at v = 0.
    const auto i0 = addVertex(m, a, n, {1, 1});
    const auto i1 = addVertex(m, b, n, {0, 1});
    const auto i2 = addVertex(m, c, n, {0, 0});
    const auto i3 = addVertex(m, d, n, {1, 0});
    m.indices.insert(m.indices.end(), {i0, i1, i2, i0, i2, i3});
}

// The normal comes from the corner order, so swapping two corners turns the triangle over. The
// corners must not lie on one line, or there is no normal to normalize.
void addTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto i0 = addVertex(m, a, n, {0, 0});
    const auto i1 = addVertex(m, b, n, {1, 0});
    const auto i2 = addVertex(m, c, n, {0.5f, 1});
    m.indices.insert(m.indices.end(), {i0, i1, i2});
}

glm::mat4 at(glm::vec3 t, glm::vec3 s) {
    return glm::scale(glm::translate(glm::mat4(1.0f), t), s);
}

// A solid of revolution about y: rings of (radius, y) from bottom to top.
MeshData lathe(const std::vector<glm::vec2>& profile, int segments) {
    // Fewer than two rings give an empty mesh, and the ends stay open unless the caller closes
    // them. segments must be above zero, as it divides the angle.
    MeshData m;
    for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
        const glm::vec2 p0 = profile[r], p1 = profile[r + 1];
        const glm::vec2 edge = p1 - p0;
        // The edge turned by a quarter points away from the axis when the profile runs upwards:
        // edge (0, 1) gives (1, 0). A profile listed from top to bottom therefore faces the axis,
        // which wheel() uses. Two equal rings have no direction, so they get a sideways normal
        // instead of a division by zero.
        const glm::vec2 outward =
            glm::length(edge) > 0 ? glm::vec2(edge.y, -edge.x) : glm::vec2(1, 0);
        // Each band gets its own vertices, so neighbouring bands meet in a hard edge.
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        // The last column repeats the first position with u = 1 instead of 0; sharing the vertices
        // would squeeze the whole picture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            const glm::vec3 n =
                glm::normalize(glm::vec3(outward.x * ca, outward.y, outward.x * sa));
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            addVertex(m, {p0.x * ca, p0.y, p0.x * sa}, n, {u, 0});
            addVertex(m, {p1.x * ca, p1.y, p1.x * sa}, n, {u, 1});
        }
        for (int s = 0; s < segments; ++s) {
            // Every column holds two vertices, lower then upper, so column s starts at 2 * s and i
            // + 2 and i + 3 belong to the next one.
            const std::uint32_t i = base + static_cast<std::uint32_t>(2 * s);
            m.indices.insert(m.indices.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
        }
    }
    return m;
}

MeshData disc(float radius, float y, bool up, int segments) {
    MeshData m;
    const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    const auto center = addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        addVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n,
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        // The rim starts right after the center vertex. Angles run from +x to +z, which is
        // clockwise round +y by the right-hand rule, so the upward disc takes its rim points in
        // reverse.
        const auto a = center + 1 + static_cast<std::uint32_t>(s);
        if (up)
            m.indices.insert(m.indices.end(), {center, a + 1, a});
        else
            m.indices.insert(m.indices.end(), {center, a, a + 1});
    }
    return m;
}

namespace {

// A repeatable pseudo-random value from 0 to 1 for a grid point. The unsigned casts make negative
// coordinates and overflow wrap in a defined way, and the same point gives the same value, so
// cells agree on the corners they share.
float hash2(int x, int z) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float valueNoise(float x, float z) {
    // floor() and not a plain cast, which rounds towards zero: x = -0.5 must fall in cell -1 with
    // fx = 0.5, or the noise would break at zero.
    const int xi = static_cast<int>(std::floor(x)), zi = static_cast<int>(std::floor(z));
    const float fx = x - static_cast<float>(xi), fz = z - static_cast<float>(zi);
    // The eased weights have no slope at the cell borders, so the surface shows no crease there;
    // 0.25 becomes about 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
    const float a = hash2(xi, zi), b = hash2(xi + 1, zi), c = hash2(xi, zi + 1),
                d = hash2(xi + 1, zi + 1);
    return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sz);
}

// A height field over [-0.5, 0.5]^2; flat in the middle where the roads run, hills at the rim.
MeshData terrain(int divisions) {
    MeshData m;
    auto height = [](float x, float z) {
        // The larger of the two distances makes the flat area a square, reaching 0.3 from the
        // middle. At 0.4, t is 0.5 and the easing gives 0.5, so with hills at 0.5 the height is
        // 0.5 * 0.625 * 0.5, about 0.156. The outermost edge lies between 0.125 and 0.5, inside
        // the unit box.
        const float rim = std::max(std::abs(x), std::abs(z));
        const float t = std::clamp((rim - 0.3f) / 0.2f, 0.0f, 1.0f);
        const float hills =
            0.6f * valueNoise(x * 9 + 3, z * 9 + 7) + 0.4f * valueNoise(x * 23, z * 23);
        return t * t * (3 - 2 * t) * (0.25f + 0.75f * hills) * 0.5f;
    };
    const float step = 1.0f / static_cast<float>(divisions);
    for (int j = 0; j <= divisions; ++j)
        for (int i = 0; i <= divisions; ++i) {
            const float x = -0.5f + step * static_cast<float>(i),
                        z = -0.5f + step * static_cast<float>(j);
            // The normal comes from the height difference half a step to either side, so ground
            // rising towards +x leans it towards -x. At the border the samples fall outside the
            // field, where height() still answers because t is clamped.
            const float e = step * 0.5f;
            const glm::vec3 n = glm::normalize(glm::vec3(height(x - e, z) - height(x + e, z), 2 * e,
                                                         height(x, z - e) - height(x, z + e)));
            addVertex(m, {x, height(x, z), z}, n, {x + 0.5f, z + 0.5f});
        }
    const auto row = static_cast<std::uint32_t>(divisions + 1);
    for (int j = 0; j < divisions; ++j)
        for (int i = 0; i < divisions; ++i) {
            // Vertices lie row by row along x, so a + 1 is the next in x and a + row the next in
            // z. This order of corners makes both triangles face up.
            const std::uint32_t a =
                static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            m.indices.insert(m.indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    return m;
}

MeshData sign() {
    MeshData m;
    // The post spans y from -0.5 to 0.1, where the board begins and goes on to 0.5.
    append(m, cylinder(10), at({0, -0.2f, 0}, {0.06f, 0.6f, 0.06f}), glm::vec3(0.5f));
    append(m, box({1.0f, 0.4f, 0.05f}, {0, 0.3f, 0.04f}));
    return m;
}

MeshData building() {
    MeshData m;
    // The walls end at y = 0.42, where the roof slab starts and stands out by 0.02 on each side.
    // The door's back touches the wall at z = 0.48 and its front ends at 0.5, so nothing leaves
    // the unit box.
    append(m, box({0.96f, 0.92f, 0.96f}, {0, -0.04f, 0}));
    append(m, box({1.0f, 0.08f, 1.0f}, {0, 0.46f, 0}), glm::mat4(1.0f), glm::vec3(0.55f));
    // a door on the front
    append(m, box({0.18f, 0.3f, 0.02f}, {0, -0.35f, 0.49f}), glm::mat4(1.0f),
           glm::vec3(0.3f, 0.22f, 0.15f));
    return m;
}

MeshData cone() {
    // The open lower end at y = -0.45 is hidden inside the base slab, which spans -0.5 to -0.4.
    MeshData m = lathe({{0.35f, -0.45f}, {0.04f, 0.5f}}, 16);
    append(m, box({0.9f, 0.1f, 0.9f}, {0, -0.45f, 0}), glm::mat4(1.0f), glm::vec3(0.3f));
    return m;
}

MeshData arrow() {
    MeshData m;
    // The shaft and the head meet at z = 0.05; the arrow lies flat, faces up and points towards
    // +z.
    addQuad(m, {-0.15f, 0, -0.5f}, {-0.15f, 0, 0.05f}, {0.15f, 0, 0.05f}, {0.15f, 0, -0.5f},
            {0, 1, 0});
    addTriangle(m, {-0.45f, 0, 0.05f}, {0, 0, 0.5f}, {0.45f, 0, 0.05f});
    return m;
}

} // namespace

// `part` must be another mesh than `into`, since it is read while `into` grows. The transform must
// have an inverse and must not mirror, because the corner order is copied unchanged and the
// triangles would turn inside out.
void append(MeshData& into, const MeshData& part, const glm::mat4& transform, glm::vec3 tint) {
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    // Vertices added without tints become white first, so that the tints pushed below line up with
    // their own vertices.
    if (into.tints.size() != into.positions.size())
        into.tints.resize(into.positions.size(), glm::vec3(1.0f));
    // Under uneven scaling normals need the inverse transpose to stay upright on their surface:
    // scaling x by 2 turns the direction (1, 1, 0) into (0.5, 1, 0), not (2, 1, 0).
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        into.normals.push_back(glm::normalize(normalMatrix * part.normals[i]));
        into.uvs.push_back(part.uvs[i]);
        into.tints.push_back(tint * (part.tints.empty() ? glm::vec3(1.0f) : part.tints[i]));
    }
    for (auto i : part.indices)
        into.indices.push_back(base + i);
    // The last part grows by the new indices, which keeps the parts covering the whole list.
    if (!into.parts.empty())
        into.parts.back().indexCount += static_cast<std::uint32_t>(part.indices.size());
}

void appendPart(MeshData& into, const MeshData& part, const glm::mat4& transform, glm::vec3 tint) {
    const auto first = static_cast<std::uint32_t>(into.indices.size());
    // With 36 indices and no parts yet, {0, 36} is recorded first and {36, 0} after it. The new
    // part must be in place before append(), which fills in its count; an empty `into` gets just
    // the new part.
    if (into.parts.empty() && first > 0) into.parts.push_back({0, first});
    into.parts.push_back({first, 0});
    append(into, part, transform, tint);
}

MeshData box(glm::vec3 size, glm::vec3 c) {
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    // Takes corner signs, -1 or 1 on each axis, and gives the corner's position.
    auto p = [&](float x, float y, float z) { return c + glm::vec3(x * h.x, y * h.y, z * h.z); };
    addQuad(m, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), {0, 0, 1});
    addQuad(m, p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), {0, 0, -1});
    addQuad(m, p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), {1, 0, 0});
    addQuad(m, p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), {-1, 0, 0});
    addQuad(m, p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), {0, 1, 0});
    addQuad(m, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), {0, -1, 0});
    return m;
}

MeshData cylinder(int segments) {
    // The side is open, so two discs close it. They bring their own rim vertices, which keeps the
    // edge sharp.
    MeshData m = lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, segments);
    append(m, disc(0.5f, 0.5f, true, segments));
    append(m, disc(0.5f, -0.5f, false, segments));
    return m;
}

MeshData sphere(int rings, int segments) {
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from the lower pole to the upper one, as lathe() needs for normals that point
        // outwards.
        const float a = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
        // at the poles cos() comes out a hair below zero, which would turn the end triangles over
        profile.push_back({0.5f * std::max(0.0f, std::cos(a)), 0.5f * std::sin(a)});
    }
    MeshData m = lathe(profile, segments);
    // smooth normals: on a sphere they point from the center
    for (std::size_t i = 0; i < m.positions.size(); ++i)
        if (glm::length(m.positions[i]) > 0) m.normals[i] = glm::normalize(m.positions[i]);
    return m;
}

MeshData plane(int divisions) {
    MeshData m;
    // Zero or less would divide by zero below; one division gives four vertices and two triangles.
    divisions = std::max(1, divisions);
    const float step = 1.0f / static_cast<float>(divisions);
    for (int j = 0; j <= divisions; ++j)
        for (int i = 0; i <= divisions; ++i) {
            const float u = step * static_cast<float>(i), v = step * static_cast<float>(j);
            addVertex(m, {u - 0.5f, 0, v - 0.5f}, {0, 1, 0}, {u, v});
        }
    const auto row = static_cast<std::uint32_t>(divisions + 1);
    for (int j = 0; j < divisions; ++j)
        for (int i = 0; i < divisions; ++i) {
            const std::uint32_t a =
                static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            m.indices.insert(m.indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    return m;
}

MeshData wheel(int segments) {
    // built about y, then laid on its side so the axle runs along x: a rounded tyre, a steel
    // rim set into it on both faces, a hub with its nuts standing out of the rim
    MeshData m;
    const glm::vec3 tyre(0.09f), wall(0.14f), rim(0.62f), hub(0.8f), nut(0.4f);
    append(m,
           lathe({{0.33f, -0.5f},
                  {0.44f, -0.5f},
                  {0.49f, -0.44f},
                  {0.5f, -0.3f},
                  {0.5f, 0.3f},
                  {0.49f, 0.44f},
                  {0.44f, 0.5f},
                  {0.33f, 0.5f}},
                 segments),
           glm::mat4(1.0f), tyre);
    for (float side : {-1.0f, 1.0f}) {
        // The lower wall's rings are listed in the other order than the upper's, but both run
        // downwards, so both walls face the axle. The dish lies at 0.42, 0.08 inside the tyre's
        // face; the nuts stand on it and end at 0.5, within the wheel's width.
        const bool up = side > 0;
        // the tyre's wall turns in to the rim's lip, the rim's dish lies a little inside
        append(m,
               lathe(up ? std::vector<glm::vec2>{{0.33f, 0.5f}, {0.31f, 0.42f}}
                        : std::vector<glm::vec2>{{0.31f, -0.42f}, {0.33f, -0.5f}},
                     segments),
               glm::mat4(1.0f), wall);
        append(m, disc(0.31f, side * 0.42f, up, segments), glm::mat4(1.0f), rim);
        append(m, cylinder(10), at({0, side * 0.45f, 0}, {0.26f, 0.08f, 0.26f}), hub);
        // five nuts make the turning plain to see
        for (int i = 0; i < 5; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 5.0f;
            append(m,
                   box({0.06f, 0.08f, 0.06f},
                       {0.17f * std::cos(a), side * 0.46f, 0.17f * std::sin(a)}),
                   glm::mat4(1.0f), nut);
        }
    }
    MeshData laid;
    // A turn of -90 degrees about z takes +y to +x. The tints set above come along, multiplied by
    // white.
    append(laid, m, glm::rotate(glm::mat4(1.0f), -kPi / 2, glm::vec3(0, 0, 1)));
    return laid;
}

MeshData ramp() {
    MeshData m;
    // The slope starts at the bottom edge, so there is no wall at -z. The two side triangles below
    // list their corners in opposite directions, because addTriangle() takes the normal from that
    // order.
    addQuad(m, {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, -0.5f},
            glm::normalize(glm::vec3(0, 1, -1)));
    addQuad(m, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f},
            {0, 0, 1});
    addQuad(m, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f},
            {-0.5f, -0.5f, 0.5f}, {0, -1, 0});
    addTriangle(m, {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f});
    addTriangle(m, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f});
    return m;
}

// A name listed here also needs its branch in named(); nothing ties the two together.
const std::vector<std::string>& namedMeshes() {
    static const std::vector<std::string> names{"Road", "Terrain", "Water", "Building",
                                                "Sign", "Cone",    "Ramp",  "Arrow"};
    return names;
}

// Names must match exactly, case included, and each call builds the mesh anew.
std::optional<MeshData> named(std::string_view name) {
    if (name == "Road") return plane(1);
    if (name == "Terrain") return terrain(96);
    if (name == kWaterMesh) return plane(24);
    if (name == "Building") return building();
    if (name == "Sign") return sign();
    if (name == "Cone") return cone();
    if (name == "Ramp") return ramp();
    if (name == "Arrow") return arrow();
    return std::nullopt;
}

std::optional<MeshData> forShape(MeshShape shape, std::string_view meshName) {
    switch (shape) {
    case MeshShape::Box:
        return box();
    case MeshShape::Cylinder:
        return cylinder();
    case MeshShape::Sphere:
        return sphere();
    case MeshShape::Plane:
        return plane(1);
    case MeshShape::Wheel:
        return wheel(16); // a dozen on a rig: fewer sides pay for themselves
    case MeshShape::Custom:
        return named(meshName);
    }
    // Reached only by a value outside the enum; an unknown custom name already gets its nullopt
    // from named().
    return std::nullopt;
}

} // namespace meshes
} // namespace hr
