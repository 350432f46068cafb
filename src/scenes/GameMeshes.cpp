#include "scenes/GameMeshes.h"

#include "platform/mesh/MeshCatalog.h"

#include "platform/core/Angles.h"
#include "platform/mesh/MeshBuilder.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace hr {

namespace {

using namespace meshes;

MeshData cab() {
    MeshData m;
    // the bonnet and body, painted in the material's color
    append(m, box({1.0f, 0.55f, 0.94f}, {0, -0.225f, -0.03f}));
    // the cabin, set back from the bonnet, with a dark window band
    append(m, box({0.96f, 0.3f, 0.62f}, {0, 0.2f, -0.17f}), glm::mat4(1.0f),
           glm::vec3(0.2f, 0.25f, 0.3f));
    append(m, box({1.0f, 0.12f, 0.68f}, {0, 0.44f, -0.16f}));
    // windscreen: a sloped glass quad in front of the cabin
    MeshData glass;
    addQuad(glass, {-0.47f, 0.05f, 0.2f}, {0.47f, 0.05f, 0.2f}, {0.47f, 0.38f, 0.12f},
            {-0.47f, 0.38f, 0.12f}, glm::normalize(glm::vec3(0, 0.25f, 1)));
    append(m, glass, glm::mat4(1.0f), glm::vec3(0.15f, 0.2f, 0.28f));
    // bumper, grille and head lights on the front face (z = 0.44)
    append(m, box({1.0f, 0.12f, 0.06f}, {0, -0.44f, 0.47f}), glm::mat4(1.0f), glm::vec3(0.25f));
    append(m, box({0.5f, 0.2f, 0.02f}, {0, -0.22f, 0.45f}), glm::mat4(1.0f), glm::vec3(0.3f));
    for (float x : {-0.38f, 0.38f})
        append(m, box({0.14f, 0.08f, 0.02f}, {x, -0.3f, 0.45f}), glm::mat4(1.0f),
               glm::vec3(2.0f, 2.0f, 1.6f));
    return m;
}

MeshData tank(bool capsule) {
    MeshData m;
    // the tank lies along z on a low chassis rail
    const glm::mat4 lay = glm::rotate(glm::mat4(1.0f), kPi / 2, glm::vec3(1, 0, 0));
    const float length = capsule ? 0.64f : 0.9f;
    append(m, cylinder(28),
           glm::translate(glm::mat4(1.0f), {0, 0.02f, 0}) * lay *
               at({0, 0, 0}, {0.9f, length, 0.9f}));
    const float capDepth = capsule ? 0.18f : 0.05f;
    for (float side : {-1.0f, 1.0f}) {
        glm::mat4 t = glm::translate(glm::mat4(1.0f), {0, 0.02f, side * length * 0.5f});
        append(m, sphere(8, 28), glm::scale(t, {0.9f, 0.9f, capDepth * 2}));
    }
    append(m, box({0.5f, 0.1f, 0.98f}, {0, -0.45f, 0}), glm::mat4(1.0f), glm::vec3(0.25f));
    // walkway on top and a hatch
    append(m, box({0.16f, 0.03f, 0.7f}, {0, 0.48f, 0}), glm::mat4(1.0f), glm::vec3(0.5f));
    append(m, cylinder(12), at({0, 0.47f, 0.1f}, {0.14f, 0.06f, 0.14f}), glm::vec3(0.6f));
    // What faces along the tank (its ends) takes a flat mapping of its own, from the strip of
    // the texture between the barrel's side bands: the barrel's wrap would draw rings on it.
    for (std::size_t i = 0; i < m.positions.size(); ++i)
        if (std::abs(m.normals[i].z) > 0.9f)
            m.uvs[i] = {0.22f + 0.2f * m.positions[i].x, 0.5f - m.positions[i].y};
    return m;
}

MeshData flatbed() {
    MeshData m;
    append(m, box({1.0f, 0.2f, 1.0f}, {0, -0.3f, 0}));
    append(m, box({0.5f, 0.1f, 0.98f}, {0, -0.45f, 0}), glm::mat4(1.0f), glm::vec3(0.25f));
    for (float x : {-0.47f, 0.47f})
        for (float z : {-0.4f, -0.13f, 0.13f, 0.4f})
            append(m, box({0.05f, 0.35f, 0.05f}, {x, -0.02f, z}), glm::mat4(1.0f),
                   glm::vec3(0.35f));
    append(m, box({1.0f, 0.6f, 0.04f}, {0, 0.1f, 0.48f}), glm::mat4(1.0f), glm::vec3(0.6f));
    return m;
}

MeshData ship() {
    MeshData m;
    // hull tapering to a bow at +z
    const float h0 = -0.5f, h1 = 0.0f;
    const glm::vec3 red(0.7f, 0.15f, 0.12f), white(1.0f);
    addQuad(m, {-0.5f, h0, -0.5f}, {-0.5f, h0, 0.25f}, {-0.5f, h1, 0.25f}, {-0.5f, h1, -0.5f},
            {-1, 0, 0});
    addQuad(m, {0.5f, h0, 0.25f}, {0.5f, h0, -0.5f}, {0.5f, h1, -0.5f}, {0.5f, h1, 0.25f},
            {1, 0, 0});
    addQuad(m, {0.5f, h0, -0.5f}, {-0.5f, h0, -0.5f}, {-0.5f, h1, -0.5f}, {0.5f, h1, -0.5f},
            {0, 0, -1});
    addTriangle(m, {-0.5f, h0, 0.25f}, {0, h0, 0.5f}, {-0.5f, h1, 0.25f});
    addTriangle(m, {0, h0, 0.5f}, {0, h1, 0.5f}, {-0.5f, h1, 0.25f});
    addTriangle(m, {0, h0, 0.5f}, {0.5f, h0, 0.25f}, {0.5f, h1, 0.25f});
    addTriangle(m, {0, h0, 0.5f}, {0.5f, h1, 0.25f}, {0, h1, 0.5f});
    m.tints.assign(m.positions.size(), red);
    MeshData deck;
    addQuad(deck, {-0.5f, h1, -0.5f}, {-0.5f, h1, 0.25f}, {0.5f, h1, 0.25f}, {0.5f, h1, -0.5f},
            {0, 1, 0});
    addTriangle(deck, {-0.5f, h1, 0.25f}, {0, h1, 0.5f}, {0.5f, h1, 0.25f});
    append(m, deck, glm::mat4(1.0f), glm::vec3(0.55f, 0.5f, 0.45f));
    append(m, box({0.7f, 0.3f, 0.22f}, {0, 0.15f, -0.35f}), glm::mat4(1.0f), white);
    append(m, box({0.5f, 0.12f, 0.16f}, {0, 0.36f, -0.35f}), glm::mat4(1.0f), white);
    append(m, cylinder(12), at({0, 0.4f, -0.44f}, {0.1f, 0.2f, 0.1f}), glm::vec3(0.2f));
    // containers on deck
    const glm::vec3 colors[] = {{0.2f, 0.4f, 0.8f}, {0.85f, 0.6f, 0.15f}, {0.25f, 0.6f, 0.3f}};
    for (int i = 0; i < 3; ++i)
        append(m, box({0.6f, 0.14f, 0.14f}, {0, 0.07f, -0.1f + 0.16f * static_cast<float>(i)}),
               glm::mat4(1.0f), colors[i]);
    return m;
}

MeshData finishMarker() {
    // a low tube ring: outside and inside walls and a top rim
    MeshData m = lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, 40);
    MeshData inner = lathe({{0.46f, 0.5f}, {0.46f, -0.5f}}, 40);
    append(m, inner);
    append(m, lathe({{0.5f, 0.5f}, {0.46f, 0.5f}}, 40));
    // a translucent-looking floor disc just above ground, lighter than the ring
    append(m, disc(0.46f, -0.49f, true, 40), glm::mat4(1.0f), glm::vec3(0.8f));
    return m;
}

} // namespace

const std::vector<std::string>& gameMeshNames() {
    static const std::vector<std::string> names{"Cab",     "Tank", "GasTank",
                                                "Flatbed", "Ship", "FinishMarker"};
    return names;
}

std::optional<MeshData> gameMesh(std::string_view name) {
    if (name == "Cab") return cab();
    if (name == "Tank") return tank(false);
    if (name == "GasTank") return tank(true);
    if (name == "Flatbed") return flatbed();
    if (name == "Ship") return ship();
    if (name == "FinishMarker") return finishMarker();
    return std::nullopt;
}

void addGameMeshes(MeshCatalog& catalog) {
    for (const std::string& name : gameMeshNames())
        catalog.add(name, [name] { return gameMesh(name); });
}

} // namespace hr
