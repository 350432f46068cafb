/*
 * Ties the loaded content to the engine's scenes and turns road data into point lists.
 * registerScenes hands the engine two builder functions, while roadLines and routeToFinish only
 * read content and raise its flat points into 3D with geo::lift.
 */
#include "scenes/Scenes.h"

#include "levels/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineNames.h"
#include "scenes/LevelRig.h"

namespace hr {

void registerScenes(Engine& engine, std::shared_ptr<const Content> content) {
    // The captured shared pointer keeps the content alive for later builds; the menu builder gets
    // a plain reference, the game builder the pointer itself.
    engine.scenes().registerScene(std::string(kMenuSceneName),
                                  [content](Scene& scene) { buildMenuScene(scene, *content); });
    engine.scenes().registerScene(std::string(kGameSceneName),
                                  [content](Scene& scene) { buildGameScene(scene, content); });
}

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

std::vector<glm::vec3> routeToFinish(Scene& scene, glm::vec3 from) {
    LevelRig* rig = LevelRig::active(scene);
    if (!rig) return {};
    const Content& c = rig->content();
    const LevelPlan& plan = rig->plan();
    const Site* finish = c.world.site(plan.finish);
    if (!finish) return {};
    // Without a player in the scene the route is asked for with yaw 0.
    float yaw = 0.0f;
    if (SceneObject* player = scene.findWithTag(kPlayerTag))
        yaw = geo::yawOf(geo::flat(player->forward()));
    const Route r = c.roads->routeToSite(geo::flat(from), yaw, *finish, plan.closedRoads);
    std::vector<glm::vec3> out;
    for (const auto& p : r.points)
        out.push_back(geo::lift(p, 0.5f));
    return out;
}

} // namespace hr
