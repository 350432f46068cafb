// Shows a close button 3 seconds of play after start.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hr {

class SceneObject;

class DelayedCloseButton final : public Component {
  public:
    // The object to show.
    Ref<SceneObject> closeButton;

    void onStart() override;

  private:
    Sequence showLater();
};

} // namespace hr
