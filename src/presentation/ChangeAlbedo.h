// Swaps the main texture of the renderer on its object according to the chosen game mode:
// the mode-1 look once, the mode-2 look on every frame while mode 2 is chosen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Media.h"
#include "platform/core/Ref.h"

namespace hr {

class ChangeAlbedo final : public Component {
  public:
    // The look while mode 2 is chosen.
    Texture m_MainTexture;
    // The look applied once when mode 1 is chosen.
    Texture m_MainTexture2;
    // The renderer on this object, found at start.
    Ref<Renderer> m_Renderer;
    // Cleared once the mode-1 look has been applied.
    bool chk = true;

    void onStart() override;
    void onUpdate() override;
};

} // namespace hr
