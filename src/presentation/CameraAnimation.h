// Plays the camera animation "cam1" when a button asks for it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Media.h"
#include "platform/core/Ref.h"

namespace hr {

class CameraAnimation final : public Component {
  public:
    // The animation player on this object, found at start.
    Ref<AnimationPlayer> anim;

    CameraAnimation();
    // Bound to a button.
    void playAnimation();

    void onStart() override;
};

} // namespace hr
