/*
 * Keeps the texts and buttons of a level's panels in step with the state of play. A hazard and the
 * loss label's own start both write the same text, each only while it is empty, so whichever comes
 * first keeps it.
 */
#include "scenes/PlayPanels.h"

#include "levels/GameManager.h"
#include "objectives/ObjectiveTags.h"
#include "objectives/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Widgets.h"
#include "scenes/LevelRig.h"

namespace hr {

void DispatchLink::onUpdate() {
    SceneObject* panel = playPanel.get();
    SceneObject* label = line.get();
    if (!panel || !label) return;
    const bool playing = panel->activeInHierarchy();
    // Activated once and never deactivated here: a pause only disables the components below.
    if (playing && !label->activeSelf()) label->setActive(true);
    if (auto* text = label->getComponent<Text>()) text->setEnabled(playing);
    if (auto* rect = label->getComponent<UiRect>()) rect->setEnabled(playing);
}

void HazardNote::onTriggerEnter(SceneObject& other) {
    if (!other.compareTag(tags::kPlayer)) return;
    SceneObject* label = engine().scenes().findPath(LossReason::kLabelName);
    Text* text = label ? label->getComponent<Text>() : nullptr;
    // With two hazards entered in turn, the first one's reason stands.
    if (text && text->text.empty()) text->text = reason;
}

void LossReason::onStart() {
    Text* text = object().getComponent<Text>();
    if (!text || !text->text.empty()) return;
    GameManager* gm = GameManager::current(engine());
    // Any link missing from manager to timer leads to the general reason.
    SceneObject* clock = gm ? gm->clockObject.get() : nullptr;
    Timer* timer = clock ? clock->getComponent<Timer>() : nullptr;
    text->text = timer && timer->timeOver ? "Out of time: the clock ran down before the delivery."
                                          : "The job is off.";
}

void WonPanelForm::onCreate() {
    Scene* scene = engine().scenes().active();
    LevelRig* rig = scene ? LevelRig::active(*scene) : nullptr;
    // Without a scene or rig this is false, so the usual buttons show.
    const bool park = rig && rig->plan().park;
    for (const auto& ref : usual)
        if (SceneObject* o = ref.get()) o->setActive(!park);
    if (SceneObject* o = parking.get()) o->setActive(park);
}

} // namespace hr
