// The two simulated advert networks the game talks to: the advertising SDK and the second
// network. Kept in the engine's directory (install), found by AdNetworks::of(engine); ticked at
// the start of every frame on the main thread, which is where every event is raised. Loads end
// after a set delay and fill or fail by a set rule; a shown advert is a card on screen until the
// player (or, headless, the clock) closes it.
#pragma once

#include "platform/adnet/AdConfig.h"
#include "platform/adnet/AdTypes.h"
#include "platform/adnet/AdUnit.h"
#include "platform/adnet/SecondAdNetwork.h"
#include "platform/adnet/ShownAdvert.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hr {

class Engine;

namespace detail {
struct AdHub;
}

class AdNetworks {
  public:
    // Makes the engine's networks and keeps them in its directory, ticked by the real time of
    // every frame at its start. Before anything looks for them; a second call gives the same.
    static AdNetworks& install(Engine& engine);
    // The engine's networks; an engine built without them is a fault of its builder
    // (logic_error).
    static AdNetworks& of(Engine& engine);

    explicit AdNetworks(Log& log);
    ~AdNetworks();
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    // --- the advertising SDK ---------------------------------------------------------------
    std::shared_ptr<BannerView> createBannerView(std::string unitId, AdSize size,
                                                 AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId);
    std::shared_ptr<NativeExpressAdView> createNativeExpressAdView(std::string unitId, AdSize size,
                                                                   AdPosition position);
    // The one shared rewarded-video object: every caller gets the same one.
    RewardedVideo& rewardedVideo() { return *rewarded_; }

    // --- the second network ----------------------------------------------------------------
    SecondAdNetwork& second() { return second_; }

    // Advances load delays and the shown card by real seconds; raises due events, in this
    // order: events of calls made since the last update, finished loads, the card's reward
    // and its closing by the clock.
    void update(float realSeconds);

    // --- simulation settings (per run; tests and scripts) --------------------------------
    // Seconds from a load until it fills or fails; 0 ends it at the next update.
    void setLoadDelay(float seconds);
    float loadDelay() const;
    // How loads of one SDK format end from now on (a script starts from its first entry).
    void setFill(AdFormat format, FillRule rule);
    // Seeds the generator that fill rates draw from.
    void setSeed(std::uint32_t seed);
    // "No network": every load fails with kNetworkErrorMessage and the second network is
    // never ready. Held adverts stay held.
    void setNoNetwork(bool on);
    bool noNetwork() const;
    // A rewarded video pays once it has been on screen this long.
    void setRewardSeconds(float seconds);
    // What the reward event reports (the game pays its own fixed amount).
    void setReward(Reward reward);
    // Headless hosts close a card after this long (a rewarded video not before its reward);
    // none leaves it to close(), as the desktop host does.
    void setAutoClose(std::optional<float> seconds);
    // Applies every setting a configuration file gives; absent ones stay as they are.
    void configure(const AdConfig& config);
    // Advert unit identifiers and the cross-promotion link of this run.
    const AdSettings& settings() const { return settings_; }
    void setSettings(AdSettings settings) { settings_ = std::move(settings); }

    // --- the card on screen (the desktop host draws it) ---------------------------------
    // The advert on screen, or nullptr.
    const ShownAdvert* shown() const;
    // The player closes the card; a rewarded video closed before its countdown pays nothing.
    // False when nothing is on screen. The closed event comes with the next update.
    bool close();
    // The player taps the card: leaving-application, then the card closes.
    bool click();
    // The player taps the banner: opening, leaving-application and closed for the banner.
    bool clickBanner();
    // Banner and native views that are loaded and alive.
    std::vector<PlacedAdView> placedViews() const;

    // --- call record (off unless asked for) --------------------------------------------
    void setRecording(bool on);
    const std::vector<AdCall>& calls() const;
    // The record as "format.op" texts, for compact comparisons.
    std::vector<std::string> callTexts() const;
    void clearCalls();
    // Also hands every call to `listener` as it is made (tests that interleave calls with
    // other steps of the same frame); recording need not be on.
    void setCallListener(std::function<void(const AdCall&)> listener);

  private:
    std::shared_ptr<detail::AdHub> hub_;
    std::shared_ptr<RewardedVideo> rewarded_;
    SecondAdNetwork second_;
    AdSettings settings_;
};

} // namespace hr
