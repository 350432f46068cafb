// The parking finish menu: Continue, Retry and Exit.
#include "objectives/ParkingFinishMenu.h"
#include "objectives/ParkingManager.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/SceneObject.h"
#include "platform/services/StandardEngine.h"
#include "state/Keys.h"

#include <gtest/gtest.h>
#include <limits>

namespace hr {
namespace {

// Presses the buttons of a finish menu in a small scene and checks what they write and which scene
// follows. A button's effects come in two stages: the label and the stored level id change at
// once, while the scene load waits for the next host step. The scene builder counts its runs in
// yardLoads_ and points the raw pointers at the new objects, so after a move to another scene they
// are usable again only once Yard has been loaded.
class ParkingFinishMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_.scenes().registerScene("Yard", [this](Scene& s) {
            ++yardLoads_;
            SceneObject& bay = s.createObject("Bay");
            bay.setTag("Manager");
            bay_ = &bay.addComponent<ParkingManager>();
            SceneObject& menu = s.createObject("FinishMenu");
            label_ = &menu.createChild("LoadingText").addComponent<Text>();
            menu_ = &menu.addComponent<ParkingFinishMenu>();
            menu_->loadingLabel = label_->ref<Text>();
        });
        engine_.scenes().registerScene("Garage", [](Scene& s) { s.createObject("Showroom"); });
        engine_.scenes().registerScene("Depot", [](Scene& s) { s.createObject("Depot"); });
        ASSERT_TRUE(engine_.scenes().loadNow("Yard"));
        // The load above already ran the builder once; starting again from zero leaves only
        // reloads caused by the menu in the count.
        yardLoads_ = 0;
    }

    StandardEngine engine_;
    HeadlessHost host_{engine_, 0.1f};
    int yardLoads_ = 0;
    ParkingManager* bay_ = nullptr;
    Text* label_ = nullptr;
    ParkingFinishMenu* menu_ = nullptr;
};

TEST_F(ParkingFinishMenuTest, FindsTheBayAtTheEndOfTheFirstFrame) {
    EXPECT_EQ(menu_->garageName, "Garage");
    EXPECT_FALSE(menu_->manager);
    host_.step();
    EXPECT_EQ(menu_->manager.get(), bay_);
}

TEST_F(ParkingFinishMenuTest, ContinueTwiceCountsTwiceAndReloadsOnce) {
    host_.step();
    ASSERT_TRUE(menu_->call("Continue"));
    // Both presses fall in one frame, so each adds one to the id (0 to 1 to 2), but the two load
    // requests end in a single load.
    ASSERT_TRUE(menu_->call("Continue"));
    EXPECT_EQ(label_->text, "Loading...");
    EXPECT_EQ(SettingsStore::of(engine_).getInt(keys::kLevelID, 0), 2);
    EXPECT_EQ(yardLoads_, 0); // the load happens at the end of the frame
    host_.step();
    EXPECT_EQ(yardLoads_, 1);
    EXPECT_EQ(engine_.scenes().activeName(), "Yard");
}

TEST_F(ParkingFinishMenuTest, ContinueKeepsTheLargestLevelIdInsteadOfOverflowing) {
    SettingsStore::of(engine_).setInt(keys::kLevelID, std::numeric_limits<std::int32_t>::max());
    menu_->carryOn();
    EXPECT_EQ(SettingsStore::of(engine_).getInt(keys::kLevelID, 0),
              std::numeric_limits<std::int32_t>::max());
}

TEST_F(ParkingFinishMenuTest, RetryReloadsWithoutCounting) {
    // Starting from 5 rather than an absent key shows both an unwanted increment and an unwanted
    // reset.
    SettingsStore::of(engine_).setInt(keys::kLevelID, 5);
    ASSERT_TRUE(menu_->call("Retry"));
    EXPECT_EQ(label_->text, "Loading...");
    host_.step();
    EXPECT_EQ(yardLoads_, 1);
    EXPECT_EQ(SettingsStore::of(engine_).getInt(keys::kLevelID, 0), 5);
}

TEST_F(ParkingFinishMenuTest, ExitLoadsTheGarageSceneByName) {
    struct Case {
        std::string garage;
        std::string expectedScene;
    };
    // With an unknown scene name the label still changes, but no load follows and Yard stays
    // active.
    for (const Case& c :
         {Case{"Garage", "Garage"}, Case{"Depot", "Depot"}, Case{"NoSuchScene", "Yard"}}) {
        SCOPED_TRACE(c.garage);
        ASSERT_TRUE(engine_.scenes().loadNow("Yard"));
        menu_->garageName = c.garage;
        ASSERT_TRUE(menu_->call("Exit"));
        EXPECT_EQ(label_->text, "Loading...");
        host_.step();
        EXPECT_EQ(engine_.scenes().activeName(), c.expectedScene);
    }
    EXPECT_FALSE(SettingsStore::of(engine_).has(keys::kLevelID));
}

TEST_F(ParkingFinishMenuTest, ButtonsWorkWithoutALabel) {
    // The label is optional: with an empty reference the reload must still go through.
    menu_->loadingLabel.reset();
    menu_->retry();
    host_.step();
    EXPECT_EQ(yardLoads_, 1);
}

} // namespace
} // namespace hr
