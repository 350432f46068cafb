/*
 * Eases the bar towards full, then lets the resulting fill decide the label, advert, scene load
 * and advert requests. Flags cleared at start keep the advert and the load to one each.
 */
#include "frontend/Loadiing.h"

#include "ads/InterstitialAds.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace hr {

void Loadiing::onStart() {
    onceForAd = false;
    loadOnce = false;
}

std::string Loadiing::percentText(float fill) {
    const float percent = fill * 100.0f;
    float whole = std::floor(percent);
    const float rest = percent - whole;
    // Exact halves go to the even neighbour: 0.125 gives 12.5 and "12%", 0.375 gives 37.5 and
    // "38%".
    if (rest > 0.5f || (rest == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) whole += 1.0f;
    return std::to_string(static_cast<long>(whole)) + "%";
}

void Loadiing::onUpdate() {
    Image* bar = loading.get();
    if (!bar) return; // no bar, no progress to follow
    float t = speed * engine().time().deltaTime();
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    // Closes a share of the remaining gap, so the bar slows near full: with t = 0.01, a fill of
    // 0.6 becomes 0.604.
    bar->fillAmount = bar->fillAmount + (1.0f - bar->fillAmount) * t;
    const float fill = bar->fillAmount;
    if (Text* label = loadTxt.get()) label->text = percentText(fill);

    if (fill >= kAdvertAt && !onceForAd) {
        onceForAd = true;
        SecondAdNetwork& second = engine().ads().second();
        if (second.isReady())
            second.show();
        else if (InterstitialAds* ads = InterstitialAds::Instance.get())
            ads->ShowInterstitial();
    }
    if (fill > kLoadAbove && !loadOnce) {
        engine().scenes().loadSceneAsync(loadScene);
        loadOnce = true;
    }
    // No once-flag: one request every frame until the next scene replaces this one.
    if (fill > kRequestsAbove)
        if (InterstitialAds* ads = InterstitialAds::Instance.get()) ads->RequestInterstitial();
}

} // namespace hr
