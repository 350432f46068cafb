/*
 * Compares keys to decide whether the last picture can be shown again; a redraw runs prepare,
 * draws into target(), then calls keep, and holds stays false until that last step.
 */
#include "platform/render/StillPicture.h"

namespace hr {

StillPicture::Key StillPicture::keyFor(const CameraPose& camera, glm::ivec2 size, int quality,
                                       std::uint64_t sceneLoads) {
    return {camera.view(), camera.lens, size, quality, sceneLoads};
}

bool StillPicture::holds(const Key& key) const {
    const Key& k = key_;
    return kept_ && k.view == key.view &&
           k.lens.fieldOfViewDegrees == key.lens.fieldOfViewDegrees &&
           k.lens.nearClip == key.lens.nearClip && k.lens.farClip == key.lens.farClip &&
           k.size == key.size && k.quality == key.quality && k.sceneLoads == key.sceneLoads;
}

bool StillPicture::prepare(const Key& key) {
    // Cleared before the target is touched, so a failed ensure or an abandoned draw leaves nothing
    // for holds to accept.
    kept_ = false;
    return target_.ensure(key.size.x, key.size.y, 0);
}

void StillPicture::keep(const Key& key) {
    key_ = key;
    kept_ = true;
}

} // namespace hr
