#include "platform/adnet/AdConfig.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

namespace hr {

namespace {

using nlohmann::json;

std::string where(std::string_view file, std::string_view entry, std::string_view field) {
    return std::string(file) + ": " + std::string(entry) + "." + std::string(field) + ": ";
}

void readString(const json& entry, std::string_view file, std::string_view entryName,
                const char* field, std::optional<std::string>& out,
                std::vector<std::string>& errors) {
    auto it = entry.find(field);
    if (it == entry.end()) return;
    if (!it->is_string()) {
        errors.push_back(where(file, entryName, field) + "expected a text");
        return;
    }
    out = it->get<std::string>();
}

void readSeconds(const json& entry, std::string_view file, const char* field,
                 std::optional<float>& out, std::vector<std::string>& errors) {
    auto it = entry.find(field);
    if (it == entry.end()) return;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0 ||
        it->get<double>() > 3600.0) {
        errors.push_back(where(file, "adSimulation", field) +
                         "expected a number of seconds from 0 to 3600");
        return;
    }
    out = static_cast<float>(it->get<double>());
}

void readBool(const json& entry, std::string_view file, const char* field, std::optional<bool>& out,
              std::vector<std::string>& errors) {
    auto it = entry.find(field);
    if (it == entry.end()) return;
    if (!it->is_boolean()) {
        errors.push_back(where(file, "adSimulation", field) + "expected true or false");
        return;
    }
    out = it->get<bool>();
}

} // namespace

std::optional<FillRule> parseFillRule(const json& value) {
    if (value.is_string()) {
        const auto& word = value.get_ref<const std::string&>();
        if (word == "fill") return FillRule::always();
        if (word == "fail") return FillRule::never();
        return std::nullopt;
    }
    if (value.is_number()) {
        const double rate = value.get<double>();
        if (!std::isfinite(rate) || rate < 0.0 || rate > 1.0) return std::nullopt;
        return FillRule::rate(rate);
    }
    if (value.is_array()) {
        std::vector<bool> outcomes;
        for (const auto& v : value) {
            if (!v.is_boolean()) return std::nullopt;
            outcomes.push_back(v.get<bool>());
        }
        return FillRule::scripted(std::move(outcomes));
    }
    return std::nullopt;
}

AdConfig parseAdConfig(const json& document, std::string_view file,
                       std::vector<std::string>& errors) {
    AdConfig config;
    if (!document.is_object()) {
        errors.push_back(std::string(file) + ": expected an object at the top level");
        return config;
    }
    if (auto ads = document.find("adverts"); ads != document.end()) {
        if (!ads->is_object()) {
            errors.push_back(std::string(file) + ": adverts: expected an object");
        } else {
            AdSettings& s = config.settings;
            readString(*ads, file, "adverts", "bannerAdId", s.bannerAdId, errors);
            readString(*ads, file, "adverts", "interstitialAdId", s.interstitialAdId, errors);
            readString(*ads, file, "adverts", "nativeExpressAdViewID", s.nativeExpressAdViewID,
                       errors);
            readString(*ads, file, "adverts", "rewardedAdID", s.rewardedAdID, errors);
            readString(*ads, file, "adverts", "crossPromotionLink", s.crossPromotionLink, errors);
        }
    }
    if (auto simIt = document.find("adSimulation"); simIt != document.end()) {
        if (!simIt->is_object()) {
            errors.push_back(std::string(file) + ": adSimulation: expected an object");
            return config;
        }
        const json& sim = *simIt;
        AdSimulation& out = config.simulation;
        readSeconds(sim, file, "loadDelaySeconds", out.loadDelaySeconds, errors);
        readSeconds(sim, file, "rewardSeconds", out.rewardSeconds, errors);
        readSeconds(sim, file, "autoCloseSeconds", out.autoCloseSeconds, errors);
        readBool(sim, file, "noNetwork", out.noNetwork, errors);
        readBool(sim, file, "secondNetworkReady", out.secondNetworkReady, errors);
        if (auto seed = sim.find("seed"); seed != sim.end()) {
            if (seed->is_number_unsigned() &&
                seed->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max())
                out.seed = static_cast<std::uint32_t>(seed->get<std::uint64_t>());
            else
                errors.push_back(where(file, "adSimulation", "seed") +
                                 "expected a whole number from 0 to 4294967295");
        }
        if (auto fill = sim.find("fill"); fill != sim.end()) {
            if (!fill->is_object()) {
                errors.push_back(where(file, "adSimulation", "fill") + "expected an object");
            } else {
                const std::pair<const char*, AdFormat> formats[] = {
                    {"banner", AdFormat::Banner},
                    {"interstitial", AdFormat::Interstitial},
                    {"native", AdFormat::NativeExpress},
                    {"rewarded", AdFormat::RewardedVideo}};
                for (const auto& [name, format] : formats) {
                    auto it = fill->find(name);
                    if (it == fill->end()) continue;
                    if (auto rule = parseFillRule(*it))
                        out.fill[format] = std::move(*rule);
                    else
                        errors.push_back(where(file, "adSimulation.fill", name) +
                                         "expected a rate from 0 to 1, \"fill\", \"fail\" or a "
                                         "list of true/false");
                }
            }
        }
    }
    return config;
}

AdConfig loadAdConfig(const std::filesystem::path& file, Log& log) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) {
        log.error(name + ": cannot read the advert configuration; built-in defaults are used");
        return {};
    }
    json document = json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        log.error(name + ": not valid JSON; built-in defaults are used");
        return {};
    }
    std::vector<std::string> errors;
    AdConfig config = parseAdConfig(document, name, errors);
    for (const auto& e : errors)
        log.error(e);
    return config;
}

} // namespace hr
