/*
 * Connects the loaded content to the engine, registering its meshes and a builder for each scene,
 * and turns the road pieces into 3D lines.
 */
#include "scenes/Scenes.h"

#include "levels/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineNames.h"
#include "scenes/Geometry3d.h"
#include "scenes/LevelRig.h"

namespace hr {

void registerScenes(Engine& engine, std::shared_ptr<const Content> content) {
    addContentMeshes(MeshCatalog::of(engine), content);
    // The builders can run after this function has returned, so each captures its own copy of the
    // shared pointer.
    engine.scenes().registerScene(std::string(kMenuSceneName),
                                  [content](Scene& scene) { buildMenuScene(scene, *content); });
    engine.scenes().registerScene(std::string(kGameSceneName),
                                  [content](Scene& scene) { buildGameScene(scene, content); });
}

// Gives one line per piece, in the order of `pieces`, yard pieces included.
std::vector<std::vector<glm::vec3>> roadLines(const Content& content) {
    std::vector<std::vector<glm::vec3>> out;
    for (const auto& piece : content.world.pieces) {
        std::vector<glm::vec3> line;
        for (const auto& p : piece.line.points())
            line.push_back(geo::lift(p));
        out.push_back(std::move(line));
    }
    return out;
}

} // namespace hr
