// The game's pictures and simple models, made in code: colours and patterns of the world's
// surfaces and the parts of a truck as the garage shows it.
#pragma once

#include "platform/core/Media.h"
#include "platform/core/SceneObject.h"

#include <string>

namespace hr::looks {

// A renderer on `o` of a shape in one colour (with an optional picture).
Renderer& paint(SceneObject& o, MeshShape shape, glm::vec4 color, Texture texture = nullptr,
                std::string meshName = "");
// A child object with a renderer: a coloured box (or other shape) posed in its parent.
SceneObject& part(SceneObject& parent, std::string name, MeshShape shape, glm::vec3 position,
                  glm::vec3 size, glm::vec4 color, std::string meshName = "");

// A truck's look without physics (the garage's display models): cab, chassis and six wheels,
// about 8 m long, its origin on the ground under the middle of the chassis.
void truckModel(SceneObject& truck, glm::vec3 cabColor);

glm::vec4 rgb(glm::vec3 c, float a = 1.0f);

} // namespace hr::looks
