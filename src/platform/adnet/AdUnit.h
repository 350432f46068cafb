// The common part of every SDK advert object: an ad unit identifier, a load that ends after
// the networks' delay as filled or failed, and the five events the game may subscribe to.
// Objects are made by AdNetworks and shared with the caller; a dropped object's pending load
// simply never ends, while a shown one stays alive until its card closes.
#pragma once

#include "platform/adnet/AdEvent.h"
#include "platform/adnet/AdTypes.h"

#include <memory>
#include <string>

namespace hr {

namespace detail {
struct AdHub;
}

enum class AdLoadState { Idle, Loading, Loaded, Failed };

class AdUnit : public std::enable_shared_from_this<AdUnit> {
  public:
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    AdLoadState loadState() const { return state_; }

    AdEvent<> onAdLoaded;
    AdEvent<AdFailedToLoadArgs> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;

  protected:
    AdUnit(std::weak_ptr<detail::AdHub> hub, AdFormat format, std::string unitId)
        : hub_(std::move(hub)), format_(format), unitId_(std::move(unitId)) {}
    // A load while one is running or while an advert is held changes nothing.
    void startLoad(const AdRequest& request);
    // Puts the held advert on screen (consuming it); false when none is held.
    bool startShow(bool rewarded);
    bool heldNow() const { return state_ == AdLoadState::Loaded; }
    void setUnitId(std::string unitId) { unitId_ = std::move(unitId); }
    std::shared_ptr<detail::AdHub> hub() const { return hub_.lock(); }

  private:
    friend struct detail::AdHub;
    std::weak_ptr<detail::AdHub> hub_;
    AdFormat format_;
    std::string unitId_;
    AdLoadState state_ = AdLoadState::Idle;
    double dueAt_ = 0.0;
    std::uint64_t requestedInTick_ = 0;
};

// A banner or native view: shown on its strip of the screen once loaded, for as long as the
// object lives.
class AdView final : public AdUnit {
  public:
    AdView(std::weak_ptr<detail::AdHub> hub, AdFormat format, std::string unitId, AdSize size,
           AdPosition position)
        : AdUnit(std::move(hub), format, std::move(unitId)), size_(size), position_(position) {}
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    void loadAd(const AdRequest& request) { startLoad(request); }
    bool isLoaded() const { return heldNow(); }

  private:
    AdSize size_;
    AdPosition position_;
};

using BannerView = AdView;
using NativeExpressAdView = AdView;

class InterstitialAd final : public AdUnit {
  public:
    InterstitialAd(std::weak_ptr<detail::AdHub> hub, std::string unitId)
        : AdUnit(std::move(hub), AdFormat::Interstitial, std::move(unitId)) {}
    void loadAd(const AdRequest& request) { startLoad(request); }
    // True only while an advert is held that can be shown now.
    bool isLoaded() const;
    bool show();
};

// The one shared rewarded-video object of a set of networks. Its reward event is raised on
// the thread that runs AdNetworks::update, once for every shown video whose reward the player
// earned, also when a new load was started while that video was on screen.
class RewardedVideo final : public AdUnit {
  public:
    explicit RewardedVideo(std::weak_ptr<detail::AdHub> hub)
        : AdUnit(std::move(hub), AdFormat::RewardedVideo, "") {}
    void loadAd(const AdRequest& request, std::string unitId);
    bool isLoaded() const;
    bool show();

    AdEvent<Reward> onAdRewarded;
};

} // namespace hr
