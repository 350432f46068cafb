// A checkpoint marker: records its own pose whenever anything passes through it, and publishes
// itself as the current checkpoint. Nothing in the game reads the record; it describes a place
// where the truck could be put back.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace hr {

class CheckPoint final : public Component {
  public:
    // This checkpoint's own object, recorded at each contact; empty before the first.
    Ref<SceneObject> recordedObject;
    // Its world position and rotation, recorded at each contact; zeros before the first.
    glm::vec3 recordedPosition{0.0f};
    glm::quat recordedRotation{0.0f, 0.0f, 0.0f, 0.0f};

    // The checkpoint whose start step ran last; nullptr once its scene has ended.
    static CheckPoint* current(Engine& engine);

    void onStart() override;
    void onTriggerEnter(SceneObject& other) override;
};

} // namespace hr
