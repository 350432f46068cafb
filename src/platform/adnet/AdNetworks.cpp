/*
 * Gives the game and its hosts one front to the simulated networks, with the working state kept in
 * a shared hub. Creating an advert object records the call and ties the object to the hub; the
 * setters check or clamp values before storing them there, and update() lets the hub raise what is
 * due. The player's actions on a card or banner only queue events, so their handlers run in the
 * next update and not inside the call.
 */
#include "platform/adnet/AdNetworks.h"

#include "platform/adnet/AdHub.h"

#include <cmath>

namespace hr {

// The hub is declared first and so built first; the rewarded video and the second network are both
// constructed from it.
AdNetworks::AdNetworks(Log& log)
    : hub_(std::make_shared<detail::AdHub>(log)), rewarded_(std::make_shared<RewardedVideo>(hub_)),
      second_(hub_) {}

AdNetworks::~AdNetworks() = default;

// The caller owns the view. The hub lists it weakly for placedViews() and clickBanner(), and each
// creation also drops the entries of views that are gone. The call is recorded before the
// identifier is moved away.
std::shared_ptr<BannerView> AdNetworks::createBannerView(std::string unitId, AdSize size,
                                                         AdPosition position) {
    hub_->record(AdFormat::Banner, "create", unitId);
    auto view = std::make_shared<AdView>(hub_, AdFormat::Banner, std::move(unitId), size, position);
    std::erase_if(hub_->views, [](const std::weak_ptr<AdUnit>& w) { return w.expired(); });
    hub_->views.push_back(view);
    return view;
}

// Not entered in the list of views, which serves only adverts placed in the layout.
std::shared_ptr<InterstitialAd> AdNetworks::createInterstitial(std::string unitId) {
    hub_->record(AdFormat::Interstitial, "create", unitId);
    return std::make_shared<InterstitialAd>(hub_, std::move(unitId));
}

std::shared_ptr<NativeExpressAdView>
AdNetworks::createNativeExpressAdView(std::string unitId, AdSize size, AdPosition position) {
    hub_->record(AdFormat::NativeExpress, "create", unitId);
    auto view =
        std::make_shared<AdView>(hub_, AdFormat::NativeExpress, std::move(unitId), size, position);
    std::erase_if(hub_->views, [](const std::weak_ptr<AdUnit>& w) { return w.expired(); });
    hub_->views.push_back(view);
    return view;
}

void AdNetworks::update(float realSeconds) {
    hub_->update(realSeconds);
}

// Negative, infinite and NaN delays all become 0.
void AdNetworks::setLoadDelay(float seconds) {
    hub_->loadDelay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

float AdNetworks::loadDelay() const {
    return hub_->loadDelay;
}

void AdNetworks::setFill(AdFormat format, FillRule rule) {
    const auto i = static_cast<std::size_t>(format);
    if (i >= hub_->rules.size()) return; // the second network is ready or not, see second()
    hub_->rules[i] = std::move(rule);
    hub_->scriptPos[i] = 0;
}

// Restarts the sequence, so the same seed set again repeats the same draws.
void AdNetworks::setSeed(std::uint32_t seed) {
    hub_->rng.seed(seed);
}

void AdNetworks::setNoNetwork(bool on) {
    hub_->noNetwork = on;
}

bool AdNetworks::noNetwork() const {
    return hub_->noNetwork;
}

// A card copies this when it is shown, so a change affects later cards and not the one on screen.
void AdNetworks::setRewardSeconds(float seconds) {
    hub_->rewardSeconds = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

// Read when the reward is raised, so a change also reaches a card already showing.
void AdNetworks::setReward(Reward reward) {
    hub_->reward = std::move(reward);
}

// An unusable number becomes 0, which closes a card at the next update, or a rewarded one after
// its countdown. Only an empty value turns the clock off.
void AdNetworks::setAutoClose(std::optional<float> seconds) {
    if (seconds && !(std::isfinite(*seconds) && *seconds >= 0.0f)) seconds = 0.0f;
    hub_->autoCloseSeconds = seconds;
}

// Goes through the setters so that their clamping applies here too. Giving a fill rule again
// restarts its script. As an absent closing time changes nothing, a configuration can set that
// time but not remove it.
void AdNetworks::configure(const AdConfig& config) {
    const AdSimulation& sim = config.simulation;
    if (sim.loadDelaySeconds) setLoadDelay(*sim.loadDelaySeconds);
    if (sim.seed) setSeed(*sim.seed);
    for (const auto& [format, rule] : sim.fill)
        setFill(format, rule);
    if (sim.noNetwork) setNoNetwork(*sim.noNetwork);
    if (sim.secondNetworkReady) second_.setReady(*sim.secondNetworkReady);
    if (sim.rewardSeconds) setRewardSeconds(*sim.rewardSeconds);
    if (sim.autoCloseSeconds) setAutoClose(*sim.autoCloseSeconds);
    const AdSettings& s = config.settings;
    if (s.bannerAdId) settings_.bannerAdId = s.bannerAdId;
    if (s.interstitialAdId) settings_.interstitialAdId = s.interstitialAdId;
    if (s.nativeExpressAdViewID) settings_.nativeExpressAdViewID = s.nativeExpressAdViewID;
    if (s.rewardedAdID) settings_.rewardedAdID = s.rewardedAdID;
    if (s.crossPromotionLink) settings_.crossPromotionLink = s.crossPromotionLink;
}

// Points into the hub's own card, so it must not be kept past the card's closing or replacement.
const ShownAdvert* AdNetworks::shown() const {
    return hub_->card ? &hub_->card->info : nullptr;
}

bool AdNetworks::close() {
    return hub_->closeCard(false);
}

// Leaving-application is queued ahead of the closed event that closeCard() adds, which fixes their
// order. A card of the second network has no unit and just closes.
bool AdNetworks::click() {
    if (!hub_->card) return false;
    if (auto unit = hub_->card->unit)
        hub_->queued.push_back([unit] { unit->onAdLeavingApplication.raise(); });
    return hub_->closeCard(false);
}

// Takes the first loaded banner in order of creation. The three events share one queue entry,
// which also keeps the view alive until they have been raised.
bool AdNetworks::clickBanner() {
    for (const auto& w : hub_->views) {
        auto view = w.lock();
        if (!view || view->format() != AdFormat::Banner || view->loadState() != AdLoadState::Loaded)
            continue;
        hub_->queued.push_back([view] {
            view->onAdOpening.raise();
            view->onAdLeavingApplication.raise();
            view->onAdClosed.raise();
        });
        return true;
    }
    return false;
}

// Pruning is possible in a const method because the list belongs to the hub; only dead entries go.
// The cast gives null for an expired entry, so one test covers that case as well.
std::vector<PlacedAdView> AdNetworks::placedViews() const {
    std::vector<PlacedAdView> out;
    std::erase_if(hub_->views, [](const std::weak_ptr<AdUnit>& w) { return w.expired(); });
    for (const auto& w : hub_->views) {
        auto unit = w.lock();
        auto* view = dynamic_cast<AdView*>(unit.get());
        if (!view || !view->isLoaded()) continue;
        out.push_back({view->format(), view->unitId(), view->size(), view->position()});
    }
    return out;
}

// Turning recording off keeps the calls already recorded; clearCalls() removes them.
void AdNetworks::setRecording(bool on) {
    hub_->recording = on;
}

// Refers to the live record, which grows with later calls; copy it to compare two moments.
const std::vector<AdCall>& AdNetworks::calls() const {
    return hub_->calls;
}

std::vector<std::string> AdNetworks::callTexts() const {
    std::vector<std::string> out;
    out.reserve(hub_->calls.size());
    for (const auto& c : hub_->calls)
        out.push_back(c.text());
    return out;
}

void AdNetworks::clearCalls() {
    hub_->calls.clear();
}

// An empty function removes the listener. For a creation it runs before the new object exists.
void AdNetworks::setCallListener(std::function<void(const AdCall&)> listener) {
    hub_->listener = std::move(listener);
}

} // namespace hr
