// The navigation aids over the 3D picture: an arrow that points along the road route to where
// the truck must go, and a small map (truck's heading up) with the roads, the route and the goal.
#pragma once

#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiLayout.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace hr {

// Where a world point lies for a driver at `truck` heading `heading` (radians, 0 along +z, north,
// positive turning right): metres to the right (x) and ahead (y). The small map draws it so.
glm::vec2 driverView(glm::vec3 world, glm::vec3 truck, float heading);
// How far the arrow turns from straight up, radians, clockwise on screen (so positive points
// right), to show world direction `dir` (x, z) to a driver heading `heading`.
float arrowTurn(glm::vec2 dir, float heading);

class NavOverlay {
  public:
    void setRoads(std::vector<std::vector<glm::vec3>> roads) { roads_ = std::move(roads); }
    // The route still to drive and the way the arrow points (world x/z), as the game's guide
    // has them: the overlay only draws them.
    void setRoute(std::vector<glm::vec3> route, std::optional<glm::vec2> arrow) {
        route_ = std::move(route);
        arrow_ = arrow;
    }
    // Convex outlines of water, drawn under the roads.
    void setWater(std::vector<std::vector<glm::vec3>> water) { water_ = std::move(water); }
    const std::vector<glm::vec3>& route() const { return route_; }
    void clear() {
        roads_.clear();
        water_.clear();
        route_.clear();
        arrow_.reset();
    }
    // `heading`: the truck's yaw in radians (0 along +z, positive turning right).
    void draw(ImDrawList& list, const UiFonts& fonts, const CanvasTransform& canvas,
              glm::vec3 truck, float heading) const;

  private:
    std::vector<std::vector<glm::vec3>> roads_;
    std::vector<std::vector<glm::vec3>> water_;
    std::vector<glm::vec3> route_;
    std::optional<glm::vec2> arrow_;
};

} // namespace hr
