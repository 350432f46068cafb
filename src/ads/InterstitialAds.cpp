/*
 * Keeps one advert component alive across scenes and runs banners, interstitials and native
 * express adverts through it. Each request method creates a new advert object, stores it in its
 * shared pointer, subscribes the handlers and only then starts the load. The subscriptions gather
 * in one list, which is emptied on removal. The handlers only write log lines; whether an
 * interstitial is ready is asked of the advert itself at the moment of showing, so it has to be
 * requested some time before showInterstitial is called.
 */
#include "ads/InterstitialAds.h"

#include "platform/adnet/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hr {

// Finds what onCreate published in the engine's directory; the result can be null, so callers test
// it.
InterstitialAds* InterstitialAds::current(Engine& engine) {
    return engine.directory().find<InterstitialAds>();
}

InterstitialAds::InterstitialAds() {
    // The exposed names are strings of their own, so renaming a method does not change them.
    expose("RequestBanner", [this] { requestBanner(); });
    expose("RequestInterstitial", [this] { requestInterstitial(); });
    expose("ShowInterstitial", [this] { showInterstitial(); });
    expose("RequestNativeExpressAdView", [this] { requestNativeExpressAdView(); });
}

// The first copy publishes itself and returns. A later one finds the directory already filled and
// removes its whole object, not just this component.
void InterstitialAds::onCreate() {
    object().markPersistent();
    if (!current(engine())) {
        engine().directory().publish(*this);
        return;
    }
    // A second copy never becomes the service: it goes before its start step could run.
    object().setActive(false);
    object().destroy();
}

void InterstitialAds::onStart() {
    // Only the banner is requested at start; the other kinds wait for a call.
    requestBanner();
}

void InterstitialAds::onRemove() {
    // The handlers capture this as a plain pointer, so no subscription may outlive the component.
    subscriptions_.clear();
}

AdSize InterstitialAds::bannerSize(BannerAdType type) {
    // SmartBanner and numbers outside the enum both reach the return after the switch. With no
    // default label, a compiler can warn about an enumerator that was left out.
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

std::string_view InterstitialAds::bannerSizeText(BannerAdType type) {
    // The cases have to match those of bannerSize, or the log would name another size than the one
    // requested.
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

void InterstitialAds::keep(AdSubscription subscription) {
    // Clearing out ended subscriptions before each addition keeps repeated requests from growing
    // the list without end. Nothing else prunes it, so ended entries can stay until the next
    // request.
    std::erase_if(subscriptions_, [](const AdSubscription& s) { return !s.active(); });
    subscriptions_.push_back(std::move(subscription));
}

void InterstitialAds::log(std::string_view line) {
    engine().log().info(line);
}

void InterstitialAds::requestBanner() {
    bannerView = AdNetworks::of(engine()).createBannerView(bannerAdId, bannerSize(bannerAdType),
                                                           bannerAdLayoutType);
    log(bannerSizeText(bannerAdType));
    BannerView& v = *bannerView;
    // The handlers are attached before loadAd, so an event raised during that call is not missed.
    keep(v.onAdLoaded.subscribe([this] { onAdLoaded(); }));
    keep(
        v.onAdFailedToLoad.subscribe([this](const AdFailedToLoadArgs& a) { onAdFailedToLoad(a); }));
    keep(v.onAdOpening.subscribe([this] { onAdOpened(); }));
    keep(v.onAdClosed.subscribe([this] { onAdClosed(); }));
    keep(v.onAdLeavingApplication.subscribe([this] { onAdLeftApplication(); }));
    v.loadAd(AdRequest{});
}

void InterstitialAds::requestInterstitial() {
    // The one held before is dropped: a load it still had running ends with it, while one
    // already on screen stays there until it closes.
    interstitial = AdNetworks::of(engine()).createInterstitial(interstitialAdId);
    InterstitialAd& ad = *interstitial;
    keep(ad.onAdLoaded.subscribe([this] { onInterstitialLoaded(); }));
    keep(ad.onAdFailedToLoad.subscribe(
        [this](const AdFailedToLoadArgs& a) { onInterstitialFailedToLoad(a); }));
    keep(ad.onAdOpening.subscribe([this] { onInterstitialOpened(); }));
    keep(ad.onAdClosed.subscribe([this] { onInterstitialClosed(); }));
    keep(ad.onAdLeavingApplication.subscribe([this] { onInterstitialLeftApplication(); }));
    ad.loadAd(AdRequest{});
}

void InterstitialAds::showInterstitial() {
    // The pointer is null until the first request. Showing does not request a replacement, so the
    // next placement needs its own requestInterstitial.
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    SecondAdNetwork& second = AdNetworks::of(engine()).second();
    if (second.isReady()) second.show();
    // Logged whether or not the second network had something to show: the line is about the first
    // network's interstitial.
    log("Interstitial is not ready yet");
}

void InterstitialAds::requestNativeExpressAdView() {
    // The size comes from the scene fields as they stand at the call, so a later change to them
    // takes effect only with another request.
    nativeExpressAdView = AdNetworks::of(engine()).createNativeExpressAdView(
        nativeExpressAdViewId, AdSize::custom(nativeAdWidth, nativeAdHeight), nativeAdLayoutType);
    NativeExpressAdView& v = *nativeExpressAdView;
    keep(v.onAdLoaded.subscribe([this] { onNativeExpressAdLoaded(); }));
    keep(v.onAdFailedToLoad.subscribe(
        [this](const AdFailedToLoadArgs& a) { onNativeExpressAdFailedToLoad(a); }));
    keep(v.onAdOpening.subscribe([this] { onNativeExpressAdOpened(); }));
    keep(v.onAdClosed.subscribe([this] { onNativeExpressAdClosed(); }));
    keep(v.onAdLeavingApplication.subscribe([this] { onNativeExpressAdLeftApplication(); }));
    v.loadAd(AdRequest{});
}

void InterstitialAds::onAdLoaded() {
    log("HandleAdLoaded event received");
}
// Nothing retries after a failure; another attempt takes a new request.
void InterstitialAds::onAdFailedToLoad(const AdFailedToLoadArgs& args) {
    log("HandleFailedToReceiveAd event received with message: " + args.message);
}
void InterstitialAds::onAdOpened() {
    log("HandleAdOpened event received");
}
void InterstitialAds::onAdClosed() {
    log("HandleAdClosed event received");
}
void InterstitialAds::onAdLeftApplication() {
    log("HandleAdLeftApplication event received");
}

void InterstitialAds::onInterstitialLoaded() {
    log("HandleInterstitialLoaded event received");
}
// The failed advert stays held, and showInterstitial turns to the second network for as long as
// isLoaded is false.
void InterstitialAds::onInterstitialFailedToLoad(const AdFailedToLoadArgs& args) {
    log("HandleInterstitialFailedToLoad event received with message: " + args.message);
}
void InterstitialAds::onInterstitialOpened() {
    log("HandleInterstitialOpened event received");
}
void InterstitialAds::onInterstitialClosed() {
    log("HandleInterstitialClosed event received");
}
void InterstitialAds::onInterstitialLeftApplication() {
    log("HandleInterstitialLeftApplication event received");
}

// Four of the five native express texts double the "Ad"; a search of the log has to spell them as
// written here.
void InterstitialAds::onNativeExpressAdLoaded() {
    log("HandleNativeExpressAdAdLoaded event received");
}
void InterstitialAds::onNativeExpressAdFailedToLoad(const AdFailedToLoadArgs& args) {
    log("HandleNativeExpressAdFailedToReceiveAd event received with message: " + args.message);
}
void InterstitialAds::onNativeExpressAdOpened() {
    log("HandleNativeExpressAdAdOpened event received");
}
void InterstitialAds::onNativeExpressAdClosed() {
    log("HandleNativeExpressAdAdClosed event received");
}
void InterstitialAds::onNativeExpressAdLeftApplication() {
    log("HandleNativeExpressAdAdLeftApplication event received");
}

} // namespace hr
