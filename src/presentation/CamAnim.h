// Plays the camera animation "cam1" when a button asks for it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Media.h"
#include "platform/core/Ref.h"

namespace hr {

class CamAnim final : public Component {
  public:
    // The animation player on this object, found at start.
    Ref<AnimationPlayer> anim;

    CamAnim();
    // Bound to a button.
    void AnimationCam();

    void onStart() override;
};

} // namespace hr
