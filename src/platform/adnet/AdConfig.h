// The advert configuration file (data/config.json): advert unit identifiers, the
// cross-promotion link and the simulation settings of the networks. Every entry is optional;
// an entry of the wrong kind is an error naming file, entry and field, and is ignored.
#pragma once

#include "platform/adnet/AdTypes.h"
#include "platform/data/DataReader.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

// Absent identifiers leave the game's own defaults (or empty fields) in place.
struct AdSettings {
    std::optional<std::string> bannerAdId;
    std::optional<std::string> interstitialAdId;
    std::optional<std::string> nativeExpressAdViewID;
    std::optional<std::string> rewardedAdID;
    std::optional<std::string> crossPromotionLink;
};

struct AdSimulation {
    std::optional<float> loadDelaySeconds;
    std::optional<std::uint32_t> seed;
    std::map<AdFormat, FillRule> fill;
    std::optional<bool> noNetwork;
    std::optional<bool> secondNetworkReady;
    std::optional<float> rewardSeconds;
    std::optional<float> autoCloseSeconds;
};

struct AdConfig {
    AdSettings settings;
    AdSimulation simulation;
};

// Reads a fill rule: a rate from 0 to 1, "fill", "fail", or a list of true/false outcomes.
std::optional<FillRule> parseFillRule(const Json& value);

// Parses the document; each problem adds one line to `errors`, in the shape of every data
// file's errors (platform/data/DataReader.h).
AdConfig parseAdConfig(const Json& document, std::string_view fileName,
                       std::vector<std::string>& errors);
// Reads the file; a missing or unreadable file, or one that is not JSON, is logged as an
// error and gives the empty configuration. Field errors are logged one line each.
AdConfig loadAdConfig(const std::filesystem::path& file, Log& log);

} // namespace hr
