// Small pieces of the level scene's panels: the dispatch line that types on while driving and
// holds through a pause, the lost panel's reason, and the won panel's form for parking jobs.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace hr {

// On an always-active holder: shows the dispatch line (first activating it, which starts its
// typewriter) once the in-play panel shows, and hides it without stopping the typing while the
// in-play panel is hidden (pause, won, lost).
class DispatchLink final : public Component {
  public:
    Ref<SceneObject> playPanel;
    Ref<SceneObject> line;
    void onUpdate() override;
};

// On a hazard zone: what the lost panel says when the truck drives into it.
class HazardNote final : public Component {
  public:
    std::string reason;
    void onTriggerEnter(SceneObject& other) override;
};

// On the lost panel's reason label: says the clock ran out, unless a hazard has said why.
class LossReason final : public Component {
  public:
    static constexpr const char* kLabelName = "LossReason";
    void onStart() override;
};

// On the won panel: a parking job shows the parking finish menu in place of the buttons it
// stands for (playing again, the main menu).
class WonPanelForm final : public Component {
  public:
    std::vector<Ref<SceneObject>> usual;
    Ref<SceneObject> parking;
    void onCreate() override;
};

} // namespace hr
