// The settings panel's graphics quality choice.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace hr {

class Settings final : public Component {
  public:
    // The quality buttons; kept for the scene, the choice itself lives in the store.
    Ref<SceneObject> lowButton;
    Ref<SceneObject> goodButton;
    Ref<SceneObject> highButton;

    // Puts a stored choice back into effect, so it holds across runs.
    void onStart() override;
    // Stores "Quality" = id, then sets the platform's level without the expensive changes.
    void setQualityLevel(int id);
};

} // namespace hr
