/*
 * Keeps the simulated clock and raises the advert events from it. A load waits in a list of weak
 * handles until update() finds it due and settles it by network state, identifier and fill rule; a
 * shown card is timed by the same clock. Handlers run inside these steps and may call back into
 * the hub, so work is taken out of the shared lists before events are raised, and state is checked
 * again afterwards.
 */
#include "platform/adnet/AdHub.h"

#include <algorithm>
#include <cmath>

namespace hr::detail {

namespace {
std::size_t ruleIndex(AdFormat format) {
    return static_cast<std::size_t>(format);
}
} // namespace

void AdHub::record(AdFormat format, std::string_view op, std::string_view unitId) {
    if (!recording && !listener) return;
    AdCall call{format, std::string(op), std::string(unitId)};
    if (listener) listener(call);
    if (recording) calls.push_back(std::move(call));
}

// The unit must be owned by a shared_ptr, and waiting here does not keep it alive. The tick is
// noted so that a load started by a handler during an update cannot end in that same update, even
// with no delay.
void AdHub::beginLoad(AdUnit& unit) {
    unit.state_ = AdLoadState::Loading;
    unit.dueAt_ = now + loadDelay;
    unit.requestedInTick_ = tick;
    loading.push_back(unit.weak_from_this());
}

// Script entries are used up first; after the last one the rule's rate decides. A rate of 0 or 1
// draws no random number, so it does not shift the seeded sequence. At 0.25 a load fills when the
// draw is below 1073741824.
bool AdHub::decideFill(AdFormat format) {
    const std::size_t i = ruleIndex(format);
    if (i >= rules.size()) return false;
    const FillRule& rule = rules[i];
    if (scriptPos[i] < rule.script.size()) return rule.script[scriptPos[i]++];
    if (rule.fillRate >= 1.0) return true;
    if (!(rule.fillRate > 0.0)) return false;
    // Integer comparison keeps a seed's outcomes the same on every standard library.
    return static_cast<double>(rng()) < rule.fillRate * 4294967296.0;
}

void AdHub::showCard(AdFormat format, std::string unitId, std::shared_ptr<AdUnit> unit,
                     bool rewarded) {
    if (card) closeCard(false); // one card at a time: the newer one takes the screen
    Card c;
    c.info.format = format;
    c.info.unitId = std::move(unitId);
    c.info.shownAt = now;
    c.info.rewarded = rewarded;
    c.info.rewardSeconds = rewardSeconds;
    c.unit = std::move(unit);
    if (c.unit) queued.push_back([u = c.unit] { u->onAdOpening.raise(); });
    card = std::move(c);
}

// The card is cleared before the event is raised, so a handler sees an empty screen and may show
// another advert.
bool AdHub::closeCard(bool raiseNow) {
    if (!card) return false;
    auto unit = std::move(card->unit);
    card.reset();
    if (unit) {
        if (raiseNow)
            unit->onAdClosed.raise();
        else
            queued.push_back([unit] { unit->onAdClosed.raise(); });
    }
    return true;
}

void AdHub::update(float realSeconds) {
    if (std::isfinite(realSeconds) && realSeconds > 0.0f) now += realSeconds;
    ++tick;
    // Taken out first, so an event queued by one of these handlers waits for the next update.
    auto due = std::move(queued);
    queued.clear();
    for (auto& raise : due)
        raise();
    finishLoads();
    advanceCard();
}

void AdHub::finishLoads() {
    // A small slack so that delays made of float frame times end on the expected frame.
    constexpr double kSlack = 1e-6;
    // Due units are collected before any event is raised, because a handler may start a load and
    // so change the list being filtered.
    std::vector<std::shared_ptr<AdUnit>> finished;
    std::erase_if(loading, [&](const std::weak_ptr<AdUnit>& w) {
        auto unit = w.lock();
        if (!unit || unit->state_ != AdLoadState::Loading) return true;
        if (unit->requestedInTick_ >= tick || unit->dueAt_ > now + kSlack) return false;
        finished.push_back(std::move(unit));
        return true;
    });
    for (auto& unit : finished) {
        // A handler earlier in this loop may have changed this unit's state.
        if (unit->state_ != AdLoadState::Loading) continue;
        // The fill rule is asked last, so a load failed by the network or an empty identifier uses
        // up no script entry and no draw.
        std::string message;
        if (noNetwork)
            message = kNetworkErrorMessage;
        else if (unit->unitId().empty())
            message = "Invalid ad unit identifier";
        else if (!decideFill(unit->format()))
            message = kNoFillMessage;
        if (message.empty()) {
            unit->state_ = AdLoadState::Loaded;
            unit->onAdLoaded.raise();
        } else {
            unit->state_ = AdLoadState::Failed;
            unit->onAdFailedToLoad.raise(AdFailedToLoadArgs{message});
        }
    }
}

void AdHub::advanceCard() {
    if (!card) return;
    card->info.elapsed = now - card->info.shownAt;
    if (card->info.rewarded && !card->info.rewardEarned &&
        card->info.elapsed + 1e-6 >= card->info.rewardSeconds) {
        card->info.rewardEarned = true;
        // The card keeps its own video: a load started since then has no say in this reward.
        if (auto video = std::dynamic_pointer_cast<RewardedVideo>(card->unit))
            video->onAdRewarded.raise(reward);
        if (!card) return; // a reward handler may have put another card up or closed it
    }
    // With closing at 2 seconds and a reward at 3, a rewarded card stays for 3 and its reward is
    // raised before it closes.
    if (autoCloseSeconds) {
        double closeAt = *autoCloseSeconds;
        if (card->info.rewarded) closeAt = std::max(closeAt, double(card->info.rewardSeconds));
        if (card->info.elapsed + 1e-6 >= closeAt) closeCard(true);
    }
}

} // namespace hr::detail
