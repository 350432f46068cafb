// The small value types of the advertising SDK: formats, sizes, screen anchors, requests,
// event arguments and the rules by which the simulated networks fill or fail a load.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

// What kind of advert an SDK object is; also the key of its fill rule.
enum class AdFormat { Banner, Interstitial, NativeExpress, RewardedVideo, Second };

std::string_view adFormatName(AdFormat format); // "banner", "interstitial", ...

// A banner or native view's size in density-independent pixels; a smart banner spans the full
// screen width and the SDK picks its height.
struct AdSize {
    int width = 0;
    int height = 0;
    bool smart = false;
    static AdSize smartBanner() { return {0, 0, true}; }
    static AdSize custom(int width, int height) { return {width, height, false}; }
    bool operator==(const AdSize&) const = default;
};

// Where a view sits on the screen; the numeric values are part of the SDK's interface.
enum class AdPosition { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// An ad request. The game only ever sends empty ones.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdFailedToLoadArgs {
    std::string message;
};

// What a rewarded video reports when the player has earned its reward.
struct Reward {
    std::string type;
    double amount = 0.0;
};

// How loads of one format end: an exact list of outcomes (true = filled) used first, one per
// load, then a fill rate drawn from the networks' seeded generator.
struct FillRule {
    std::vector<bool> script;
    double fillRate = 1.0;

    static FillRule always() { return {{}, 1.0}; }
    static FillRule never() { return {{}, 0.0}; }
    static FillRule rate(double fillRate) { return {{}, fillRate}; }
    static FillRule scripted(std::vector<bool> outcomes, double thenRate = 1.0) {
        return {std::move(outcomes), thenRate};
    }
};

// Failure messages the simulated SDK reports.
inline constexpr std::string_view kNoFillMessage = "No fill";
inline constexpr std::string_view kNetworkErrorMessage = "Network Error";

} // namespace hr
