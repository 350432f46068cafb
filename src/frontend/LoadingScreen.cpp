/*
 * Each frame moves the bar towards full, and the new fill then drives the label, the advert and
 * the scene load. Two flags, cleared on start, hold the advert and the load to one go each.
 */
#include "frontend/LoadingScreen.h"

#include "ads/InterstitialAds.h"
#include "platform/adnet/AdNetworks.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace hr {

void LoadingScreen::onStart() {
    advertShown = false;
    loadStarted = false;
}

std::string LoadingScreen::percentText(float fill) {
    const float percent = fill * 100.0f;
    float whole = std::floor(percent);
    const float rest = percent - whole;
    // Exact halves go to the even number: 12.5 gives 12, 13.5 gives 14.
    if (rest > 0.5f || (rest == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) whole += 1.0f;
    return std::to_string(static_cast<long>(whole)) + "%";
}

void LoadingScreen::onUpdate() {
    Image* bar = loading.get();
    if (!bar) return; // no bar, no progress to follow
    float t = speed * engine().time().deltaTime();
    // The clamp keeps a long frame from overshooting full, and a non-finite step leaves the bar
    // still.
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    // Closes a share of the remaining gap: at t 0.1, a fill of 0.5 becomes 0.55.
    bar->fillAmount = bar->fillAmount + (1.0f - bar->fillAmount) * t;
    const float fill = bar->fillAmount;
    if (Text* label = percentLabel.get()) label->text = percentText(fill);

    if (fill >= kAdvertAt && !advertShown) {
        // Set before either source is tried, so a frame with no advert to show is not retried.
        advertShown = true;
        SecondAdNetwork& second = AdNetworks::of(engine()).second();
        if (second.isReady())
            second.show();
        else if (InterstitialAds* ads = InterstitialAds::current(engine()))
            ads->showInterstitial();
    }
    if (fill > kLoadAbove && !loadStarted) {
        engine().scenes().loadSceneAsync(loadScene);
        loadStarted = true;
    }
    // No once-flag: one request every frame until the next scene replaces this one.
    if (fill > kRequestsAbove)
        if (InterstitialAds* ads = InterstitialAds::current(engine())) ads->requestInterstitial();
}

} // namespace hr
