// What the game tells a host that shows a map of the world besides the objects of its scenes:
// the roads and water drawn on the small map, and the route still to drive with the way the
// arrow points. Asked by the host; any part left empty shows nothing.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace hr {

class Scene;

struct MapFeed {
    // Road center lines (world points; x and z used); asked after each load.
    std::function<std::vector<std::vector<glm::vec3>>(Scene&)> roads;
    // Water: convex outlines (world points; x and z used); asked after each load.
    std::function<std::vector<std::vector<glm::vec3>>(Scene&)> water;
    // The road route still to drive to where the truck must go (empty shows none) and the way
    // the arrow points (world x/z; none shows no arrow). Asked every frame while an object
    // tagged "Player" is active.
    struct Guidance {
        std::vector<glm::vec3> route;
        std::optional<glm::vec2> arrow;
    };
    std::function<Guidance(Scene&)> guidance;
};

} // namespace hr
