// Swaps the main texture of the renderer on its object according to the chosen game mode:
// the mode-1 look once, the mode-2 look on every frame while mode 2 is chosen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Media.h"
#include "platform/core/Ref.h"

namespace hr {

class ModeTexture final : public Component {
  public:
    // The look while mode 2 is chosen.
    Texture modeTwoLook;
    // The look applied once when mode 1 is chosen.
    Texture modeOneLook;
    // The renderer on this object, found at start.
    Ref<Renderer> renderer;
    // Cleared once the mode-1 look has been applied.
    bool modeOneLookPending = true;

    void onStart() override;
    void onUpdate() override;
};

} // namespace hr
