#include "scenes/GarageStage.h"

#include "platform/core/Engine.h"
#include "presentation/CameraMove1.h"
#include "state/Keys.h"

#include <algorithm>

namespace hr {

void GarageShowcase::follow() {
    SceneObject* p = panel.get();
    if (!p || p->activeSelf() || models.empty()) return;
    const int count = static_cast<int>(models.size());
    const int chosen = std::clamp(engine().store().getInt(keys::kVehicles, 1), 1, count);
    for (int k = 1; k <= count; ++k) {
        const bool show = k == chosen;
        if (SceneObject* m = models[static_cast<std::size_t>(k - 1)].get())
            if (m->activeSelf() != show) m->setActive(show);
        if (static_cast<std::size_t>(k - 1) < cards.size())
            if (SceneObject* c = cards[static_cast<std::size_t>(k - 1)].get())
                if (c->activeSelf() != show) c->setActive(show);
    }
}

void BrowseSwing::onUpdate() {
    AnimationPlayer* player = anim.get();
    CameraMove1* camera = orbit.get();
    if (!player || !camera) return;
    if (player->playCount() != seen_) {
        seen_ = player->playCount();
        elapsed_ = 0.0f;
    }
    if (elapsed_ < 0.0f) return;
    elapsed_ += engine().time().unscaledDeltaTime();
    const float t = std::clamp(elapsed_ / std::max(seconds, 0.01f), 0.0f, 1.0f);
    // from the side onto the truck, slowing down as it arrives
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    const float offset = swingDegrees * (1.0f - eased);
    camera->x += offset - applied_;
    applied_ = offset;
    if (t >= 1.0f) {
        elapsed_ = -1.0f;
        applied_ = 0.0f;
    }
}

} // namespace hr
