// Every panel a player meets, in the window at a wide, a square-ish and a tall phone-like shape:
// no widget lies under the advert banner's strip or off the window, no label is too long for
// its rect, and each panel is saved as a screenshot.
#include "PngCheck.h"
#include "XvfbSupport.h"
#include "platform/services/StandardEngine.h"

#include "levels/GameManager.h"
#include "objectives/Timer.h"
#include "platform/adnet/AdConfig.h"
#include "platform/core/Scene.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/physics/BulletWorld.h"
#include "scenes/GameMapFeed.h"
#include "scenes/Scenes.h"
#include "tools/ScriptRunner.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace hr {
namespace {

namespace fs = std::filesystem;

// The walk through the game: "shot NAME" saves the window as NAME.png after checking it.
constexpr const char* kWalk = R"(ads interstitial=fail rewarded=fail second=none
set-store Coins int 1200
set-store RoboLevelCompleted int 13
wait 1
shot menu
press RateUs
wait 0.3
shot link-notice
press Settings
wait 0.2
shot settings
press settingsPanel/Back
press Play
wait 1
shot garage
press 1/NextWeapon
wait 1
shot garage-locked
press 2/PrevWeapon
press LevelSelection
wait 0.2
shot modes
press Modes1
wait 0.2
shot levels-mode1
press gameModes1/BackModes
press Modes2
wait 0.2
shot levels-mode2
press gameModes2/BackModes
press Modes3
wait 0.2
shot levels-mode3
press gameModes3/BackModes
press Modes4
wait 0.2
shot levels-mode4
press gameModes4/BackModes
press Modes5
wait 0.2
shot levels-mode5
press gameModes5/BackModes
press Modes6
wait 0.2
shot levels-mode6
press gameModes6/PlayM6Level1
wait 0.3
shot loading
set-store Mode1 int 1
set-store Mode6 int 0
set-store Level int 3
wait 8
expect-scene Game
wait 0.5
shot briefing
press okay
drive throttle=1 brake=0 steer=0 handbrake=0 for 2
shot driving
press Pause
wait 0.2
shot pause
press Resume
wait 0.2
invoke DropFunc
wait 0.2
shot won
press levelCompletePanel/Restart
wait 1
expect-scene Game
press okay
wait 0.5
expire-clock
wait 0.5
shot lost
set-store Level int 4
press gameOverPanel/Restart
wait 1
press okay
wait 0.5
invoke LevelComplete
wait 0.2
shot parked
)";

struct Shape {
    const char* name;
    int width, height;
};

void walkAt(const Shape& shape, const std::shared_ptr<const Content>& content,
            const fs::path& dir) {
    EngineConfig config;
    useBulletPhysics(config);
    StandardEngine engine(config);
    AdNetworks::of(engine).configure(
        loadAdConfig(fs::path(HAULROAD_DATA_DIR) / "config.json", engine.log()));
    registerScenes(engine, content);
    engine.graphics().setQualityLevel(0, true);

    std::ostringstream out;
    ScriptRunner runner(engine, out);
    constexpr float kFrame = 1.0f / 20.0f;
    DesktopContext* current = nullptr;
    std::vector<std::string> shots;
    runner.addCommand(ScriptRunner::hostCommand(
        "shot", "shot", 1, [&](const ScriptRunner::Args& a, std::string& problem) {
            if (!current) return false;
            for (const std::string& p : current->layoutProblems())
                ADD_FAILURE() << shape.name << ", " << a[0] << ": " << p;
            const fs::path file = dir / (std::string(shape.name) + "-" + a[0] + ".png");
            if (!current->saveScreenshot(file)) {
                problem = "no screenshot written to " + file.string();
                return false;
            }
            shots.push_back(file.string());
            return true;
        }));
    // Ends the level as the game does: the first live component of the active scene that
    // offers the operation (the finish zone's DropFunc, the controller's GameOverFunc).
    runner.addCommand(ScriptRunner::hostCommand(
        "invoke", "invoke", 1, [&](const ScriptRunner::Args& a, std::string& problem) {
            Component* found = nullptr;
            if (Scene* s = engine.scenes().active())
                s->forEachObject(
                    [&](SceneObject& o) {
                        for (const auto& c : o.components())
                            if (!found && o.activeInHierarchy() && c->live() &&
                                c->hasOperation(a[0]))
                                found = c.get();
                    },
                    false);
            if (found && found->call(a[0])) return true;
            problem = "nothing offers " + a[0];
            return false;
        }));
    // The level's countdown runs out in a moment, as if the player had dawdled.
    runner.addCommand(ScriptRunner::hostCommand(
        "expire-clock", "expire-clock", 0, [&](const ScriptRunner::Args&, std::string& problem) {
            GameManager* gm = GameManager::current(engine);
            SceneObject* clock = gm ? gm->clockObject.get() : nullptr;
            Timer* timer = clock ? clock->getComponent<Timer>() : nullptr;
            if (!timer) {
                problem = "no level clock";
                return false;
            }
            timer->minutes = 0.0f;
            timer->seconds = 0.1f;
            return true;
        }));
    ASSERT_TRUE(runner.load(kWalk, "panels")) << runner.message();

    DesktopOptions options = desktoptest::testWindow(shape.width, shape.height, kFrame);
    options.startScene = "Menu";
    DesktopHooks hooks;
    hooks.map = gameMapFeed(content);
    hooks.beforeFrame = [&](DesktopContext& ctx) {
        current = &ctx;
        return ctx.framesDrawn() == 0 || runner.beforeFrame(kFrame);
    };
    ASSERT_EQ(runDesktop(engine, options, hooks), 0);
    ASSERT_EQ(runner.status(), ScriptRunner::Status::Passed)
        << shape.name << ": " << runner.message() << "\n"
        << out.str();
    for (const auto& s : shots) {
        auto img = desktoptest::loadPng(s);
        ASSERT_TRUE(img) << s;
        EXPECT_FALSE(desktoptest::looksBlank(*img)) << s;
    }
}

TEST(PanelLayout, EveryPanelClearsTheBannerAndFitsItsLabelsAtEveryShape) {
    HR_UNDER_XVFB();
    auto loaded = loadContent(HAULROAD_DATA_DIR);
    ASSERT_TRUE(loaded) << loaded.error;
    const desktoptest::OutputDir dir("panels");
    // 16:9 at the reference size and smaller, 4:3, and a 9:19.5 phone held upright and on its
    // side, at its pixels and at its points (844 x 390, where the layout is the compact one)
    for (const Shape& shape : {Shape{"reference", 1280, 720}, Shape{"wide", 960, 540},
                               Shape{"square", 720, 540}, Shape{"phone", 332, 720},
                               Shape{"phone-side", 1170, 540}, Shape{"phone-across", 844, 390}})
        walkAt(shape, *loaded.value, dir);
}

} // namespace
} // namespace hr
