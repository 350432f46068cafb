// The garage's 3D stage: while the garage panel is closed the menu's backdrop shows the chosen
// truck (and the garage opens on its card); each browse step swings the camera round to the
// truck now on show.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Media.h"
#include "platform/core/Ref.h"

#include <vector>

namespace hr {

class CameraMove1;

class GarageShowcase final : public Component {
  public:
    Ref<SceneObject> panel;               // the garage panel
    std::vector<Ref<SceneObject>> models; // element k-1: truck k's model
    std::vector<Ref<SceneObject>> cards;  // element k-1: truck k's card
    void onStart() override { follow(); }
    void onUpdate() override { follow(); }

  private:
    void follow();
};

// The browse animation: each time the player plays its clip, the orbit camera swings in from
// one side and eases onto the truck.
class BrowseSwing final : public Component {
  public:
    Ref<AnimationPlayer> anim;
    Ref<CameraMove1> orbit;
    float swingDegrees = 28.0f;
    float seconds = 0.7f;
    void onUpdate() override;

  private:
    int seen_ = 0;
    float elapsed_ = -1.0f; // < 0: no swing running
    float applied_ = 0.0f;  // the part of the swing already added to the camera's yaw
};

} // namespace hr
