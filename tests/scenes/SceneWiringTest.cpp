// The scenes as the game's code expects them: the objects its fields and operations name, the
// lists GameManager reads with their lengths, the level content a chosen level brings, and a
// truck to drive on a store in which none was ever chosen.
#include "content/SharedContent.h"
#include "frontend/LoadingScreen.h"
#include "frontend/MenuManager.h"
#include "levels/GameManager.h"
#include "levels/LevelTexts.h"
#include "objectives/FinishLevel.h"
#include "objectives/HazardZone.h"
#include "objectives/ParkingManager.h"
#include "objectives/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/StandardEngine.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/LevelRig.h"
#include "scenes/RouteGuidance.h"
#include "scenes/Scenes.h"
#include "scenes/SpareTruck.h"
#include "state/Keys.h"
#include "tools/MenuPilot.h"
#include "tools/ScriptRunner.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <sstream>

namespace hr {
namespace {

using testcontent::sharedContent;

// Loads the Menu or Game scene from the shared content on a headless host with Bullet physics,
// then checks what the scene built: named objects, the lists on GameManager, the truck, its
// trailer and the level's zones. A test picks mode, level and truck through the settings store,
// which must be written before the Game scene loads. Expected values mostly come from the same
// content the scenes are built from, so they follow a change of the campaign. The store outlives a
// scene load, while pointers into the scene have to be fetched again after each one.
class SceneWiring : public ::testing::Test {
  protected:
    SceneWiring() : engine_(config()), host_(engine_, 0.05f) {
        content_ = sharedContent();
        registerScenes(engine_, content_);
    }
    // Physics has to be chosen before the engine is constructed, so this is static and runs in the
    // initializer list.
    static EngineConfig config() {
        EngineConfig c;
        useBulletPhysics(c);
        return c;
    }
    // Loads the game scene for a mode and level, with the given truck (0: none chosen).
    void playLevel(int mode, int level, int truck = 0) {
        SettingsStore& s = SettingsStore::of(engine_);
        // Clearing the other five flags matters when one test plays several modes: a flag left
        // over from the previous call would leave two modes chosen.
        for (int k = 1; k <= 6; ++k)
            s.setInt(keys::modeFlag(k), k == mode ? 1 : 0);
        s.setInt(keys::levelKey(mode), level);
        // With 0 the key is left as it is, not cleared. On a fresh store that means no truck was
        // ever chosen; after an earlier call with a truck, that choice would remain.
        if (truck) s.setInt(keys::kVehicles, truck);
        ASSERT_TRUE(engine_.scenes().loadNow("Game"));
        host_.step(1);
    }
    // The path may be just the tail of the full one, and the first match wins. Hidden objects are
    // found as well, which lets tests ask for panels that are not open.
    SceneObject* at(std::string_view path) {
        auto all = ScriptRunner::findAll(engine_, path);
        return all.empty() ? nullptr : all.front();
    }
    bool active(std::string_view path) {
        SceneObject* o = at(path);
        return o && o->activeInHierarchy();
    }

    std::shared_ptr<const Content> content_;
    // The host is built on the engine, so the engine must be declared first. Destruction runs the
    // other way: host, engine, then this reference to the content.
    StandardEngine engine_;
    HeadlessHost host_;
};

TEST_F(SceneWiring, TheMenuCarriesEveryNamedPanelButtonAndCard) {
    ASSERT_TRUE(engine_.scenes().loadNow("Menu"));
    host_.step(1);
    for (const char* name : {"mainMenu",
                             "modepanel",
                             "loadingPanel",
                             "vehicleSelectionPanel",
                             "levelSelectionPanel",
                             "settingsPanel",
                             "coins_Text",
                             "sound_Toggle",
                             "ResultImage",
                             "Play",
                             "Settings",
                             "LevelSelection",
                             "Back",
                             "TiltA",
                             "Steering",
                             "Arrows",
                             "RateUs",
                             "BackModes",
                             "NextLevel",
                             "Next",
                             "ShowRewardedAd",
                             "Quit",
                             "Low",
                             "Good",
                             "High"})
        EXPECT_NE(at(name), nullptr) << name;
    for (int mode = 1; mode <= 6; ++mode) {
        const std::string grid = "gameModes" + std::to_string(mode);
        ASSERT_NE(at(grid), nullptr) << grid;
        EXPECT_NE(at("Modes" + std::to_string(mode)), nullptr);
        for (int n = 1; n <= levelCount(mode); ++n)
            EXPECT_NE(at(grid + "/" + levelButtonName(mode, n)), nullptr) << mode << ":" << n;
        // The button one past the last level must be missing. Together with the loop above, this
        // ties the grid's length to levelCount.
        EXPECT_EQ(at(grid + "/" + levelButtonName(mode, levelCount(mode) + 1)), nullptr);
    }
    for (int k = 1; k <= 10; ++k)
        for (const char* child : {"Select", "BuyWeapon", "Buy", "NextWeapon", "PrevWeapon"})
            EXPECT_NE(at(std::to_string(k) + "/" + child), nullptr) << k << "/" << child;
    MenuManager* menu = MenuManager::current(engine_);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->vehicles.size(), 10u);
    EXPECT_EQ(menu->gameModes.size(), 6u);
    auto* loading = at("loadingPanel")->getComponent<LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->loadScene, "Game");
    // On a fresh store only the first level of each mode is open.
    for (int mode = 1; mode <= 6; ++mode) {
        const std::string grid = "gameModes" + std::to_string(mode) + "/";
        EXPECT_TRUE(host_.findButton(grid + levelButtonName(mode, 1))->interactable) << mode;
    }
}

TEST_F(SceneWiring, TruckPricesRiseToAThirdOfWhatTheCampaignPays) {
    ASSERT_TRUE(engine_.scenes().loadNow("Menu"));
    host_.step(1);
    EXPECT_FALSE(at("1/BuyWeapon")->activeSelf()); // truck 1 is free
    int last = 0;
    for (int k = 2; k <= 10; ++k) {
        const Text* price = at(std::to_string(k) + "/BuyWeapon")->getComponent<Text>();
        ASSERT_NE(price, nullptr);
        // stoi stops at the first character that is no digit, so a text such as "4000 coins" would
        // still give 4000. Turning the number back into text and comparing catches that.
        const int value = std::stoi(price->text);
        EXPECT_EQ(std::to_string(value), price->text); // a plain decimal the garage can read
        EXPECT_GT(value, last);
        // Keeping the previous price makes the prices strictly rising; after the loop it holds
        // truck 10's price, which the last check uses.
        last = value;
    }
    // 126 jobs at 3500 coins make 441000. A third is 147000, and the tolerance of 3 percent of the
    // whole is 13230, so the dearest truck may cost from 133770 to 160230.
    const double campaign = 126.0 * 3500.0;
    EXPECT_NEAR(last, campaign / 3.0, campaign * 0.03);
}

TEST_F(SceneWiring, TheGameSceneHoldsEveryListGameManagerReads) {
    playLevel(1, 1);
    GameManager* gm = GameManager::current(engine_);
    ASSERT_NE(gm, nullptr);
    for (int mode = 1; mode <= 6; ++mode) {
        const auto n = static_cast<std::size_t>(levelCount(mode));
        // Modes and levels count from 1 in the store and the plans but from 0 in these lists,
        // hence the minus one here and in the tests below.
        const GameManager::ModeLevels& lists = gm->modes[static_cast<std::size_t>(mode - 1)];
        EXPECT_EQ(lists.levels.size(), n);
        EXPECT_EQ(lists.spawnPoints.size(), n);
        ASSERT_EQ(lists.budgets.size(), n);
        const LevelPlan& last = content_->campaign.modes[static_cast<std::size_t>(mode - 1)].back();
        // A budget packs minutes into x and seconds into y. Comparing the last level's entry also
        // catches a list that is shifted against the plans.
        EXPECT_EQ(lists.budgets.back(), glm::vec2(last.minutes, last.seconds));
    }
    EXPECT_EQ(gm->vehicles.size(), 10u);
    ASSERT_EQ(gm->trailers.size(), 3u);
    EXPECT_GE(gm->trailers[0]->getComponent<Renderer>()->materials.size(), 2u);
    for (const char* name :
         {"levelCompletePanel", "gamePlayPanel", "ObjectivePanel", "pausePanel", "gameOverPanel",
          "Title", "Story", "coinsText", "ResultImage", "timerObj", "okay", "Pause", "Resume",
          "Restart", "MainMenu", "Next", "Quit"})
        EXPECT_NE(at(name), nullptr) << name;
    SceneObject* reward = at("levelCompletePanel/Reward");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getComponent<Text>()->text, "+3500 coins");
    // Only the chosen level is in play.
    int activeLevels = 0;
    // The sum runs over the levels of all modes, so a level left active in a mode that is not
    // being played fails the test too.
    for (const GameManager::ModeLevels& lists : gm->modes)
        for (const auto& l : lists.levels)
            activeLevels += l->activeSelf() ? 1 : 0;
    EXPECT_EQ(activeLevels, 1);
    EXPECT_TRUE(gm->modes[0].levels[0]->activeSelf());
    EXPECT_EQ(gm->title->text, levelText(1, 1)->title);
    auto* timer = gm->clockObject->getComponent<Timer>();
    // The scene has already been stepped once, yet the budget must still be whole: the clock may
    // not run before the briefing is closed.
    EXPECT_EQ(timer->minutes, static_cast<float>(content_->campaign.level(1, 1)->minutes));
    EXPECT_EQ(timer->seconds, static_cast<float>(content_->campaign.level(1, 1)->seconds));
}

TEST_F(SceneWiring, AFreshStoreStillGetsTheFreeTruckOnTheSpawnPoint) {
    // No truck is passed, so the store holds no choice and the scene has to supply one itself.
    playLevel(2, 3);
    GameManager* gm = GameManager::current(engine_);
    ASSERT_NE(gm, nullptr);
    int activeTrucks = 0;
    for (const auto& t : gm->vehicles)
        activeTrucks += t->activeSelf() ? 1 : 0;
    EXPECT_EQ(activeTrucks, 1);
    SceneObject* truck = gm->vehicles[0].get();
    EXPECT_TRUE(truck->activeInHierarchy());
    EXPECT_EQ(gm->selectedVehicle.get(), truck);
    EXPECT_TRUE(truck->compareTag("Player"));
    // Mode 2, level 3 is entry 1, 2 of the lists. The check below allows a metre, as the truck has
    // had a physics step since it was placed.
    const glm::vec3 spawn = gm->modes[1].spawnPoints[2]->position();
    EXPECT_LT(glm::length(truck->position() - spawn), 1.0f);
    // The log line tells the spare truck apart from a chosen one; the next test, which does choose
    // a truck, expects it to be missing.
    EXPECT_TRUE(engine_.log().contains(SpareTruck::kLogLine));
}

TEST_F(SceneWiring, AChosenTruckDrivesAloneAndPullsTheLevelsTrailer) {
    playLevel(1, 2, 7);
    GameManager* gm = GameManager::current(engine_);
    ASSERT_NE(gm, nullptr);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(gm->vehicles[static_cast<std::size_t>(k - 1)]->activeSelf(), k == 7) << k;
    EXPECT_FALSE(engine_.log().contains(SpareTruck::kLogLine));
    auto* controller = gm->vehicles[6]->getComponent<VehicleController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->trailer(), nullptr);
    // Compares object identity: the trailer on the hitch must be the very one in the manager's
    // list, not another of the same kind.
    EXPECT_EQ(&controller->trailer()->object(), gm->trailers[0].get());
    // The hitch must be closed as well as assigned, so truck and trailer have to be placed to
    // match, within 5 cm.
    EXPECT_LT(controller->hitchGap(), 0.05f);
    EXPECT_FALSE(gm->trailers[1]->activeSelf());
    EXPECT_FALSE(gm->trailers[2]->activeSelf());
}

TEST_F(SceneWiring, AJobThatSaysTheTankIsFilledHaulsTheCargosMass) {
    struct Case {
        int mode, level;
        // Index into the manager's trailer list, not a trailer number counted from 1.
        std::size_t trailer;
        bool filled;
    };
    // going to fill up; filled, to the refinery; the gas tanker filled; the flatbed with logs
    for (const Case c : {Case{1, 2, 0, false}, Case{1, 3, 0, true}, Case{2, 3, 1, true},
                         Case{3, 2, 2, true}, Case{3, 3, 2, false}}) {
        playLevel(c.mode, c.level);
        // Each case loads the scene anew, so manager and trailer must be looked up again; pointers
        // from the case before belong to the replaced scene.
        GameManager* gm = GameManager::current(engine_);
        ASSERT_NE(gm, nullptr);
        auto* trailer = gm->trailers[c.trailer]->getComponent<Trailer>();
        ASSERT_NE(trailer, nullptr);
        EXPECT_EQ(trailer->filled(), c.filled) << c.mode << ":" << c.level;
        const TrailerData& d = trailer->data();
        // The flag alone would not change how the truck drives, so the rigid body is checked too:
        // the empty mass, plus the cargo's mass only when filled.
        EXPECT_FLOAT_EQ(trailer->object().getComponent<RigidBody>()->mass(),
                        d.massKg + (c.filled ? d.cargoKg : 0.0f))
            << c.mode << ":" << c.level;
    }
}

TEST_F(SceneWiring, CargoJobsLoadTheFlatbedWithWhatTheyCarry) {
    playLevel(3, 2); // deliver the tree logs
    GameManager* gm = GameManager::current(engine_);
    ASSERT_NE(gm, nullptr);
    SceneObject* flatbed = gm->trailers[2].get();
    EXPECT_TRUE(flatbed->activeSelf());
    SceneObject* loads = flatbed->findChild("Loads");
    ASSERT_NE(loads, nullptr);
    // Every kind of load is a child of the flatbed, and the job switches on just the one it
    // carries, so the others must be off.
    for (const auto& load : loads->children())
        EXPECT_EQ(load->activeSelf(), load->name() == "logs") << load->name();
}

TEST_F(SceneWiring, ALevelBringsItsZonesAndAParkingLevelItsBay) {
    playLevel(1, 4); // park the trailer at the warehouse
    SceneObject* level = GameManager::current(engine_)->modes[0].levels[3].get();
    ASSERT_NE(level, nullptr);
    SceneObject* bay = level->findChild("ParkingBay");
    ASSERT_NE(bay, nullptr);
    EXPECT_TRUE(bay->compareTag("Manager"));
    EXPECT_NE(bay->getComponent<ParkingManager>(), nullptr);
    SceneObject* zone = level->findChild("FinishZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_NE(zone->getComponent<FinishLevel>(), nullptr);
    EXPECT_FALSE(zone->activeSelf()); // opens once the truck is parked
    const LevelPlan& plan = *content_->campaign.level(1, 4);
    // The children are numbered from 1, so the one named after the list's size is the last. This
    // needs a level that has at least one checkpoint and one pickup.
    EXPECT_NE(level->findChild("Checkpoint" + std::to_string(plan.checkpoints.size())), nullptr);
    EXPECT_NE(level->findChild("Pickup" + std::to_string(plan.pickups.size())), nullptr);
    // The other levels' zones are not built until they are played.
    EXPECT_EQ(GameManager::current(engine_)->modes[0].levels[4]->childCount(), 0u);
}

TEST_F(SceneWiring, GantriesAndSignsStopACamerasViewButNotTheTruck) {
    // the first job with a checkpoint: a line along the road under its beam, and one through
    // the beam and through a works' sign board
    int levelNumber = 0;
    // Stops at the first level whose plan has a checkpoint, so the test keeps working when the
    // campaign moves its checkpoints. The assertion after it covers finding none.
    for (int l = 1; l <= 21 && !levelNumber; ++l)
        if (const LevelPlan* p = content_->campaign.level(1, l); p && !p->checkpoints.empty())
            levelNumber = l;
    ASSERT_GT(levelNumber, 0);
    playLevel(1, levelNumber);
    SceneObject* level = GameManager::current(engine_)->modes[0].levels[levelNumber - 1].get();
    SceneObject* gate = level->findChild("Checkpoint1");
    ASSERT_NE(gate, nullptr);
    PhysicsWorld& physics = engine_.scenes().active()->physics();
    LineFilter camera;
    // Makes a line test also hit things that block only a camera's view. The same line without
    // this filter must pass through the beam.
    camera.views = true;
    const glm::vec3 across = gate->rotation() * glm::vec3(0, 0, 1);
    auto through = [&](glm::vec3 at) {
        return std::pair{at - across * 10.0f, at + across * 10.0f};
    };
    const glm::vec3 beam = gate->transformPoint({0.0f, 6.2f, 0.0f});
    const auto [beamFrom, beamTo] = through(beam);
    const auto seen = physics.lineTest(beamFrom, beamTo, camera);
    ASSERT_TRUE(seen) << "a camera's line passes through the gantry's beam";
    // The beam's middle is 10 m from the start, and the line stops at its near face, 0.15 m
    // earlier, so about 9.85 m is expected.
    EXPECT_NEAR(seen->distance, 10.0f - 0.15f, 0.05f);
    EXPECT_FALSE(physics.lineTest(beamFrom, beamTo)) << "the beam is not solid for wheels";
    // At 3 m the line runs below the beam; a blocking shape that filled the whole gateway would be
    // hit here.
    const auto [underFrom, underTo] = through(gate->transformPoint({0.0f, 3.0f, 0.0f}));
    EXPECT_FALSE(physics.lineTest(underFrom, underTo, camera)) << "the road under it is open";
    SceneObject* board = at("Sign/Board");
    ASSERT_NE(board, nullptr);
    const glm::vec3 face = board->rotation() * glm::vec3(0, 0, 1);
    // The point is raised 0.3 m in the board's own frame, so that the line meets its face however
    // the sign is turned.
    const glm::vec3 middle = board->transformPoint({0.0f, 0.3f, 0.0f});
    EXPECT_TRUE(physics.lineTest(middle - face * 10.0f, middle + face * 10.0f, camera))
        << "a camera's line passes through a works' sign";
}

TEST_F(SceneWiring, AClosedRoadIsBarredAtBothEndsWithAHazard) {
    const LevelPlan& plan = *content_->campaign.level(1, 5);
    ASSERT_EQ(plan.closedRoads.size(), 1u);
    playLevel(1, 5);
    SceneObject* level = GameManager::current(engine_)->modes[0].levels[4].get();
    int barriers = 0;
    for (const auto& child : level->children())
        if (child->name().rfind("RoadClosed", 0) == 0) {
            ++barriers;
            EXPECT_NE(child->getComponent<HazardZone>(), nullptr);
        }
    EXPECT_EQ(barriers, 2);
    LevelRig* rig = LevelRig::active(*engine_.scenes().active());
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->plan().level, 5);
}

TEST_F(SceneWiring, TheNavigationRouteLeadsToTheFinish) {
    playLevel(1, 6);
    SceneObject* truck = engine_.scenes().findWithTag("Player");
    ASSERT_NE(truck, nullptr);
    host_.step(1);
    const RouteGuidance* guidance = RouteGuidance::active(*engine_.scenes().active());
    ASSERT_TRUE(guidance && guidance->guide());
    // The route ahead starts near the truck and ends at the goal: its last point must lie within
    // half a metre of the finish site's pad, its first within 3 m of the truck.
    const std::vector<glm::vec2> route = guidance->guide()->ahead();
    ASSERT_GE(route.size(), 2u);
    const Site* finish = content_->world.site(content_->campaign.level(1, 6)->finish);
    EXPECT_LT(glm::length(route.back() - finish->pad), 0.5f);
    EXPECT_LT(glm::length(route.front() - geo::flat(truck->position())), 3.0f);
    EXPECT_TRUE(guidance->guide()->arrow());
    EXPECT_EQ(roadLines(*content_).size(), content_->world.pieces.size());
}

} // namespace
} // namespace hr

namespace hr {
namespace {

TEST_F(SceneWiring, AScriptDrivesTheTruckWithThePedals) {
    playLevel(1, 1);
    SceneObject* truck = engine_.scenes().findWithTag("Player");
    ASSERT_NE(truck, nullptr);
    const glm::vec3 start = truck->position();
    // Collects what the runner prints, so that a failing script explains itself in the assertion's
    // message.
    std::ostringstream out;
    ScriptRunner runner(engine_, out);
    // Four seconds of full throttle, then four on the handbrake: the first part proves that the
    // truck moves, the second that it comes to rest.
    ASSERT_TRUE(runner.load("press okay\ndrive throttle=1 brake=0 steer=0 handbrake=0 for 4\n"
                            "drive throttle=0 brake=0 steer=0 handbrake=1 for 4\n"));
    // The runner has its turn before every step, so that pedal input is set when the physics moves
    // on; false means the script has ended. At 0.05 s a step, each four-second part takes about 80
    // steps.
    while (runner.beforeFrame(host_.frameTime()))
        host_.step(1);
    EXPECT_EQ(runner.exitCode(), 0) << out.str();
    const glm::vec3 moved = truck->position() - start;
    // Measured along the truck's heading, so rolling backwards gives a negative value and fails,
    // however far it went.
    EXPECT_GT(glm::dot(moved, truck->forward()), 5.0f);
    auto* controller = truck->getComponent<VehicleController>();
    EXPECT_LT(controller->speedKmh(), 3.0f);
    EXPECT_EQ(controller->input().throttle, 0.0f); // the pedals are let go at the end
}

} // namespace
} // namespace hr
