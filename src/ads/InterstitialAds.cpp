/*
 * Keeps one advert service alive across scenes and runs its banner, interstitial and native
 * adverts. The first component created claims the static Instance, through which other components
 * reach it. Each request replaces the advert held for that kind, subscribes the handlers and only
 * then starts the load. The handlers do nothing but write log lines, so showing an interstitial
 * takes a request first and a separate show call once it has loaded.
 */
#include "ads/InterstitialAds.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hr {

Ref<InterstitialAds> InterstitialAds::Instance;

InterstitialAds::InterstitialAds() {
    expose("RequestBanner", [this] { RequestBanner(); });
    expose("RequestInterstitial", [this] { RequestInterstitial(); });
    expose("ShowInterstitial", [this] { ShowInterstitial(); });
    expose("RequestNativeExpressAdView", [this] { RequestNativeExpressAdView(); });
}

// Instance is claimed here rather than in onStart, so that it is already set when start steps such
// as AdScript's look for it. A later copy finds it taken and leaves it untouched.
void InterstitialAds::onCreate() {
    object().markPersistent();
    if (!Instance) {
        Instance = ref<InterstitialAds>();
        return;
    }
    // A second copy never becomes the service: it goes before its start step could run.
    object().setActive(false);
    object().destroy();
}

// Only the banner is requested at the start; interstitials and native adverts wait for a call.
void InterstitialAds::onStart() {
    RequestBanner();
}

// The subscribed handlers capture this component, so their subscriptions must not outlive it.
void InterstitialAds::onRemove() {
    subscriptions_.clear();
}

// The smart banner leaves the switch to share the final return with any value outside the enum, so
// a bad number from scene data still yields a usable size. A new banner type needs a case here and
// in bannerSizeText.
AdSize InterstitialAds::bannerSize(BannerAdType type) {
    switch (type) {
    case BannerAdType::Universal_Banner_320x50:
        return AdSize::custom(320, 50);
    case BannerAdType::Tablets_IAB_MRect_300x250:
        return AdSize::custom(300, 250);
    case BannerAdType::Tablets_IAB_Banner_468x60:
        return AdSize::custom(468, 60);
    case BannerAdType::Tablets_IAB_LeaderBoard_728x90:
        return AdSize::custom(728, 90);
    case BannerAdType::SmartBanner:
        break;
    }
    return AdSize::smartBanner();
}

// The text is only for the log line in RequestBanner; it must follow the same cases as bannerSize,
// or the log would name a different size than the one requested.
std::string_view InterstitialAds::bannerSizeText(BannerAdType type) {
    switch (type) {
    case BannerAdType::Universal_Banner_320x50:
        return "Universal Banner";
    case BannerAdType::Tablets_IAB_MRect_300x250:
        return "Medium Rectangle";
    case BannerAdType::Tablets_IAB_Banner_468x60:
        return "IAB Banner";
    case BannerAdType::Tablets_IAB_LeaderBoard_728x90:
        return "LeaderBoard";
    case BannerAdType::SmartBanner:
        break;
    }
    return "Smart Banner";
}

// Takes ownership of a subscription for as long as the component lives. Entries that are no longer
// active are erased first, so repeated requests do not fill the list with dead ones. Each request
// adds five.
void InterstitialAds::keep(AdSubscription subscription) {
    std::erase_if(subscriptions_, [](const AdSubscription& s) { return !s.active(); });
    subscriptions_.push_back(std::move(subscription));
}

// These lines go out at info level. The soak fails on error lines only, so a failed advert load
// reported here does not stop it.
void InterstitialAds::log(std::string_view line) {
    engine().log().info(line);
}

// Calling this again replaces the banner held in bannerView with a new one built from the current
// id, size and layout fields.
void InterstitialAds::RequestBanner() {
    bannerView =
        engine().ads().createBannerView(bannerAdId, bannerSize(bannerAdType), bannerAdLayoutType);
    log(bannerSizeText(bannerAdType));
    BannerView& v = *bannerView;
    // All handlers are attached before loadAd, so that no event raised during the load is missed.
    // The other two requests keep the same order.
    keep(v.onAdLoaded.subscribe([this] { HandleAdLoaded(); }));
    keep(v.onAdFailedToLoad.subscribe(
        [this](const AdFailedToLoadArgs& a) { HandleAdFailedToLoad(a); }));
    keep(v.onAdOpening.subscribe([this] { HandleAdOpened(); }));
    keep(v.onAdClosed.subscribe([this] { HandleAdClosed(); }));
    keep(v.onAdLeavingApplication.subscribe([this] { HandleAdLeftApplication(); }));
    v.loadAd(AdRequest{});
}

void InterstitialAds::RequestInterstitial() {
    // The one held before is dropped: a load it still had running ends with it, while one
    // already on screen stays there until it closes.
    interstitial = engine().ads().createInterstitial(interstitialAdId);
    InterstitialAd& ad = *interstitial;
    keep(ad.onAdLoaded.subscribe([this] { HandleInterstitialLoaded(); }));
    keep(ad.onAdFailedToLoad.subscribe(
        [this](const AdFailedToLoadArgs& a) { HandleInterstitialFailedToLoad(a); }));
    keep(ad.onAdOpening.subscribe([this] { HandleInterstitialOpened(); }));
    keep(ad.onAdClosed.subscribe([this] { HandleInterstitialClosed(); }));
    keep(ad.onAdLeavingApplication.subscribe([this] { HandleInterstitialLeftApplication(); }));
    ad.loadAd(AdRequest{});
}

// Shows the interstitial only if one was requested and has finished loading; otherwise the second
// network gets its chance. Nothing here requests a replacement, so another RequestInterstitial is
// needed before the next advert.
void InterstitialAds::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    SecondAdNetwork& second = engine().ads().second();
    if (second.isReady()) second.show();
    // Speaks of the first network's interstitial, and is therefore logged even when the second
    // network has just shown its own.
    log("Interstitial is not ready yet");
}

// Unlike the banner's fixed choices, the size comes straight from the width and height fields,
// read at the moment of the request.
void InterstitialAds::RequestNativeExpressAdView() {
    nativeExpressAdView = engine().ads().createNativeExpressAdView(
        nativeExpressAdViewID, AdSize::custom(nativeAdIdWidth, nativeAdIdHeight),
        NativeAdLayoutType);
    NativeExpressAdView& v = *nativeExpressAdView;
    keep(v.onAdLoaded.subscribe([this] { HandleNativeExpressAdLoaded(); }));
    keep(v.onAdFailedToLoad.subscribe(
        [this](const AdFailedToLoadArgs& a) { HandleNativeExpresseAdFailedToLoad(a); }));
    keep(v.onAdOpening.subscribe([this] { HandleNativeExpressAdOpened(); }));
    keep(v.onAdClosed.subscribe([this] { HandleNativeExpressAdClosed(); }));
    keep(v.onAdLeavingApplication.subscribe([this] { HandleNativeExpressAdLeftApplication(); }));
    v.loadAd(AdRequest{});
}

void InterstitialAds::HandleAdLoaded() {
    log("HandleAdLoaded event received");
}
// The network's message becomes part of the line, so the soak, which counts lines by their full
// text, lists each different message separately.
void InterstitialAds::HandleAdFailedToLoad(const AdFailedToLoadArgs& args) {
    log("HandleFailedToReceiveAd event received with message: " + args.message);
}
void InterstitialAds::HandleAdOpened() {
    log("HandleAdOpened event received");
}
void InterstitialAds::HandleAdClosed() {
    log("HandleAdClosed event received");
}
void InterstitialAds::HandleAdLeftApplication() {
    log("HandleAdLeftApplication event received");
}

void InterstitialAds::HandleInterstitialLoaded() {
    log("HandleInterstitialLoaded event received");
}
void InterstitialAds::HandleInterstitialFailedToLoad(const AdFailedToLoadArgs& args) {
    log("HandleInterstitialFailedToLoad event received with message: " + args.message);
}
void InterstitialAds::HandleInterstitialOpened() {
    log("HandleInterstitialOpened event received");
}
// Closing only leaves a log line: the advert object stays in interstitial until the next request
// replaces it.
void InterstitialAds::HandleInterstitialClosed() {
    log("HandleInterstitialClosed event received");
}
void InterstitialAds::HandleInterstitialLeftApplication() {
    log("HandleInterstitialLeftApplication event received");
}

void InterstitialAds::HandleNativeExpressAdLoaded() {
    log("HandleNativeExpressAdAdLoaded event received");
}
void InterstitialAds::HandleNativeExpresseAdFailedToLoad(const AdFailedToLoadArgs& args) {
    log("HandleNativeExpressAdFailedToReceiveAd event received with message: " + args.message);
}
void InterstitialAds::HandleNativeExpressAdOpened() {
    log("HandleNativeExpressAdAdOpened event received");
}
void InterstitialAds::HandleNativeExpressAdClosed() {
    log("HandleNativeExpressAdAdClosed event received");
}
void InterstitialAds::HandleNativeExpressAdLeftApplication() {
    log("HandleNativeExpressAdAdLeftApplication event received");
}

} // namespace hr
