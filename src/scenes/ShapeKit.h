// Low-poly parts for the content's own models (trucks, trailers, props): boxes, cylinders and
// flat panels, each in one color, appended to a MeshData in the model's frame (x right,
// y up, z forward).
#pragma once

#include "scenes/Geometry3d.h"

#include <glm/vec3.hpp>

namespace hr::kit {

enum class Axis { X, Y, Z };

// Colors of the style (see docs/art.md), linear values as the shader takes them.
namespace tint {
inline constexpr glm::vec3 kBlack{0.06f, 0.06f, 0.07f};
inline constexpr glm::vec3 kRubber{0.09f, 0.09f, 0.1f};
inline constexpr glm::vec3 kSteel{0.32f, 0.33f, 0.35f};
inline constexpr glm::vec3 kChrome{0.85f, 0.87f, 0.9f};
inline constexpr glm::vec3 kGlass{0.08f, 0.12f, 0.17f};
inline constexpr glm::vec3 kGlassSky{0.38f, 0.48f, 0.6f};  // the sky seen in the top of a window
inline constexpr glm::vec3 kHeadLight{1.6f, 1.55f, 1.35f}; // above 1: reads as lit
inline constexpr glm::vec3 kTailLight{1.5f, 0.12f, 0.08f};
inline constexpr glm::vec3 kAmber{1.5f, 0.7f, 0.1f};
} // namespace tint

void box(MeshData& g, glm::vec3 center, glm::vec3 size, glm::vec3 tint);
// A box whose top is `lean` metres further back (-z) than its bottom: windscreens, fairings.
void slantedBox(MeshData& g, glm::vec3 center, glm::vec3 size, float lean, glm::vec3 tint);
void cylinder(MeshData& g, glm::vec3 center, Axis axis, float radius, float length, glm::vec3 tint,
              int sides = 12);
// A square-cut beam from `a` to `b` (the middle of its bottom face at each end), `section`
// wide and high: kerbs, arms, rails in any direction.
void beam(MeshData& g, glm::vec3 a, glm::vec3 b, glm::vec2 section, glm::vec3 tint);
// A flat four-cornered panel (a b c d round its edge) in one color, or shaded from `bottom`
// at a b to `top` at c d (glass that mirrors the sky at its top).
void panel(MeshData& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 bottom,
           glm::vec3 top);

// A cylinder along y that narrows from `bottomRadius` at `foot` to `topRadius` at its top:
// towers and masts.
void taperedCylinder(MeshData& g, glm::vec3 foot, float height, float bottomRadius, float topRadius,
                     glm::vec3 tint, int sides = 12);
// Appends `part`, made in its own frame, turned by `yawDegrees` about y and moved to `at`:
// one model placed many times in a merged mesh.
void place(MeshData& g, const MeshData& part, glm::vec3 at, float yawDegrees);

} // namespace hr::kit
