/*
 * Appends simple solids to a mesh, keeping positions, normals, uvs and tints at one entry per
 * vertex. Each shape notes the vertex count, adds its vertices and indices through `vertex` and
 * `quad`, and then calls `paint` to color what it added. Faces have corners of their own wherever
 * the normal changes, which gives hard edges, and wind counter-clockwise seen from outside.
 * `place` merges a finished part in the same way but brings the part's own colors along.
 */
#include "scenes/ShapeKit.h"

#include "platform/core/Angles.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace hr::kit {

namespace {

// Gives the vertices added since `from` their color (and the earlier ones white, if the
// geometry had none yet).
void paint(MeshData& g, std::size_t from, glm::vec3 tint) {
    // `resize` fills only the entries it adds. With 8 uncolored vertices and a new box of 24, the
    // first call adds 8 white entries and the second 24 of `tint`. `from` must be the count before
    // the shape was begun.
    g.tints.resize(from, glm::vec3(1.0f));
    g.tints.resize(g.positions.size(), tint);
}

std::uint32_t vertex(MeshData& g, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    g.positions.push_back(p);
    g.normals.push_back(n);
    g.uvs.push_back(uv);
    return static_cast<std::uint32_t>(g.positions.size() - 1);
}

// A quad facing along its corners' winding (counter-clockwise seen from the front).
void quad(MeshData& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // The normal comes from the first three corners, so they must not lie on one line, and the
    // fourth should lie in their plane.
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto i = vertex(g, a, n, {0, 0});
    vertex(g, b, n, {1, 0});
    vertex(g, c, n, {1, 1});
    vertex(g, d, n, {0, 1});
    g.indices.insert(g.indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

} // namespace

void slantedBox(MeshData& g, glm::vec3 c, glm::vec3 size, float lean, glm::vec3 tint) {
    const std::size_t from = g.positions.size();
    const glm::vec3 h = size * 0.5f;
    // corners: x, y, z signs; the top ones moved back by `lean`
    auto p = [&](float x, float y, float z) {
        // Only the top corners shift, towards -z, so the front and back lean while the side faces
        // stay flat. With `lean` at 0 this is a plain box.
        return c + glm::vec3(x * h.x, y * h.y, z * h.z - (y > 0 ? lean : 0.0f));
    };
    quad(g, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));     // front
    quad(g, p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1)); // back
    quad(g, p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1));     // right
    quad(g, p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1)); // left
    quad(g, p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1));     // top
    quad(g, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1)); // bottom
    paint(g, from, tint);
}

void box(MeshData& g, glm::vec3 c, glm::vec3 size, glm::vec3 tint) {
    slantedBox(g, c, size, 0.0f, tint);
}

void cylinder(MeshData& g, glm::vec3 c, Axis axis, float radius, float length, glm::vec3 tint,
              int sides) {
    const std::size_t from = g.positions.size();
    // the cylinder's own frame: `along` its axis, `u` and `v` across it (u x v = along)
    const glm::vec3 along = axis == Axis::X   ? glm::vec3(1, 0, 0)
                            : axis == Axis::Y ? glm::vec3(0, 1, 0)
                                              : glm::vec3(0, 0, 1);
    const glm::vec3 u = axis == Axis::X   ? glm::vec3(0, 1, 0)
                        : axis == Axis::Y ? glm::vec3(0, 0, 1)
                                          : glm::vec3(1, 0, 0);
    // Taking `v` as along x u makes u x v point along the axis for each choice of axis, so one
    // winding serves all three.
    const glm::vec3 v = glm::cross(along, u);
    const glm::vec3 e = along * (length * 0.5f);
    auto rim = [&](int i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        return u * std::cos(a) + v * std::sin(a);
    };
    const auto base = static_cast<std::uint32_t>(g.positions.size());
    // The rim has one column more than `sides`: the last repeats the first position with s = 1
    // instead of 0, so that the texture does not run backwards across the closing face.
    for (int i = 0; i <= sides; ++i) {
        const glm::vec3 n = rim(i);
        const float s = static_cast<float>(i) / static_cast<float>(sides);
        vertex(g, c - e + n * radius, n, {s, 0});
        vertex(g, c + e + n * radius, n, {s, 1});
    }
    for (int i = 0; i < sides; ++i) {
        const auto a = base + static_cast<std::uint32_t>(2 * i);
        g.indices.insert(g.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    // The caps need vertices of their own, since their normals point along the axis and not
    // outwards. At 12 sides that makes 26 vertices for the wall and 13 for each cap.
    for (int end = -1; end <= 1; end += 2) {
        const glm::vec3 n = along * static_cast<float>(end);
        const auto center = vertex(g, c + e * static_cast<float>(end), n, {0.5f, 0.5f});
        for (int i = 0; i < sides; ++i)
            vertex(g, c + e * static_cast<float>(end) + rim(i) * radius, n, {0.5f, 0.5f});
        for (int i = 0; i < sides; ++i) {
            const auto p = center + 1 + static_cast<std::uint32_t>(i);
            const auto q = center + 1 + static_cast<std::uint32_t>((i + 1) % sides);
            // The rim turns counter-clockwise seen from the positive end and clockwise from the
            // other, so that cap's triangles are reversed to face outwards.
            if (end > 0)
                g.indices.insert(g.indices.end(), {center, p, q});
            else
                g.indices.insert(g.indices.end(), {center, q, p});
        }
    }
    paint(g, from, tint);
}

void beam(MeshData& g, glm::vec3 a, glm::vec3 b, glm::vec2 section, glm::vec3 tint) {
    const glm::vec3 d = b - a;
    const float len = glm::length(d);
    // Ends that coincide give no direction and would divide by zero; nothing is added then.
    if (len < 1e-4f) return;
    const std::size_t from = g.positions.size();
    const glm::vec3 along = d / len;
    // A nearly upright beam takes x as its reference, because the cross product with y would
    // shrink towards zero and leave no usable side.
    const glm::vec3 up0 = std::abs(along.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 side = glm::normalize(glm::cross(up0, along)) * (section.x * 0.5f);
    // `side` is half the width and `up` the full height, because `a` and `b` lie on the bottom
    // face: a section of {0.3, 0.18} reaches 0.15 to each side and rises 0.18. The width must not
    // be zero, or `side` cannot be normalized here.
    const glm::vec3 up = glm::normalize(glm::cross(along, side)) * section.y;
    // corners at the start (0..3) and the end (4..7): bottom left, bottom right, top right,
    // top left, seen looking along the beam
    const glm::vec3 c[8] = {a - side, a + side, a + side + up, a - side + up,
                            b - side, b + side, b + side + up, b - side + up};
    auto face = [&](int i, int j, int k, int l) {
        // wind each face so that it looks away from the beam's middle
        const glm::vec3 mid = (a + b) * 0.5f + up * 0.5f;
        // Compares the face's normal with the direction from the beam's middle to the face's
        // center and reverses the corners if they disagree, so the lists below may go round either
        // way.
        const glm::vec3 n = glm::cross(c[j] - c[i], c[k] - c[i]);
        if (glm::dot(n, (c[i] + c[k]) * 0.5f - mid) >= 0.0f)
            quad(g, c[i], c[j], c[k], c[l]);
        else
            quad(g, c[l], c[k], c[j], c[i]);
    };
    face(0, 1, 2, 3);
    face(4, 5, 6, 7);
    face(0, 1, 5, 4);
    face(3, 2, 6, 7);
    face(0, 3, 7, 4);
    face(1, 2, 6, 5);
    paint(g, from, tint);
}

void panel(MeshData& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 bottom,
           glm::vec3 top) {
    const std::size_t from = g.positions.size();
    quad(g, a, b, c, d);
    paint(g, from, bottom);
    // `quad` adds the corners in the order a, b, c, d, so these two are c and d. `paint` must come
    // first, as it creates the entries overwritten here.
    g.tints[from + 2] = top;
    g.tints[from + 3] = top;
}

void taperedCylinder(MeshData& g, glm::vec3 foot, float height, float bottomRadius, float topRadius,
                     glm::vec3 tint, int sides) {
    const std::size_t from = g.positions.size();
    const auto base = static_cast<std::uint32_t>(from);
    // the side leans in by the taper: its normal tilts up by as much
    const float slope = (bottomRadius - topRadius) / height;
    for (int i = 0; i <= sides; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const glm::vec3 out{std::sin(a), 0.0f, std::cos(a)};
        const glm::vec3 n = glm::normalize(out + glm::vec3(0.0f, slope, 0.0f));
        const float s = static_cast<float>(i) / static_cast<float>(sides);
        vertex(g, foot + out * bottomRadius, n, {s, 0});
        vertex(g, foot + out * topRadius + glm::vec3(0.0f, height, 0.0f), n, {s, 1});
    }
    for (int i = 0; i < sides; ++i) {
        const auto k = base + static_cast<std::uint32_t>(2 * i);
        g.indices.insert(g.indices.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
    }
    // the top, closed
    const glm::vec3 top = foot + glm::vec3(0.0f, height, 0.0f);
    // Only the top gets a cap; the underside at `foot` stays open.
    const auto center = vertex(g, top, {0, 1, 0}, {0.5f, 0.5f});
    for (int i = 0; i < sides; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        vertex(g, top + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * topRadius, {0, 1, 0},
               {0.5f, 0.5f});
    }
    for (int i = 0; i < sides; ++i) {
        const auto p = center + 1 + static_cast<std::uint32_t>(i);
        // The remainder joins the last rim vertex back to the first.
        const auto q = center + 1 + static_cast<std::uint32_t>((i + 1) % sides);
        g.indices.insert(g.indices.end(), {center, p, q});
    }
    paint(g, from, tint);
}

void place(MeshData& g, const MeshData& part, glm::vec3 at, float yawDegrees) {
    const float yaw = glm::radians(yawDegrees);
    const float c = std::cos(yaw), s = std::sin(yaw);
    // A positive yaw turns +z towards +x: at 90 degrees (0, 0, 1) becomes (1, 0, 0). It is a pure
    // rotation, so unit normals stay unit length.
    auto turn = [&](glm::vec3 p) { return glm::vec3(c * p.x + s * p.z, p.y, -s * p.x + c * p.z); };
    const auto base = static_cast<std::uint32_t>(g.positions.size());
    // Vertices added earlier without a color get white first; otherwise the part's tints would
    // land on them.
    g.tints.resize(g.positions.size(), glm::vec3(1.0f));
    // `part` must not be `g` itself, since its size is read again on every pass while `g` grows.
    // It needs a normal and a uv for each position; missing tints become white.
    for (std::size_t v = 0; v < part.positions.size(); ++v) {
        g.positions.push_back(at + turn(part.positions[v]));
        g.normals.push_back(turn(part.normals[v]));
        g.uvs.push_back(part.uvs[v]);
        g.tints.push_back(v < part.tints.size() ? part.tints[v] : glm::vec3(1.0f));
    }
    for (std::uint32_t i : part.indices)
        g.indices.push_back(base + i);
}

} // namespace hr::kit
