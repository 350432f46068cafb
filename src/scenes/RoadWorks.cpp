#include "scenes/RoadWorks.h"

#include "platform/mesh/MeshCatalog.h"

#include "scenes/ShapeKit.h"

#include <cmath>

namespace hr {

namespace {

namespace tint = kit::tint;

const glm::vec3 kRed{0.85f, 0.1f, 0.08f};
const glm::vec3 kBarrierWhite{0.93f, 0.93f, 0.9f};
const glm::vec3 kOrange{1.0f, 0.42f, 0.05f};
const glm::vec3 kFoot{0.25f, 0.25f, 0.27f};

constexpr float kOnTheRoad = 0.1f;

// A board of red and white stripes from x0 to x1 at height y, on two feet, a lamp on top.
void board(MeshData& g, float x0, float x1, float z) {
    constexpr float kStripe = 0.5f;
    const int stripes = std::max(2, static_cast<int>(std::round((x1 - x0) / kStripe)));
    const float w = (x1 - x0) / static_cast<float>(stripes);
    for (float y : {0.55f, 1.05f})
        for (int k = 0; k < stripes; ++k)
            kit::box(g, {x0 + w * (static_cast<float>(k) + 0.5f), y, z}, {w, 0.3f, 0.05f},
                     k % 2 == 0 ? kRed : kBarrierWhite);
    for (float x : {x0 + 0.2f, x1 - 0.2f}) {
        // an A-shaped foot under each end
        kit::beam(g, {x, 0.0f, z - 0.45f}, {x, 1.2f, z}, {0.06f, 0.06f}, kFoot);
        kit::beam(g, {x, 0.0f, z + 0.45f}, {x, 1.2f, z}, {0.06f, 0.06f}, kFoot);
        kit::box(g, {x, 0.02f, z}, {0.12f, 0.04f, 1.0f}, kFoot);
    }
    kit::box(g, {x0 + 0.2f, 1.32f, z}, {0.16f, 0.16f, 0.12f}, tint::kAmber); // lit: above 1
    kit::box(g, {x1 - 0.2f, 1.32f, z}, {0.16f, 0.16f, 0.12f}, tint::kAmber);
}

void cone(MeshData& g, glm::vec3 at) {
    kit::box(g, at + glm::vec3(0.0f, 0.02f, 0.0f), {0.46f, 0.04f, 0.46f}, tint::kBlack);
    kit::taperedCylinder(g, at, 0.75f, 0.2f, 0.03f, kOrange, 8);
    kit::taperedCylinder(g, at + glm::vec3(0.0f, 0.32f, 0.0f), 0.16f, 0.125f, 0.095f, kBarrierWhite,
                         8);
}

// A triangle pointing up, facing -z, from corners a (left), b (right) and its top.
void triangle(MeshData& g, glm::vec3 a, glm::vec3 b, glm::vec3 top, glm::vec3 tint) {
    kit::panel(g, b, a, top, top, tint, tint);
}

// The "men at work" sign: a red triangle with a white face and a black figure, on a post.
void workSign(MeshData& g, glm::vec3 foot) {
    kit::cylinder(g, foot + glm::vec3(0.0f, 1.0f, 0.0f), kit::Axis::Y, 0.04f, 2.0f, glm::vec3(0.5f),
                  6);
    const glm::vec3 c = foot + glm::vec3(0.0f, 2.1f, -0.06f);
    const float s = 0.55f;
    triangle(g, c + glm::vec3(-s, -s * 0.6f, 0), c + glm::vec3(s, -s * 0.6f, 0),
             c + glm::vec3(0, s * 1.1f, 0), kRed);
    const float i = s * 0.7f;
    const glm::vec3 f = c + glm::vec3(0.0f, 0.0f, -0.01f);
    triangle(g, f + glm::vec3(-i, -i * 0.55f, 0), f + glm::vec3(i, -i * 0.55f, 0),
             f + glm::vec3(0, i * 1.05f, 0), kBarrierWhite);
    const glm::vec3 m = c + glm::vec3(0.0f, 0.0f, -0.02f);
    kit::beam(g, m + glm::vec3(-0.08f, -0.28f, 0), m + glm::vec3(0.02f, 0.05f, 0), {0.01f, 0.07f},
              tint::kBlack); // the worker's body
    kit::box(g, m + glm::vec3(0.05f, 0.12f, 0.0f), {0.09f, 0.09f, 0.01f}, tint::kBlack);
    kit::beam(g, m + glm::vec3(-0.02f, -0.05f, 0), m + glm::vec3(0.22f, -0.28f, 0), {0.01f, 0.04f},
              tint::kBlack); // the shovel
    kit::box(g, m + glm::vec3(-0.2f, -0.27f, 0.0f), {0.16f, 0.05f, 0.01f}, tint::kBlack);
    // its back, grey, for whoever comes the other way
    triangle(g, c + glm::vec3(s, -s * 0.6f, 0.02f), c + glm::vec3(-s, -s * 0.6f, 0.02f),
             c + glm::vec3(0, s * 1.1f, 0.02f), glm::vec3(0.55f));
}

} // namespace

MeshData roadWorksGeometry(float roadWidth) {
    MeshData g;
    const float half = roadWidth * 0.5f;
    // boards across the whole road, three to a lane's width
    const int boards = std::max(2, static_cast<int>(std::round(roadWidth / 2.2f)));
    const float w = roadWidth / static_cast<float>(boards);
    for (int k = 0; k < boards; ++k)
        board(g, -half + w * static_cast<float>(k) + 0.05f,
              -half + w * static_cast<float>(k + 1) - 0.05f, 0.0f);
    for (int k = 0; k <= 6; ++k)
        cone(g, {-half + 0.6f + (roadWidth - 1.2f) * static_cast<float>(k) / 6.0f, 0.0f, -3.0f});
    workSign(g, {half - 0.4f, 0.0f, -6.0f});
    // the posts of the "ROAD CLOSED" board that stands over the middle
    for (float x : {-1.7f, 1.7f})
        kit::cylinder(g, {x, 0.97f, -0.45f}, kit::Axis::Y, 0.05f, 1.94f, glm::vec3(0.5f), 6);
    // the works behind: a dug trench and a heap of gravel beside it
    kit::box(g, {-half * 0.35f, 0.03f, 4.5f}, {roadWidth * 0.4f, 0.06f, 3.0f},
             glm::vec3(0.32f, 0.24f, 0.16f));
    kit::taperedCylinder(g, {half * 0.4f, 0.0f, 5.0f}, 1.1f, 1.8f, 0.3f,
                         glm::vec3(0.55f, 0.52f, 0.47f), 7);
    // all of it stands on the asphalt, which lies 6 cm above the ground (8 at junctions), and
    // the legs' slant reaches a centimetre below their feet
    for (glm::vec3& p : g.positions)
        p.y += kOnTheRoad;
    return g;
}

void addRoadWorksMeshes(MeshCatalog& catalog, const std::shared_ptr<const Content>& content) {
    catalog.add(std::string(kRoadWorksMesh),
                [content] { return roadWorksGeometry(content->world.roadWidth); });
}

} // namespace hr
