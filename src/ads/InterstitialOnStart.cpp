/*
 * On start, asks the advert service, if one exists, for an interstitial.
 */
#include "ads/InterstitialOnStart.h"

#include "ads/InterstitialAds.h"

namespace hr {

void InterstitialOnStart::onStart() {
    if (InterstitialAds* ads = InterstitialAds::current(engine())) ads->requestInterstitial();
}

} // namespace hr
