// The level's guidance for the driver: the route to the finish and the arrow along it, kept up
// to date on every physics step from the driven truck. One beside every level's rig; the
// desktop's map and arrow and the headless player-like driver read the active level's.
#pragma once

#include "content/RouteGuide.h"
#include "platform/core/Component.h"

#include <optional>

namespace hr {

class Scene;

class RouteGuidance final : public Component {
  public:
    // Every physics step, for the drivers that steer by it; every frame as well, so that the
    // route and arrow show while the game stands still (the briefing, the pause).
    void onFixedUpdate() override { follow(); }
    void onUpdate() override { follow(); }

    // Nothing until the level's first step with a truck.
    const std::optional<RouteGuide>& guide() const { return guide_; }

    // The guidance of the level being played in `scene`, or nullptr.
    static RouteGuidance* active(Scene& scene);

  private:
    void follow();

    std::optional<RouteGuide> guide_;
};

} // namespace hr
