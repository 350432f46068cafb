// The two scenes of the game, built in code from the loaded content, and their registration
// with the engine under the names the game loads them by ("Menu" and "Game").
#pragma once

#include "content/Content.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace hr {

class Engine;
class Scene;

void buildMenuScene(Scene& scene, const Content& content);
void buildGameScene(Scene& scene, const std::shared_ptr<const Content>& content);

// Registers both scenes, and the content's meshes in the engine's catalog; the content stays
// alive as long as the engine's registrations do.
void registerScenes(Engine& engine, std::shared_ptr<const Content> content);

// For the desktop's small map: every road's center line (the route and the arrow come from
// the level's RouteGuidance).
std::vector<std::vector<glm::vec3>> roadLines(const Content& content);

} // namespace hr
