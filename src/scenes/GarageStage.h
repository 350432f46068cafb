// The garage's 3D stage: while the garage panel is closed the menu's backdrop shows the chosen
// truck (and the garage opens on its card); each browse step swings the camera round to the
// truck now on show.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Media.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>
#include <vector>

namespace hr {

class GarageOrbitCamera;

class GarageShowcase final : public Component {
  public:
    Ref<SceneObject> panel;               // the garage panel
    std::vector<Ref<SceneObject>> models; // element k-1: truck k's model
    std::vector<Ref<SceneObject>> cards;  // element k-1: truck k's card
    void onStart() override { follow(); }
    void onUpdate() override { follow(); }

  private:
    void follow();
};

// The browse animation: each time the player plays its clip, the orbit camera swings in from
// one side and eases onto the truck.
class BrowseSwing final : public Component {
  public:
    Ref<AnimationPlayer> anim;
    Ref<GarageOrbitCamera> orbit;
    float swingDegrees = 28.0f;
    float seconds = 0.7f;
    void onUpdate() override;

  private:
    int seen_ = 0;
    float elapsed_ = -1.0f; // < 0: no swing running
    float applied_ = 0.0f;  // the part of the swing already added to the camera's yaw
};

// While the garage panel is open its truck cards cover the right of the screen: the orbit
// camera's look point slides sideways so that the truck on show stands in the middle of the
// part left free, and slides back when the panel closes.
class GarageFraming final : public Component {
  public:
    Ref<SceneObject> panel;       // the garage panel
    Ref<GarageOrbitCamera> orbit; // the camera that looks at `showPoint`
    Ref<SceneObject> showPoint;   // the look point, a child of the garage
    // How much of the right edge the open panel covers, in reference units of the canvas.
    float coveredWidth = 0.0f;
    void onStart() override;
    void onUpdate() override;

    // Where the truck should appear, as a fraction of the half screen left of the middle (0 in
    // the middle, -1 at the left edge), for a screen of that size whose widgets are drawn at
    // `uiScale` pixels per reference pixel (0: the reference canvas scaled to fit).
    static float screenShift(float coveredWidth, float screenWidth, float screenHeight,
                             float uiScale = 0.0f);

  private:
    glm::vec3 home_{0.0f};
    float shift_ = 0.0f; // eased towards the goal
};

} // namespace hr
