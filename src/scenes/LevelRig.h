// Sets a chosen level up beyond what the level flow does: hitches the level's trailer (loaded
// or empty) behind the driven truck, fits the parking bay to that truck, and opens the finish
// zone of a parking level once the truck is parked. One on every level object.
#pragma once

#include "content/Content.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace hr {

class ParkingManager;
class SceneObject;

class LevelRig final : public Component {
  public:
    LevelRig(std::shared_ptr<const Content> content, int mode, int level)
        : content_(std::move(content)), mode_(mode), level_(level) {}

    const LevelPlan& plan() const { return *content_->campaign.level(mode_, level_); }
    const Content& content() const { return *content_; }

    // Parking levels: the bay and the finish zone it opens.
    Ref<ParkingManager> bay;
    Ref<SceneObject> finishZone;
    Ref<SceneObject> frontSensor;
    Ref<SceneObject> backSensor;

    // The level comes into play: its zones are built now.
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    // The rig of the level being played in the active scene, or nullptr.
    static LevelRig* active(Scene& scene);

  private:
    void hitchTrailer(SceneObject& truck);
    void fitBay(SceneObject& truck);
    void radio();
    // The briefing's line of facts: the time budget and the length of the route.
    void briefingFacts();

    std::shared_ptr<const Content> content_;
    int mode_;
    int level_;
};

} // namespace hr
