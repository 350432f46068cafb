/*
 * Turns the JSON advert document into optional values, entry by entry, so that one bad entry costs
 * only itself. loadAdConfig reads and parses the text, then hands the document to parseAdConfig,
 * which passes the fields of the two sections to small readers. Those readers share one contract:
 * an absent key is no error, a bad value adds one line to the error list, and in both cases the
 * output is left as it was. No defaults are filled in here, so the caller can tell what the
 * document gave from what it left out.
 */
#include "platform/adnet/AdConfig.h"

#include <cmath>
#include <limits>

namespace hr {

namespace {

using json = Json;

// Works on an entry already known to be an object; entryName serves only the error text.
void readString(const json& entry, std::string_view file, std::string_view entryName,
                const char* field, std::optional<std::string>& out,
                std::vector<std::string>& errors) {
    auto it = entry.find(field);
    if (it == entry.end()) return;
    // A JSON null is present but not a text, so it is reported rather than treated as absent.
    if (!it->is_string()) {
        errors.push_back(dataError(file, entryName, field, "must be a text"));
        return;
    }
    // An empty text is stored too and counts as given, which differs from leaving the key out.
    out = it->get<std::string>();
}

// Both ends of the range are allowed: 0 and 3600 pass, while -0.5 and 3600.5 are reported and
// leave the output empty.
void readSeconds(const json& entry, std::string_view file, const char* field,
                 std::optional<float>& out, std::vector<std::string>& errors) {
    auto it = entry.find(field);
    if (it == entry.end()) return;
    // The kind is tested first because converting a text to double would throw; the short-circuit
    // keeps the later conversions to real numbers.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0 ||
        it->get<double>() > 3600.0) {
        errors.push_back(
            dataError(file, "adSimulation", field, "must be a number of seconds from 0 to 3600"));
        return;
    }
    out = static_cast<float>(it->get<double>());
}

// Accepts JSON true and false only; 0, 1 and "true" are reported.
void readBool(const json& entry, std::string_view file, const char* field, std::optional<bool>& out,
              std::vector<std::string>& errors) {
    auto it = entry.find(field);
    if (it == entry.end()) return;
    if (!it->is_boolean()) {
        errors.push_back(dataError(file, "adSimulation", field, "must be true or false"));
        return;
    }
    out = it->get<bool>();
}

} // namespace

// Reports nothing itself: an empty result means an unusable value, and the caller words the error.
// The words match exactly, so "Fill" is refused.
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
    // One entry that is not a boolean rejects the whole list, so a script is never shortened
    // silently. An empty list is accepted and gives a script with no entries.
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

// Appends to the error list without clearing it, and returns the good entries even when others
// failed.
AdConfig parseAdConfig(const json& document, std::string_view file,
                       std::vector<std::string>& errors) {
    AdConfig config;
    if (!document.is_object()) {
        errors.push_back(dataError(file, "", "", "the top level must be an object"));
        return config;
    }
    // The two sections are independent: a bad "adverts" is reported and "adSimulation" is still
    // read.
    if (auto ads = document.find("adverts"); ads != document.end()) {
        if (!ads->is_object()) {
            errors.push_back(dataError(file, "", "adverts", "must be an object"));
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
        // Returning here loses nothing only because this is the last section; one read after it
        // would be skipped.
        if (!simIt->is_object()) {
            errors.push_back(dataError(file, "", "adSimulation", "must be an object"));
            return config;
        }
        const json& sim = *simIt;
        AdSimulation& out = config.simulation;
        readSeconds(sim, file, "loadDelaySeconds", out.loadDelaySeconds, errors);
        readSeconds(sim, file, "rewardSeconds", out.rewardSeconds, errors);
        readSeconds(sim, file, "autoCloseSeconds", out.autoCloseSeconds, errors);
        readBool(sim, file, "noNetwork", out.noNetwork, errors);
        readBool(sim, file, "secondNetworkReady", out.secondNetworkReady, errors);
        // Only whole numbers without a sign pass: 5 is taken, while -1 and 5.0 are refused. The
        // value is compared as 64 bits before narrowing, since 4294967296 would otherwise wrap to
        // 0.
        if (auto seed = sim.find("seed"); seed != sim.end()) {
            if (seed->is_number_unsigned() &&
                seed->get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max())
                out.seed = static_cast<std::uint32_t>(seed->get<std::uint64_t>());
            else
                errors.push_back(dataError(file, "adSimulation", "seed",
                                           "must be a whole number from 0 to 4294967295"));
        }
        if (auto fill = sim.find("fill"); fill != sim.end()) {
            if (!fill->is_object()) {
                errors.push_back(dataError(file, "adSimulation", "fill", "must be an object"));
            } else {
                // Pairs the names used in the document with the formats. Other names under "fill"
                // are ignored without an error.
                const std::pair<const char*, AdFormat> formats[] = {
                    {"banner", AdFormat::Banner},
                    {"interstitial", AdFormat::Interstitial},
                    {"native", AdFormat::NativeExpress},
                    {"rewarded", AdFormat::RewardedVideo}};
                for (const auto& [name, format] : formats) {
                    auto it = fill->find(name);
                    if (it == fill->end()) continue;
                    // A refused rule leaves its format out of the map, so applying the
                    // configuration keeps the rule already in force.
                    if (auto rule = parseFillRule(*it))
                        out.fill[format] = std::move(*rule);
                    else
                        errors.push_back(dataError(file, "adSimulation",
                                                   std::string("fill.") + name,
                                                   "must be a rate from 0 to 1, \"fill\", "
                                                   "\"fail\" or a list of true/false"));
                }
            }
        }
    }
    return config;
}

// Both steps write to the same error text. A failed read skips the parse, so the message logged is
// that of the step that failed.
AdConfig loadAdConfig(const std::filesystem::path& file, Log& log) {
    const std::string name = file.string();
    std::string error;
    const auto text = readTextFile(file, error);
    const auto document = text ? parseJsonText(*text, name, error) : std::nullopt;
    if (!document) {
        log.error(error + "; built-in defaults are used");
        return {};
    }
    std::vector<std::string> errors;
    AdConfig config = parseAdConfig(*document, name, errors);
    for (const auto& e : errors)
        log.error(e);
    return config;
}

} // namespace hr
