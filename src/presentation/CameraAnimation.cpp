#include "presentation/CameraAnimation.h"

#include "platform/core/SceneObject.h"

namespace hr {

CameraAnimation::CameraAnimation() {
    expose("AnimationCam", [this] { playAnimation(); });
}

void CameraAnimation::onStart() {
    if (auto* player = object().getComponent<AnimationPlayer>())
        anim = player->ref<AnimationPlayer>();
}

void CameraAnimation::playAnimation() {
    // Pressed before start, or on an object without a player: nothing to play.
    if (AnimationPlayer* player = anim.get()) player->play("cam1");
}

} // namespace hr
