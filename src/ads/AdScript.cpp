/*
 * Requests an interstitial on start, provided an advert service is published.
 */
#include "ads/AdScript.h"

#include "ads/InterstitialAds.h"

namespace hr {

void AdScript::onStart() {
    if (InterstitialAds* ads = InterstitialAds::current(engine())) ads->requestInterstitial();
}

} // namespace hr
