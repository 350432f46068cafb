// The player-like driver: drives the truck of the level being played only by what a player
// sees on the screen (the arrow, the speed readout, the distance to the finish and its dot on
// the small map, a parking bay's painted lines) through keys that are on or off, with a player's
// reaction time. It proves the guidance good enough to win by; the autopilot, which knows the
// roads, proves the levels can be won at all.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/PlayerReflexes.h"

#include <string>

namespace hr {

class RouteGuidance;
class Scene;
class SceneObject;
struct Text;
class VehicleController;

class PlayerLikeDriver final : public Component {
  public:
    // `bay`: the parking bay of the level, whose painted lines a player sees; none elsewhere.
    PlayerLikeDriver(Ref<VehicleController> truck, Ref<RouteGuidance> guidance,
                     Ref<Text> speedReadout, Ref<SceneObject> bay, float cruiseKmh);

    void onFixedUpdate() override;
    void onRemove() override;

    // What the screen shows now.
    Screen look() const;
    // Times the truck ran into something since this driver took the wheel.
    int contacts() const;

    // Puts the driver on the truck of the level being played; nullptr (and a reason) when
    // there is no level, no truck, no guidance or no speed readout.
    static PlayerLikeDriver* engage(Scene& scene, std::string* why = nullptr);

  private:
    Ref<VehicleController> truck_;
    Ref<RouteGuidance> guidance_;
    Ref<Text> speedReadout_;
    Ref<SceneObject> bay_;
    PlayerReflexes reflexes_;
    float steer_ = 0.0f;
    int contactsBefore_ = 0;
};

} // namespace hr
