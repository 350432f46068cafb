// The game's pictures and simple models, made in code: colors and patterns of the world's
// surfaces and the parts of a truck as the garage shows it.
#pragma once

#include "platform/core/Media.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicle/VehicleData.h"

#include <string>
#include <string_view>
#include <vector>

namespace hr::looks {

// A renderer on `o` of a shape in one color (with an optional picture); a Custom shape draws
// the mesh of that name, by its handle in the engine's catalog.
Renderer& paint(SceneObject& o, MeshShape shape, glm::vec4 color, Texture texture = nullptr,
                std::string_view meshName = {});
// Repeats the renderer's picture every `metres` over a flat shape of `size` (x, z), so that a
// small picture keeps its scale on a large area instead of being stretched over it.
Renderer& tile(Renderer& r, glm::vec2 size, float metres);
// A child object with a renderer: a colored box (or other shape) posed in its parent.
SceneObject& part(SceneObject& parent, std::string name, MeshShape shape, glm::vec3 position,
                  glm::vec3 size, glm::vec4 color, std::string_view meshName = {});

// Makes a part (a box, a cylinder or a sign's board on its post, in the part's own unit size)
// stop a camera's view: a chase camera stays on the near side of it, as of a wall. Trucks
// still pass through it; returns the part.
SceneObject& blocksView(SceneObject& part);

// Wheel objects for each of the truck's axles, left then right, posed where the axles are
// (a driven truck's controller moves, turns and steers them from then on).
std::vector<Ref<SceneObject>> wheels(SceneObject& truck, const TruckData& d);

// A truck's look without physics (the garage's display models): its body and its wheels,
// the origin on the ground under the middle of the truck.
void truckModel(SceneObject& truck, const TruckData& d, int number);

glm::vec4 rgb(glm::vec3 c, float a = 1.0f);

} // namespace hr::looks
