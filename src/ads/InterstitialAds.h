// The game's one advert service: survives scene changes, reached through current(). Shows one
// banner for the whole run, loads and shows interstitials at the placements, and falls back
// to the second network when no interstitial is loaded.
#pragma once

#include "platform/adnet/AdNetworks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class InterstitialAds : public Component {
  public:
    enum class BannerAdType {
        SmartBanner = 0,
        Universal_Banner_320x50 = 1,
        Tablets_IAB_MRect_300x250 = 2,
        Tablets_IAB_Banner_468x60 = 3,
        Tablets_IAB_LeaderBoard_728x90 = 4,
    };

    // Used when the scene sets no identifier of its own.
    static constexpr std::string_view kDefaultBannerAdId = "haulroad-banner-main";
    static constexpr std::string_view kDefaultInterstitialAdId = "haulroad-interstitial-main";

    // Scene-author fields.
    BannerAdType bannerAdType = BannerAdType::SmartBanner;
    AdPosition bannerAdLayoutType = AdPosition::Top;
    std::string bannerAdId{kDefaultBannerAdId};
    std::string interstitialAdId{kDefaultInterstitialAdId};
    std::string nativeExpressAdViewId;
    AdPosition nativeAdLayoutType = AdPosition::Top;
    int nativeAdWidth = 0;
    int nativeAdHeight = 0;

    // The first service object of the engine's run, or nullptr when there is none.
    static InterstitialAds* current(Engine& engine);

    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<NativeExpressAdView> nativeExpressAdView;

    InterstitialAds();

    void onCreate() override;
    void onStart() override;
    void onRemove() override;

    void requestBanner();
    void requestInterstitial();
    void showInterstitial();
    void requestNativeExpressAdView();

    void onAdLoaded();
    void onAdFailedToLoad(const AdFailedToLoadArgs& args);
    void onAdOpened();
    void onAdClosed();
    void onAdLeftApplication();

    void onInterstitialLoaded();
    void onInterstitialFailedToLoad(const AdFailedToLoadArgs& args);
    void onInterstitialOpened();
    void onInterstitialClosed();
    void onInterstitialLeftApplication();

    void onNativeExpressAdLoaded();
    void onNativeExpressAdFailedToLoad(const AdFailedToLoadArgs& args);
    void onNativeExpressAdOpened();
    void onNativeExpressAdClosed();
    void onNativeExpressAdLeftApplication();

    // The SDK size a banner type selects and the text logged for it; values other than 1 to 4
    // are a smart banner.
    static AdSize bannerSize(BannerAdType type);
    static std::string_view bannerSizeText(BannerAdType type);

  private:
    void keep(AdSubscription subscription);
    void log(std::string_view line);

    // Subscriptions end with this component; ones whose advert is gone are dropped as
    // new ones come in.
    std::vector<AdSubscription> subscriptions_;
};

} // namespace hr
