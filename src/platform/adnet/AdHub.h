// Inside the simulated networks: the clock, the fill rules, loads in flight, events waiting
// for the next update, the card on screen and the call record. Shared by the SDK objects
// through weak handles, so an object that outlives its networks just stops doing anything.
#pragma once

#include "platform/adnet/AdUnit.h"
#include "platform/adnet/ShownAdvert.h"
#include "platform/log/Log.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace hr::detail {

struct AdHub {
    explicit AdHub(Log& l) : log(l) {}

    Log& log;
    double now = 0.0;
    std::uint64_t tick = 0; // update calls so far

    float loadDelay = 0.5f;
    std::array<FillRule, 4> rules{FillRule::always(), FillRule::always(), FillRule::always(),
                                  FillRule::always()};
    std::array<std::size_t, 4> scriptPos{};
    std::mt19937 rng{1u};
    bool noNetwork = false;
    float rewardSeconds = 3.0f;
    std::optional<float> autoCloseSeconds = 2.0f;
    Reward reward{"coins", 10.0};

    std::vector<std::weak_ptr<AdUnit>> loading;
    std::vector<std::weak_ptr<AdUnit>> views;
    std::vector<std::function<void()>> queued; // raised at the start of the next update

    struct Card {
        ShownAdvert info;
        std::shared_ptr<AdUnit> unit; // none for the second network
    };
    std::optional<Card> card;

    bool recording = false;
    std::vector<AdCall> calls;
    std::function<void(const AdCall&)> listener;

    void record(AdFormat format, std::string_view op, std::string_view unitId);
    void beginLoad(AdUnit& unit);
    bool decideFill(AdFormat format);
    void showCard(AdFormat format, std::string unitId, std::shared_ptr<AdUnit> unit, bool rewarded);
    // Takes the card off screen; its closed event is raised now or queued for the next update.
    bool closeCard(bool raiseNow);
    void update(float realSeconds);

  private:
    void finishLoads();
    void advanceCard();
};

} // namespace hr::detail
