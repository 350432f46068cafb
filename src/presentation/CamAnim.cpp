#include "presentation/CamAnim.h"

#include "platform/core/SceneObject.h"

namespace hr {

CamAnim::CamAnim() {
    expose("AnimationCam", [this] { AnimationCam(); });
}

void CamAnim::onStart() {
    if (auto* player = object().getComponent<AnimationPlayer>())
        anim = player->ref<AnimationPlayer>();
}

void CamAnim::AnimationCam() {
    // Pressed before start, or on an object without a player: nothing to play.
    if (AnimationPlayer* player = anim.get()) player->play("cam1");
}

} // namespace hr
