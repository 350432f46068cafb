// Asks the advert service for a fresh interstitial when the scene that carries it starts.
#pragma once

#include "platform/core/Component.h"

namespace hr {

class InterstitialOnStart final : public Component {
  public:
    void onStart() override;
};

} // namespace hr
