// Steering right in the desktop window: from a known pose (at the origin, facing north, seen by
// a fixed camera from behind) the truck's heading turns towards east and its picture moves to
// the right of the screen, as the world's frame says. And the driven truck is followed the way
// the scene's camera says.
#include "PngCheck.h"
#include "XvfbSupport.h"
#include "platform/services/StandardEngine.h"

#include "content/VehicleCatalogue.h"
#include "platform/core/Camera.h"
#include "platform/core/ChaseView.h"
#include "platform/core/Media.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/TruckBuilder.h"
#include "platform/vehicle/VehicleController.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace hr {
namespace {

namespace fs = std::filesystem;

struct RedPixels {
    int count = 0;
    float column = -1.0f; // mean column; -1 when too few show
};

// The cab's red pixels.
RedPixels cabPixels(const PixelImage& img) {
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint32_t c = img.at(x, y);
            const int r = static_cast<int>(c >> 24), g = static_cast<int>((c >> 16) & 0xff),
                      b = static_cast<int>((c >> 8) & 0xff);
            if (r > 80 && r > 2 * g && r > 2 * b) {
                sum += x;
                ++count;
            }
        }
    return {count, count > 20 ? static_cast<float>(sum / count) : -1.0f};
}

float cabColumn(const PixelImage& img) {
    return cabPixels(img).column;
}

float headingDegrees(const SceneObject& o) {
    const glm::vec3 f = o.rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z)); // 0 north, 90 east
}

// A flat yard, drawn and solid, 400 m across round the origin.
void addFlatYard(Scene& s) {
    SceneObject& ground = s.createObject("Ground");
    ground.setLocalScale({400, 1, 400});
    ground.addComponent<Renderer>().shape = MeshShape::Plane;
    SceneObject& solid = s.createObject("GroundCollider");
    solid.setPosition({0, -1, 0});
    solid.addComponent<Collider>(Shape::box({500, 1, 500}));
}

TEST(DesktopSteering, SteeringRightTurnsTheTruckRightInTheWorldAndOnScreen) {
    HR_UNDER_XVFB();
    const VehicleCatalogueResult vehicles =
        loadVehicleCatalogue(std::string(HAULROAD_DATA_DIR) + "/vehicles.json");
    ASSERT_TRUE(vehicles) << vehicles.error;
    EngineConfig config;
    useBulletPhysics(config);
    StandardEngine engine(config);
    VehicleController* truck = nullptr;
    engine.scenes().registerScene("Yard", [&](Scene& s) {
        addFlatYard(s);
        // behind the truck and above it, looking north and down
        SceneObject& camera = s.createObject("Main Camera");
        camera.setPosition({0, 30, -35});
        camera.setRotation(glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0)));
        TruckOptions options;
        options.tag = "Probe"; // not the player's: the scene's camera stays on
        truck = buildTruck(s, *vehicles.catalogue->truck(1), nullptr, options).controller;
    });
    engine.scenes().loadNow("Yard");
    ASSERT_NE(truck, nullptr);
    SceneObject& body = truck->object();

    const desktoptest::OutputDir dir("desktop-steering");
    DesktopOptions options = desktoptest::testWindow(640, 360, 1.0f / 30.0f);
    options.maxFrames = 100;
    float startHeading = 0.0f, endHeading = 0.0f;
    glm::vec3 endPosition{0.0f};
    bool savedBefore = false, savedAfter = false;
    DesktopHooks hooks;
    hooks.beforeFrame = [&](DesktopContext&) {
        DriverInput in;
        in.throttle = 0.6f;
        in.steer = 1.0f; // full right
        truck->setInput(in);
        return true;
    };
    hooks.afterFrame = [&](DesktopContext& ctx) {
        if (ctx.framesDrawn() == 1) {
            savedBefore = ctx.saveScreenshot(dir / "before.png");
            startHeading = headingDegrees(body);
        }
        if (ctx.framesDrawn() == options.maxFrames) {
            savedAfter = ctx.saveScreenshot(dir / "after.png");
            endHeading = headingDegrees(body);
            endPosition = body.position();
        }
    };
    ASSERT_EQ(runDesktop(engine, options, hooks), 0);
    ASSERT_TRUE(savedBefore && savedAfter);

    EXPECT_NEAR(startHeading, 0.0f, 1.0f);
    EXPECT_GT(endHeading, startHeading + 20.0f) << "steering right turned the truck left";
    EXPECT_GT(endPosition.x, 1.0f) << "the truck did not head east";
    const auto before = desktoptest::loadPng(dir / "before.png");
    const auto after = desktoptest::loadPng(dir / "after.png");
    ASSERT_TRUE(before && after);
    const float from = cabColumn(*before), to = cabColumn(*after);
    ASSERT_GE(from, 0.0f) << "the cab is not in the first picture";
    ASSERT_GE(to, 0.0f) << "the cab is not in the last picture";
    EXPECT_NEAR(from, 320.0f, 40.0f) << "the truck starts in the middle of the picture";
    EXPECT_GT(to, from + 30.0f) << "on screen the truck went left";
}

// A yard with the player's truck and a camera, seen by the host for a few frames; the picture.
// The camera carries a chase view and a lens when they are given.
std::optional<PixelImage> chasedTruck(const std::optional<ChaseTuning>& tuning,
                                      const std::optional<Lens>& lens, const fs::path& file) {
    const VehicleCatalogueResult vehicles =
        loadVehicleCatalogue(std::string(HAULROAD_DATA_DIR) + "/vehicles.json");
    if (!vehicles) return std::nullopt;
    EngineConfig config;
    useBulletPhysics(config);
    StandardEngine engine(config);
    engine.scenes().registerScene("Yard", [&](Scene& s) {
        addFlatYard(s);
        SceneObject& camera = s.createObject("Main Camera");
        camera.setPosition({0, 30, -35});
        if (tuning) camera.addComponent<ChaseView>().tuning = *tuning;
        if (lens) camera.addComponent<Camera>().lens = *lens;
        buildTruck(s, *vehicles.catalogue->truck(1), nullptr, TruckOptions{});
    });
    engine.scenes().loadNow("Yard");
    DesktopOptions options = desktoptest::testWindow(640, 360, 1.0f / 30.0f);
    options.maxFrames = 10;
    bool saved = false;
    DesktopHooks hooks;
    hooks.afterFrame = [&](DesktopContext& ctx) {
        if (ctx.framesDrawn() == options.maxFrames) saved = ctx.saveScreenshot(file);
    };
    if (runDesktop(engine, options, hooks) != 0 || !saved) return std::nullopt;
    return desktoptest::loadPng(file);
}

TEST(DesktopChase, TheDrivenTruckIsFramedAsTheScenesCameraSays) {
    HR_UNDER_XVFB();
    const desktoptest::OutputDir dir("desktop-chase");
    ChaseTuning distant;
    distant.nearView.behind += 40.0f;
    distant.nearView.rise += 10.0f;
    const auto usual = chasedTruck(std::nullopt, std::nullopt, dir / "usual.png");
    const auto told = chasedTruck(distant, std::nullopt, dir / "distant.png");
    ASSERT_TRUE(usual && told);
    const int near = cabPixels(*usual).count, far = cabPixels(*told).count;
    ASSERT_GT(near, 100) << "the cab does not show behind the usual chase camera";
    EXPECT_LT(far * 3, near) << "the scene's chase view did not take the camera further back";

    // The driving camera looks through the scene camera's lens: a narrow one draws the truck
    // larger, one whose far plane ends short of the truck draws none of it, and a lens left at
    // its defaults is the picture the host draws with no lens at all.
    const auto narrow = chasedTruck(std::nullopt, Lens{25.0f, 0.3f, 1000.0f}, dir / "narrow.png");
    const auto shortSight = chasedTruck(std::nullopt, Lens{60.0f, 0.3f, 4.0f}, dir / "short.png");
    const auto plain = chasedTruck(std::nullopt, Lens{}, dir / "plain.png");
    ASSERT_TRUE(narrow && shortSight && plain);
    EXPECT_GT(cabPixels(*narrow).count, near * 3) << "the scene's lens did not narrow the view";
    EXPECT_LT(cabPixels(*shortSight).count * 20, near)
        << "the truck was drawn beyond the far plane of the scene's lens";
    EXPECT_LT(desktoptest::differingShare(*plain, *usual), 0.01);
}

} // namespace
} // namespace hr
