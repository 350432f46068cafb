/*
 * Builds the callbacks a host's small map calls for roads, water outlines and route guidance, each
 * worked out anew on every call. The road and water callbacks hold the shared content, so it lives
 * as long as they do.
 */
#include "scenes/GameMapFeed.h"

#include "scenes/RouteGuidance.h"
#include "scenes/Scenes.h"

namespace hr {

MapFeed gameMapFeed(std::shared_ptr<const Content> content) {
    MapFeed feed;
    feed.roads = [content](Scene&) { return roadLines(*content); };
    feed.water = [content](Scene&) {
        std::vector<std::vector<glm::vec3>> areas;
        for (const WaterArea& w : content->world.water) {
            std::vector<glm::vec3> outline;
            for (glm::vec2 c : w.area.corners())
                outline.emplace_back(c.x, 0.0f, c.y);
            areas.push_back(std::move(outline));
        }
        return areas;
    };
    feed.guidance = [](Scene& scene) {
        MapFeed::Guidance g;
        const RouteGuidance* guidance = RouteGuidance::active(scene);
        // Without an active guidance that has a guide, the result keeps an empty route.
        if (!guidance || !guidance->guide()) return g;
        for (glm::vec2 p : guidance->guide()->ahead())
            g.route.push_back(geo::lift(p, 0.5f));
        g.arrow = guidance->guide()->arrow();
        return g;
    };
    return feed;
}

} // namespace hr
