// The advert configuration file: identifiers, the cross-promotion link and the simulation
// settings; bad entries are errors naming file, entry and field.
#include "platform/adnet/AdConfig.h"
#include "platform/adnet/AdNetworks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace hr {
namespace {

using nlohmann::json;

// Feeds real and deliberately bad input to the two readers and checks both the values that come
// out and the exact error texts. loadAdConfig takes a path and reports into a Log, while
// parseAdConfig takes parsed JSON and appends its errors to a vector. Both still return a usable
// AdConfig after an error, with the rejected fields left unset. The last test hands such a config
// to AdNetworks::configure and runs one load to see the simulation settings take effect.
TEST(AdConfigTest, TheShippedFileIsValidAndComplete) {
    Log log;
    const AdConfig config =
        loadAdConfig(std::filesystem::path(HAULROAD_DATA_DIR) / "config.json", log);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    const AdSettings& s = config.settings;
    for (const auto* id : {&s.bannerAdId, &s.interstitialAdId, &s.nativeExpressAdViewID,
                           &s.rewardedAdID, &s.crossPromotionLink}) {
        // Stops the test here, because the next line dereferences the optional.
        ASSERT_TRUE(id->has_value());
        EXPECT_FALSE((*id)->empty());
    }
    // With start position 0, rfind can match only at the very beginning, so a result of 0 means
    // the link has this prefix.
    EXPECT_EQ(s.crossPromotionLink->rfind("market://details?id=", 0), 0u);
}

TEST(AdConfigTest, FillRulesReadRatesWordsAndScripts) {
    EXPECT_EQ(parseFillRule(json(0.25))->fillRate, 0.25);
    EXPECT_EQ(parseFillRule(json("fill"))->fillRate, 1.0);
    EXPECT_EQ(parseFillRule(json("fail"))->fillRate, 0.0);
    // A list becomes a script that keeps its order, one entry for each load.
    EXPECT_EQ(parseFillRule(json::parse("[true,false]"))->script, (std::vector<bool>{true, false}));
    // Out-of-range rates are refused, not clamped to 0 or 1, and a list must hold booleans, so
    // [1,0] is refused too.
    for (const char* bad : {"1.5", "-0.1", "\"maybe\"", "[1,0]", "null", "{}"})
        EXPECT_FALSE(parseFillRule(json::parse(bad))) << bad;
}

TEST(AdConfigTest, BadEntriesNameFileEntryAndFieldAndTheRestStillApplies) {
    const json doc = json::parse(R"({
        "adverts": {"bannerAdId": 12, "interstitialAdId": "inter"},
        "adSimulation": {"loadDelaySeconds": "soon", "seed": -1, "noNetwork": "yes",
                         "fill": {"interstitial": 2, "rewarded": "fail"},
                         "rewardSeconds": 4},
        "somethingElse": true
    })");
    std::vector<std::string> errors;
    const AdConfig c = parseAdConfig(doc, "config.json", errors);
    // Comparing the whole vector also fixes the order: noNetwork is reported before seed although
    // the text has them the other way round. The unknown key somethingElse adds no error.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "config.json: adverts: field \"bannerAdId\": must be a text",
                  "config.json: adSimulation: field \"loadDelaySeconds\": must be a number of "
                  "seconds from 0 to 3600",
                  "config.json: adSimulation: field \"noNetwork\": must be true or false",
                  "config.json: adSimulation: field \"seed\": must be a whole number from 0 to "
                  "4294967295",
                  "config.json: adSimulation: field \"fill.interstitial\": must be a rate from 0 "
                  "to 1, \"fill\", \"fail\" or a list of true/false"}));
    EXPECT_FALSE(c.settings.bannerAdId);
    EXPECT_EQ(c.settings.interstitialAdId, "inter");
    EXPECT_EQ(c.simulation.rewardSeconds, 4.0f);
    // The bad interstitial rule does not discard the rewarded rule beside it. The check also
    // guards at(), which throws on a missing key.
    ASSERT_EQ(c.simulation.fill.count(AdFormat::RewardedVideo), 1u);
    EXPECT_EQ(c.simulation.fill.at(AdFormat::RewardedVideo).fillRate, 0.0);
}

TEST(AdConfigTest, MissingOrBrokenFilesAreOneClearErrorAndTheDefaults) {
    const auto dir = std::filesystem::temp_directory_path() / "haulroad-adconfig-test";
    // Accepts a directory that already exists, as one does when an earlier run stopped at the
    // ASSERT before the cleanup.
    std::filesystem::create_directories(dir);
    const auto broken = dir / "broken.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadAdConfig opens the file.
    std::ofstream(broken) << "{ \"adverts\": ";
    Log log;
    const AdConfig a = loadAdConfig(dir / "absent.json", log);
    const AdConfig b = loadAdConfig(broken, log);
    // One line for each file, and the guard for the two index reads that follow.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("absent.json: cannot be read"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("broken.json: not valid JSON"), std::string::npos);
    EXPECT_FALSE(a.settings.bannerAdId);
    EXPECT_FALSE(b.simulation.loadDelaySeconds);
    std::filesystem::remove_all(dir);
}

TEST(AdConfigTest, ConfigureAppliesTheSimulationAndTheSettings) {
    const json doc = json::parse(R"({
        "adverts": {"crossPromotionLink": "market://details?id=x"},
        "adSimulation": {"loadDelaySeconds": 0, "secondNetworkReady": true,
                         "fill": {"interstitial": [false]}}
    })");
    std::vector<std::string> errors;
    Log log;
    AdNetworks ads(log);
    ads.configure(parseAdConfig(doc, "c.json", errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ads.settings().crossPromotionLink, "market://details?id=x");
    EXPECT_TRUE(ads.second().isReady());
    auto ad = ads.createInterstitial("u");
    ad->loadAd(AdRequest{});
    // With a delay of 0 an update of zero seconds is enough to end the load, and the script's
    // single false makes it fail.
    ads.update(0.0f);
    EXPECT_EQ(ad->loadState(), AdLoadState::Failed);
}

} // namespace
} // namespace hr
