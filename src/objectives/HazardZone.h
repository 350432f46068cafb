// A hazard zone: the truck entering it loses the level.
#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace hr {

class HazardZone final : public Component {
  public:
    static constexpr std::string_view kLogLine = "Game Over, But respawn with ad";

    void onTriggerEnter(SceneObject& other) override;
};

} // namespace hr
