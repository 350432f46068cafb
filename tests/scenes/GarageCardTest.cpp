// The garage card as a buyer sees it: the measured figures of the truck on show, and how many
// coins a purchase lacks.
#include "content/SharedContent.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Widgets.h"
#include "platform/services/StandardEngine.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace hr {
namespace {

// Runs the Menu scene on a headless host: the tests set coins in the settings store, press buttons
// by object path and read labels and visibility back. Scenes must be registered before the load,
// which happens in the constructor, so each test starts on a loaded menu. Coins set later still
// count for the next purchase without a reload.
class GarageCard : public ::testing::Test {
  protected:
    GarageCard() : host_(engine_, 1.0f / 30.0f) {
        registerScenes(engine_, testcontent::sharedContent());
        EXPECT_TRUE(engine_.scenes().loadNow("Menu"));
        host_.step(2);
    }
    std::string text(std::string_view path) {
        SceneObject* o = engine_.scenes().findPath(path);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    bool active(std::string_view path) {
        SceneObject* o = engine_.scenes().findPath(path);
        return o && o->activeInHierarchy();
    }
    StandardEngine engine_;
    HeadlessHost host_;
};

TEST_F(GarageCard, AFailedPurchaseSaysHowManyCoinsAreMissingAndTheLogLineStays) {
    SettingsStore::of(engine_).setInt(keys::kCoins, 2500);
    ASSERT_TRUE(host_.press("mainMenu/Play"));
    ASSERT_TRUE(host_.press("1/NextWeapon"));
    EXPECT_FALSE(active("2/MissingCoins")) << "nothing said before a press";
    ASSERT_TRUE(host_.press("2/BuyWeapon"));
    EXPECT_TRUE(engine_.log().contains("Your coins less than the vehcile price"));
    EXPECT_TRUE(active("2/MissingCoins"));
    EXPECT_EQ(text("2/MissingCoins"), "You need 1500 more coins"); // truck 2 costs 4000
    EXPECT_EQ(SettingsStore::of(engine_).getInt(keys::kCoins, 0), 2500);

    // browsing away and back starts the card afresh
    ASSERT_TRUE(host_.press("2/NextWeapon"));
    ASSERT_TRUE(host_.press("3/PrevWeapon"));
    EXPECT_FALSE(active("2/MissingCoins"));

    // enough coins: bought, and nothing said
    SettingsStore::of(engine_).setInt(keys::kCoins, 4000);
    // The balance equals the price, 4000 against 4000, so the purchase must accept an exact match.
    ASSERT_TRUE(host_.press("2/BuyWeapon"));
    EXPECT_EQ(SettingsStore::of(engine_).getString("2", ""), "Unlocked");
    EXPECT_FALSE(active("2/MissingCoins"));
}

TEST_F(GarageCard, ShowsTheMeasuredFiguresOfEachTruck) {
    const auto content = testcontent::sharedContent();
    ASSERT_EQ(content->truckFigures.size(), static_cast<std::size_t>(kTruckCount))
        << "truckFigures.json is read";
    EXPECT_EQ(text("1/Figures/TopSpeed/Figure"), "Top speed 79 km/h");
    ASSERT_TRUE(host_.press("mainMenu/Play"));
    // Each press moves one card on, from 1 up to kTruckCount, so the last truck's card is the one
    // left open.
    for (int k = 1; k < kTruckCount; ++k)
        ASSERT_TRUE(host_.press(std::to_string(k) + "/NextWeapon"));
    const TruckFigures& f = content->truckFigures.back();
    char expected[64];
    // The expected text is formatted from the loaded content, to one decimal, so new measurements
    // need no change here.
    std::snprintf(expected, sizeof expected, "0-50 km/h %.1f s",
                  static_cast<double>(f.to50Seconds));
    EXPECT_EQ(text("10/Figures/PullAway/Figure"), expected);
}

} // namespace
} // namespace hr
