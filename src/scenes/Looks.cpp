/*
 * Gives scene objects their look: paint puts a renderer on an object, and part does the same for a
 * new child that it poses and scales in its parent. wheels and truckModel build a truck out of
 * such parts from the truck's data. blocksView comes after painting, because it reads the part's
 * renderer to choose the boxes of its collider.
 */
#include "scenes/Looks.h"
#include "platform/core/EngineNames.h"

#include "platform/mesh/MeshCatalog.h"
#include "platform/physics/Collider.h"
#include "scenes/Geometry3d.h"

namespace hr::looks {

glm::vec4 rgb(glm::vec3 c, float a) {
    return {c.r, c.g, c.b, a};
}

Renderer& paint(SceneObject& o, MeshShape shape, glm::vec4 color, Texture texture,
                std::string_view meshName) {
    auto& r = o.addComponent<Renderer>();
    r.shape = shape;
    // The handle comes from the catalog of the object's own engine; without a name the renderer
    // keeps the mesh it was created with.
    if (!meshName.empty()) r.mesh = MeshCatalog::of(o.engine()).handle(meshName);
    r.materials[0].color = color;
    if (texture) r.materials[0].setTexture(kMainTexture, std::move(texture));
    return r;
}

Renderer& tile(Renderer& r, glm::vec2 size, float metres) {
    // The scale is the number of repeats: a 40 by 10 surface at 4 metres gives 10 by 2.5. `metres`
    // must not be zero.
    for (Material& m : r.materials)
        m.textureScale = size / metres;
    return r;
}

SceneObject& part(SceneObject& parent, std::string name, MeshShape shape, glm::vec3 position,
                  glm::vec3 size, glm::vec4 color, std::string_view meshName) {
    SceneObject& o = parent.createChild(std::move(name));
    o.setLocalPosition(position);
    o.setLocalScale(size);
    paint(o, shape, color, nullptr, meshName);
    return o;
}

SceneObject& blocksView(SceneObject& part) {
    std::vector<Shape> shapes;
    const Renderer* look = part.getComponent<Renderer>();
    if (look && look->shape == MeshShape::Custom &&
        MeshCatalog::of(part.engine()).name(look->mesh) == "Sign")
        // the sign's mesh: a board over the upper part of its box, on a thin post
        shapes = {Shape::box({0.5f, 0.2f, 0.1f}, {0.0f, 0.3f, 0.04f}),
                  Shape::box({0.04f, 0.3f, 0.04f}, {0.0f, -0.2f, 0.0f})};
    else
        shapes = {Shape::box(glm::vec3(0.5f))};
    part.addComponent<Collider>(std::move(shapes)).setViewOnly(true);
    return part;
}

std::vector<Ref<SceneObject>> wheels(SceneObject& truck, const TruckData& d) {
    std::vector<Ref<SceneObject>> out;
    for (std::size_t a = 0; a < d.axles.size(); ++a)
        for (int side = -1; side <= 1; side += 2) {
            // driven axles wear twin tyres: a wider wheel
            const float width = d.axles[a].driven ? 0.62f : 0.45f;
            // Numbering runs on across the axles: the second one gets Wheel3 and Wheel4. With a
            // track of 2 the sides stand at x -1 and +1.
            SceneObject& w =
                part(truck, "Wheel" + std::to_string(out.size() + 1), MeshShape::Wheel,
                     {static_cast<float>(side) * d.track * 0.5f, d.wheelRadius, d.axles[a].z},
                     {width, 2.0f * d.wheelRadius, 2.0f * d.wheelRadius}, {1.0f, 1.0f, 1.0f, 1.0f});
            out.push_back(w.ref());
        }
    return out;
}

void truckModel(SceneObject& truck, const TruckData& d, int number) {
    part(truck, "Body", MeshShape::Custom, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f},
         {1.0f, 1.0f, 1.0f, 1.0f}, truckMeshName(number));
    wheels(truck, d);
}

} // namespace hr::looks
