#include "scenes/GarageStage.h"

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Widgets.h"
#include "platform/store/SettingsStore.h"
#include "presentation/GarageOrbitCamera.h"
#include "state/Keys.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace hr {

void GarageShowcase::follow() {
    SceneObject* p = panel.get();
    if (!p || p->activeSelf() || models.empty()) return;
    const int count = static_cast<int>(models.size());
    const int chosen = std::clamp(SettingsStore::of(engine()).getInt(keys::kVehicles, 1), 1, count);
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
    GarageOrbitCamera* camera = orbit.get();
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

float GarageFraming::screenShift(float coveredWidth, float screenWidth, float screenHeight,
                                 float uiScale) {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) return 0.0f;
    // The canvas scales its reference size uniformly to fit (as the UI layout does, unless the
    // host says otherwise), so the panel covers coveredWidth * scale pixels; the free part's
    // middle sits that far left of the screen's middle, in half-screen units.
    const float scale = uiScale > 0.0f ? uiScale
                                       : std::min(screenWidth / kReferenceCanvas.x,
                                                  screenHeight / kReferenceCanvas.y);
    return -std::clamp(coveredWidth * scale / screenWidth, 0.0f, 1.0f);
}

void GarageFraming::onStart() {
    if (SceneObject* p = showPoint.get()) home_ = p->localPosition();
}

void GarageFraming::onUpdate() {
    SceneObject* point = showPoint.get();
    GarageOrbitCamera* camera = orbit.get();
    if (!point || !camera) return;
    const glm::vec2 screen = engine().input().screenSize();
    const SceneObject* p = panel.get();
    const float goal = p && p->activeInHierarchy() ? screenShift(coveredWidth, screen.x, screen.y,
                                                                 engine().input().uiScale())
                                                   : 0.0f;
    const float dt = engine().time().unscaledDeltaTime();
    shift_ += (goal - shift_) * (1.0f - std::exp(-8.0f * dt));

    // Moving the look point along the camera's right moves the camera with it, so the truck
    // slides across the screen by the same fraction at any distance.
    const Camera* view = camera->object().getComponent<Camera>();
    const float fov =
        glm::radians(view ? view->lens.fieldOfViewDegrees : Lens{}.fieldOfViewDegrees);
    const float halfWidth =
        camera->distance * std::tan(fov * 0.5f) * screen.x / std::max(screen.y, 1.0f);
    const glm::vec3 right = camera->object().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    point->setLocalPosition(home_);
    point->setPosition(point->position() - right * (shift_ * halfWidth));
}

} // namespace hr
