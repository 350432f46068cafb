// The autopilot: drives the truck of the level being played along the roads to the level's
// finish zone and brings it to rest there, by setting the vehicle package's driver input on
// every physics step (so it drives the same whatever the host's frame time).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tools/RouteFollower.h"

#include <functional>
#include <memory>
#include <optional>

namespace hr {

class Scene;
class VehicleController;

class Autopilot final : public Component {
  public:
    // A fresh route from a pose (position, yaw), for when the truck has strayed from the old one.
    using Planner = std::function<std::vector<glm::vec2>(glm::vec2, float)>;

    Autopilot(Ref<VehicleController> truck, std::vector<glm::vec2> route, FollowerTuning tuning,
              Planner replan);

    void onFixedUpdate() override;
    void onRemove() override;

    bool stopped() const { return follower_ && follower_->stopped(); }
    float remaining() const { return follower_ ? follower_->remaining() : 0.0f; }
    int replans() const { return replans_; }

    // Puts an autopilot on the truck of the level being played in `scene`; nullptr (and a
    // reason) when there is no level, no truck or no route.
    static Autopilot* engage(Scene& scene, std::string* why = nullptr);
    // The tuning that suits a truck.
    static FollowerTuning tuningFor(const VehicleController& truck);

  private:
    Ref<VehicleController> truck_;
    FollowerTuning tuning_;
    Planner replan_;
    std::optional<RouteFollower> follower_;
    float stuckSeconds_ = 0.0f;
    float reverseSeconds_ = 0.0f;
    int replans_ = 0;
};

} // namespace hr
