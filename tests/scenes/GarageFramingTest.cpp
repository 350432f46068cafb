// The garage camera keeps the truck on show clear of the truck cards that cover the right of
// the screen while the garage panel is open.
#include "content/SharedContent.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/ObjectPath.h"
#include "platform/services/StandardEngine.h"
#include "scenes/GarageStage.h"
#include "scenes/Scenes.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

namespace hr {
namespace {

TEST(GarageFraming, TheTruckMovesIntoTheMiddleOfWhatTheCardsLeaveFree) {
    struct Case {
        float width, height, expected;
    };
    // 500 reference units of a 1280 x 720 canvas scaled to fit the screen.
    for (const Case& c : {Case{1280, 720, -500.0f / 1280}, Case{2560, 1080, -750.0f / 2560},
                          Case{1024, 768, -400.0f / 1024}, Case{0, 0, 0}})
        EXPECT_FLOAT_EQ(GarageFraming::screenShift(500, c.width, c.height), c.expected)
            << c.width << " x " << c.height;
    EXPECT_FLOAT_EQ(GarageFraming::screenShift(5000, 1280, 720), -1.0f) << "never past the edge";
    // a phone's widgets, larger than the fitted canvas's, cover more of its screen
    EXPECT_FLOAT_EQ(GarageFraming::screenShift(500, 844, 390, 0.75f), -375.0f / 844);
}

class GarageFramingScene : public ::testing::Test {
  protected:
    GarageFramingScene() : host_(engine_, 1.0f / 30.0f) {
        registerScenes(engine_, testcontent::sharedContent());
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30.0f); ++i) {
            host_.nextInput().screenSize = {1280.0f, 720.0f};
            host_.step(1);
        }
    }
    // Where the truck on show appears across the screen: -1 at the left edge, 1 at the right.
    float truckAcrossScreen() {
        SceneObject* camera = engine_.scenes().findPath("Main Camera");
        SceneObject* truck = engine_.scenes().findPath("Garage/GarageTruck1");
        if (!camera || !truck) return NAN;
        const glm::vec3 v =
            glm::inverse(camera->rotation()) * (truck->position() - camera->position());
        const float fov = glm::radians(camera->getComponent<Camera>()->lens.fieldOfViewDegrees);
        return v.x / (v.z * std::tan(fov * 0.5f) * 1280.0f / 720.0f);
    }
    StandardEngine engine_;
    HeadlessHost host_;
};

TEST_F(GarageFramingScene, OpeningTheGarageSlidesTheTruckLeftAndBackingOutBringsItBack) {
    ASSERT_TRUE(engine_.scenes().loadNow("Menu"));
    run(1.0f);
    EXPECT_NEAR(truckAcrossScreen(), 0.0f, 0.02f) << "the main menu shows it in the middle";

    ASSERT_TRUE(host_.press("mainMenu/Play"));
    run(1.5f);
    EXPECT_NEAR(truckAcrossScreen(), GarageFraming::screenShift(500, 1280, 720), 0.03f);

    ASSERT_TRUE(host_.press("vehicleSelectionPanel/Back"));
    run(1.5f);
    EXPECT_NEAR(truckAcrossScreen(), 0.0f, 0.02f);
}

} // namespace
} // namespace hr
