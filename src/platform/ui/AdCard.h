// The simulated networks' adverts on screen: a full-screen card for an interstitial or a
// rewarded video (close button; a video counts down before it pays) and the banner strips.
// While a card is up it takes every pointer.
#pragma once

#include "platform/adnet/AdNetworks.h"
#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiLayout.h"

#include <optional>

namespace hr {

class AdCard {
  public:
    void bind(AdNetworks& ads) { ads_ = &ads; }
    bool visible() const { return ads_ && ads_->shown(); }

    void layout(const CanvasTransform& canvas);
    // Pointer handling. `down` is true when the card or a banner took the pointer.
    bool down(glm::vec2 at);
    void up(glm::vec2 at);

    void draw(ImDrawList& list, const UiFonts& fonts) const;

    // The card's parts, in window pixels (after layout).
    ScreenRect closeButton() const { return close_; }
    ScreenRect learnMore() const { return learn_; }
    std::vector<ScreenRect> banners() const;

  private:
    enum class Part { None, Close, LearnMore, Banner };
    Part partAt(glm::vec2 at) const;

    AdNetworks* ads_ = nullptr;
    CanvasTransform canvas_;
    ScreenRect card_, close_, learn_;
    float rows_ = 1.0f; // the card's height against its full 600 reference pixels
    Part pressed_ = Part::None;
};

} // namespace hr
