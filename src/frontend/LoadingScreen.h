// The loading screen: a bar that fills towards full on the frame clock, a percentage label,
// an advert at 60 %, interstitial requests from 85 % and, above 95 %, the background load of
// the scene named in `loadScene`.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Widgets.h"

#include <string>

namespace hr {

class LoadingScreen final : public Component {
  public:
    static constexpr float kAdvertAt = 0.6f;
    static constexpr float kRequestsAbove = 0.85f;
    static constexpr float kLoadAbove = 0.95f;

    Ref<Image> loading; // the bar; its fill amount is the progress
    Ref<Text> percentLabel;
    float speed = 0.0f; // per second
    std::string loadScene;
    bool advertShown = false;
    bool loadStarted = false;

    void onStart() override;
    void onUpdate() override;

    // The label for a fill: whole percent, halves to the even neighbour, then "%".
    static std::string percentText(float fill);
};

} // namespace hr
