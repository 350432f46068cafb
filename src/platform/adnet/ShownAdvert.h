// The advert on screen, as the desktop host draws it: a full-screen card with a close button;
// a rewarded video counts down before it pays. Headless, the card closes by itself.
#pragma once

#include "platform/adnet/AdTypes.h"

#include <algorithm>
#include <string>

namespace hr {

struct ShownAdvert {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;   // "default" for the second network's placement
    double shownAt = 0.0; // on the networks' clock (real seconds of update calls)
    double elapsed = 0.0;
    bool rewarded = false;      // a rewarded video
    float rewardSeconds = 0.0f; // its countdown
    bool rewardEarned = false;

    float rewardRemaining() const {
        return rewarded ? std::max(0.0f, rewardSeconds - static_cast<float>(elapsed)) : 0.0f;
    }
};

// A banner or native view on its strip of the screen.
struct PlacedAdView {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
};

// One call the game made into the networks, for tests that check placements and their order.
struct AdCall {
    AdFormat format;
    std::string op; // "create", "load", "isLoaded", "show", "isReady"
    std::string unitId;
    std::string text() const; // "interstitial.load"
};

} // namespace hr
