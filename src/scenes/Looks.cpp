#include "scenes/Looks.h"
#include "platform/core/EngineNames.h"

namespace hr::looks {

glm::vec4 rgb(glm::vec3 c, float a) {
    return {c.r, c.g, c.b, a};
}

Renderer& paint(SceneObject& o, MeshShape shape, glm::vec4 color, Texture texture,
                std::string meshName) {
    auto& r = o.addComponent<Renderer>();
    r.shape = shape;
    r.meshName = std::move(meshName);
    r.materials[0].color = color;
    if (texture) r.materials[0].setTexture(kMainTexture, std::move(texture));
    return r;
}

SceneObject& part(SceneObject& parent, std::string name, MeshShape shape, glm::vec3 position,
                  glm::vec3 size, glm::vec4 color, std::string meshName) {
    SceneObject& o = parent.createChild(std::move(name));
    o.setLocalPosition(position);
    o.setLocalScale(size);
    paint(o, shape, color, nullptr, std::move(meshName));
    return o;
}

void truckModel(SceneObject& truck, glm::vec3 cabColor) {
    const glm::vec4 cab = rgb(cabColor);
    const glm::vec4 steel{0.25f, 0.25f, 0.27f, 1.0f};
    part(truck, "Cab", MeshShape::Custom, {0.0f, 2.1f, 2.6f}, {2.5f, 2.8f, 2.6f}, cab, "Cab");
    part(truck, "Chassis", MeshShape::Box, {0.0f, 0.95f, 0.0f}, {2.3f, 0.5f, 8.0f}, steel);
    part(truck, "FifthWheel", MeshShape::Cylinder, {0.0f, 1.3f, -2.2f}, {1.2f, 0.15f, 1.2f},
         {0.1f, 0.1f, 0.1f, 1.0f});
    const float axles[] = {2.8f, -1.6f, -3.0f};
    for (int a = 0; a < 3; ++a)
        for (int side = -1; side <= 1; side += 2) {
            const std::string name = "Wheel" + std::to_string(a * 2 + (side > 0 ? 1 : 0));
            part(truck, name, MeshShape::Wheel, {1.1f * static_cast<float>(side), 0.55f, axles[a]},
                 {0.45f, 1.1f, 1.1f}, {0.08f, 0.08f, 0.08f, 1.0f});
        }
}

} // namespace hr::looks
