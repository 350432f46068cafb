// What the game hands the desktop host: the content's own meshes, the roads and water for the
// small map, and the level's route and arrow (scenes/RouteGuidance). Header only, so that code
// built without the desktop host never links it.
#pragma once

#include "content/Content.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/mesh/MeshBuilder.h"
#include "scenes/GameMeshes.h"
#include "scenes/Geometry3d.h"
#include "scenes/RouteGuidance.h"
#include "scenes/Scenes.h"

#include <memory>
#include <optional>
#include <string_view>

namespace hr {

inline DesktopHooks gameDesktopHooks(const std::shared_ptr<const Content>& content) {
    DesktopHooks hooks;
    hooks.mesh = [content](std::string_view name) -> std::optional<MeshData> {
        auto g = contentGeometry(*content, name);
        if (!g) return gameMesh(name);
        MeshData m;
        m.positions = g->positions;
        m.normals = g->normals;
        m.uvs = g->uvs;
        m.tints = g->tints;
        m.indices = g->indices;
        for (const HostShape& shape : g->hostParts) {
            const std::optional<MeshData> part = gameMesh(shape.name);
            if (!part) return std::nullopt; // the parts after it would wear the wrong materials
            meshes::appendPart(m, *part, shape.transform);
        }
        return m;
    };
    hooks.roads = [content](Scene&) { return roadLines(*content); };
    hooks.water = [content](Scene&) {
        std::vector<std::vector<glm::vec3>> areas;
        for (const WaterArea& w : content->world.water) {
            std::vector<glm::vec3> outline;
            for (glm::vec2 c : w.area.corners())
                outline.emplace_back(c.x, 0.0f, c.y);
            areas.push_back(std::move(outline));
        }
        return areas;
    };
    hooks.guidance = [](Scene& scene) {
        DesktopHooks::Guidance g;
        const RouteGuidance* guidance = RouteGuidance::active(scene);
        if (!guidance || !guidance->guide()) return g;
        for (glm::vec2 p : guidance->guide()->ahead())
            g.route.push_back(geo::lift(p, 0.5f));
        g.arrow = guidance->guide()->arrow();
        return g;
    };
    return hooks;
}

} // namespace hr
