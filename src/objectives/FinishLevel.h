// The finish zone of a delivery: the marker turns red while the truck is inside, and when the
// truck stands still in it (below 2 km/h) it is frozen and, 2 s of play later, the delivery is
// paid and the level is won. It is the only caller of GameManager::levelComplete.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Media.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace hr {

class FinishLevel final : public Component {
  public:
    // Strictly below this counts as standing still.
    static constexpr float kStopKmh = 2.0f;
    static constexpr float kDropDelaySeconds = 2.0f;
    static constexpr std::string_view kDropOperation = "DropFunc";

    // True while the zone can still accept a delivery; set on start, cleared by the delivery.
    bool check = false;
    // The marker's normal look, and its look while the truck is inside and not yet delivered.
    Texture normalLook;
    Texture insideLook;
    // The renderer on this object, found on start.
    Ref<Renderer> renderer;

    FinishLevel();

    void onStart() override;
    void onTriggerEnter(SceneObject& other) override;
    void onTriggerStay(SceneObject& other) override;

    // Run by the delayed call the delivery schedules: pays the delivery and wins the level.
    void deliver();

  private:
    void showLook(const Texture& look);
};

} // namespace hr
