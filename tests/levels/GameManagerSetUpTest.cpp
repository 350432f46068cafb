// The level set-up from the stored choices: truck, level object, start pose, clock, texts,
// trailer looks and driving controls.
#include "TestGameScene.h"

#include "platform/vehicle/DrivingControls.h"
#include "state/Keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace hr {
namespace {

using testscene::GameSceneTest;

// Fills the store, loads the game scene and compares what the set-up left behind with a table row.
// Look names the trailer picture a row expects: the scene's own, oil or gas. Each row gets a scene
// of its own, and the order is fixed as store, load, compare, because the choices are read during
// the load. The test scene gives a level a clock made of its mode and level numbers, so a mix-up
// shows in the values. Later tests cover shared texts, missing scene data, the typed story and the
// driving controls.
enum class Look { Scene, Oil, Gas };

struct SetUpCase {
    const char* name;
    std::vector<std::pair<std::string_view, int>> stored;
    // Numbers of the trucks switched on, counted from 1; the scene's own truck is not listed here.
    std::vector<int> activeTrucks;
    int drivenTruck;                             // 0: the scene's own truck
    std::optional<std::pair<int, int>> placedAt; // mode and level of the spawn point used
    // Written as mode:level; two entries mean that two mode flags were set and both levels are on.
    std::vector<std::string> activeLevels;
    // The test scene uses the mode as minutes and the level as seconds, so mode 3 level 20 gives 3
    // and 20; 0 and 0 mean that no level set the clock.
    glm::vec2 clock;                          // minutes, seconds
    // Can differ from placedAt, since some levels share a text: mode 5 level 3 shows the one of
    // mode 1 level 46.
    std::optional<std::pair<int, int>> texts; // mode and level whose title and story show
    Look trailers;
};

void PrintTo(const SetUpCase& c, std::ostream* out) {
    *out << c.name;
}

class GameManagerSetUp : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(GameManagerSetUp, SetsUpTheStoredLevel) {
    const SetUpCase& c = GetParam();
    GameSceneTest t;
    for (const auto& [key, value] : c.stored)
        t.store().setInt(key, value);
    t.loadGame();
    const testscene::GameScene& g = t.game;

    EXPECT_EQ(g.activeTrucks(), c.activeTrucks);
    SceneObject* driven = t.manager().selectedVehicle.get();
    ASSERT_NE(driven, nullptr);
    EXPECT_EQ(driven, c.drivenTruck == 0 ? g.sceneTruck.get() : g.trucks[c.drivenTruck - 1].get());
    if (c.placedAt) {
        const auto [mode, level] = *c.placedAt;
        SceneObject* spawn = g.spawnsOf(mode)[level - 1].get();
        EXPECT_EQ(driven->position(), spawn->position());
        EXPECT_NEAR(driven->eulerAngles().y, testscene::spawnYaw(mode, level), 1e-3f);
    } else {
        // No valid level means no move: the scene's own truck stays at its starting place, a
        // chosen truck at the origin.
        EXPECT_EQ(driven->position(),
                  c.drivenTruck == 0 ? glm::vec3(-50.0f, 0.5f, 0.0f) : glm::vec3(0.0f));
    }
    EXPECT_EQ(g.activeLevels(), c.activeLevels);
    EXPECT_EQ(g.timer->minutes, c.clock.x);
    EXPECT_EQ(g.timer->seconds, c.clock.y);
    if (c.texts) {
        const LevelText* text = levelText(c.texts->first, c.texts->second);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(g.title->text, text->title);
        EXPECT_EQ(g.story->text, text->story);
    } else {
        // These are the texts the scene was built with; finding them shows that no briefing was
        // written.
        EXPECT_EQ(g.title->text, "scene title");
        EXPECT_EQ(g.story->text, "scene story");
    }

    // Trailer 0 wears its look on its second material, trailers 1 and 2 on their first.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Renderer& trailer = *g.trailers[static_cast<std::size_t>(i)];
        const Texture worn = trailer.materials[i == 0 ? 1 : 0].mainTexture();
        const std::string expected = c.trailers == Look::Scene ? "sceneTrailer"
                                     : c.trailers == Look::Oil ? "oil" + std::to_string(i)
                                                               : "gas" + std::to_string(i);
        ASSERT_TRUE(worn);
        EXPECT_EQ(worn->name, expected);
        if (i == 0) {
            EXPECT_EQ(trailer.materials[0].mainTexture()->name, "sceneTrailer");
        }
    }

    // The set-up always leaves the level frozen behind the briefing.
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(g.objectivePanel->activeSelf());
    EXPECT_FALSE(g.gamePlayPanel->activeSelf());
    EXPECT_EQ(GameManager::current(t.engine), &t.manager());
}

// Truck numbers 0 and 11 switch none on, yet the scene's own truck is still moved to the level's
// spawn point. The trailer look hangs on the mode flag and not on a valid level: mode 1 level 47
// gives oil with no level set up, mode 2 gives gas, and rows with just another mode keep the
// scene's look. A flag counts when it is exactly 1, so 2 skips the mode. With modes 1 and 6 set,
// spawn point, clock and texts come from mode 6 while the look stays oil.
const SetUpCase kSetUpCases[] = {
    {"Mode3Level20Truck4",
     {{keys::kMode3, 1}, {keys::kM3Level, 20}, {keys::kVehicles, 4}},
     {4},
     4,
     std::pair{3, 20},
     {"3:20"},
     {3.0f, 20.0f},
     std::pair{3, 20},
     Look::Scene},
    {"Mode1LevelOutOfRangeOnlyDressesTrailers",
     {{keys::kMode1, 1}, {keys::kLevel, 47}},
     {},
     0,
     std::nullopt,
     {},
     {0.0f, 0.0f},
     std::nullopt,
     Look::Oil},
    {"Mode2LevelAbsentOnlyDressesTrailers",
     {{keys::kMode2, 1}},
     {},
     0,
     std::nullopt,
     {},
     {0.0f, 0.0f},
     std::nullopt,
     Look::Gas},
    {"Mode6LevelZero",
     {{keys::kMode6, 1}, {keys::kM6Level, 0}},
     {},
     0,
     std::nullopt,
     {},
     {0.0f, 0.0f},
     std::nullopt,
     Look::Scene},
    {"Mode6LevelOnePastTheEnd",
     {{keys::kMode6, 1}, {keys::kM6Level, 9}},
     {},
     0,
     std::nullopt,
     {},
     {0.0f, 0.0f},
     std::nullopt,
     Look::Scene},
    {"Mode4LevelNegative",
     {{keys::kMode4, 1}, {keys::kM4Level, -1}},
     {},
     0,
     std::nullopt,
     {},
     {0.0f, 0.0f},
     std::nullopt,
     Look::Scene},
    // Both set-ups run, mode 1 first: both levels are active, the last one wins the rest.
    {"Mode1AndMode6Flags",
     {{keys::kMode1, 1},
      {keys::kMode6, 1},
      {keys::kLevel, 3},
      {keys::kM6Level, 2},
      {keys::kVehicles, 2}},
     {2},
     2,
     std::pair{6, 2},
     {"1:3", "6:2"},
     {6.0f, 2.0f},
     std::pair{6, 2},
     Look::Oil},
    {"Mode1AndMode2FlagsGasLookWins",
     {{keys::kMode1, 1}, {keys::kMode2, 1}, {keys::kLevel, 1}, {keys::kM2Level, 22}},
     {},
     0,
     std::pair{2, 22},
     {"1:1", "2:22"},
     {2.0f, 22.0f},
     std::pair{2, 22},
     Look::Gas},
    {"FlagOtherThanOneSkipsTheMode",
     {{keys::kMode1, 2}, {keys::kLevel, 5}, {keys::kVehicles, 1}},
     {1},
     1,
     std::nullopt,
     {},
     {0.0f, 0.0f},
     std::nullopt,
     Look::Scene},
    {"Truck10",
     {{keys::kVehicles, 10}},
     {10},
     10,
     std::nullopt,
     {},
     {0.0f, 0.0f},
     std::nullopt,
     Look::Scene},
    {"Truck11ActivatesNone",
     {{keys::kVehicles, 11}, {keys::kMode5, 1}, {keys::kM5Level, 3}},
     {},
     0,
     std::pair{5, 3},
     {"5:3"},
     {5.0f, 3.0f},
     std::pair{1, 46},
     Look::Scene},
    {"Truck0ActivatesNone",
     {{keys::kVehicles, 0}, {keys::kMode4, 1}, {keys::kM4Level, 21}},
     {},
     0,
     std::pair{4, 21},
     {"4:21"},
     {4.0f, 21.0f},
     std::pair{1, 46},
     Look::Scene},
    {"FreshStore", {}, {}, 0, std::nullopt, {}, {0.0f, 0.0f}, std::nullopt, Look::Scene},
};

// The row's name becomes the end of the test's name, so GoogleTest needs it unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GameManagerSetUp, ::testing::ValuesIn(kSetUpCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameManagerSetUpTexts, SharedRowsShowTheSameBriefing) {
    // Mode 4 level 21 and mode 5 level 3 are mode 1 level 46 again.
    for (auto [flag, levelKeyText, level] :
         {std::tuple{keys::kMode4, keys::kM4Level, 21}, std::tuple{keys::kMode5, keys::kM5Level, 3},
          std::tuple{keys::kMode1, keys::kLevel, 46}}) {
        // A new scene and store for each pass: a flag left from the pass before would run two
        // set-ups, and the later mode would win.
        GameSceneTest t;
        t.store().setInt(flag, 1);
        t.store().setInt(levelKeyText, level);
        t.loadGame();
        // Spelled out here, not taken from levelText, so that a change in the table itself is
        // noticed.
        EXPECT_EQ(t.game.title->text, "Transport the fuel!");
        EXPECT_EQ(t.game.story->text, "Diesel fuel is filled up, now transport the fuel to the "
                                      "construction site for the heavy machinery");
    }
}

TEST(GameManagerSetUpData, MissingSceneDataSkipsItsStepWithAClearLine) {
    // A scene that lacks the truck and the level's spawn point: the other steps still run.
    testscene::GameSceneOptions options;
    options.extra = [](Scene&, GameManager& m) {
        // Three trucks leave elements 0 to 2, and truck 7 needs element 6. Five spawn points leave
        // elements 0 to 4, and level 9 needs element 8; modes[2] is mode 3.
        m.vehicles.resize(3);
        m.modes[2].spawnPoints.resize(5);
    };
    GameSceneTest t(options);
    t.store().setInt(keys::kVehicles, 7);
    t.store().setInt(keys::kMode3, 1);
    t.store().setInt(keys::kM3Level, 9);
    t.store().setString(keys::kControls, "Tilt");
    t.loadGame();
    EXPECT_TRUE(t.engine.log().contains("GameManager: vehicles has no element 6"));
    EXPECT_TRUE(t.engine.log().contains("GameManager: spawnPointsM3 has no element 8"));
    EXPECT_EQ(t.game.activeLevels(), std::vector<std::string>{"3:9"});
    EXPECT_EQ(t.game.timer->minutes, 3.0f);
    EXPECT_EQ(t.game.title->text, levelText(3, 9)->title);
    // The stored controls must arrive too, which shows that neither gap ended the set-up early.
    EXPECT_EQ(DrivingControls::of(t.engine).selected, OnScreenControl::Tilt);
}

TEST(GameManagerBriefing, ATypewriterCreatedAfterTheSetUpTypesTheStory) {
    testscene::GameSceneOptions options;
    options.typeStory = true;
    GameSceneTest t(options);
    t.store().setInt(keys::kMode3, 1);
    t.store().setInt(keys::kM3Level, 1);
    t.loadGame();
    const std::string story(levelText(3, 1)->story);
    EXPECT_EQ(t.game.story->text, story.substr(0, 1));
    t.host.runFor(5.0f);
    EXPECT_EQ(t.game.story->text, story.substr(0, 1)) << "frozen behind the briefing";
    t.manager().okay();
    t.host.setFrameTime(TeleTyper::kSecondsPerUnit); // a frame per character
    // One character is already there, so two frames fewer than the length leave one character to
    // go: a story of 40 characters shows 39 after 38 frames, and the next step types the last.
    t.host.runFor(static_cast<float>(story.size() - 2) * TeleTyper::kSecondsPerUnit);
    EXPECT_EQ(t.game.story->text, story.substr(0, story.size() - 1));
    t.host.step();
    EXPECT_EQ(t.game.story->text, story);
}

struct ControlsCase {
    std::optional<std::string> stored;
    std::optional<OnScreenControl> selected; // none: the package keeps its choice
};

// Matching is exact: another letter case or a trailing space selects nothing.
TEST(GameManagerControls, StoredControlsReachTheVehiclePackage) {
    const ControlsCase cases[] = {
        {"Arrows", OnScreenControl::Buttons},
        {"Steering", OnScreenControl::SteeringWheel},
        {"Tilt", OnScreenControl::Tilt},
        {"tilt", std::nullopt},
        {"ARROWS", std::nullopt},
        {"Tilt ", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const ControlsCase& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        GameSceneTest t;
        if (c.stored) t.store().setString(keys::kControls, *c.stored);
        // A choice left over from before, which an unknown value must not touch.
        DrivingControls::of(t.engine).selected = OnScreenControl::SteeringWheel;
        t.loadGame();
        // The count is needed for "Steering": the leftover choice is the same wheel, so the
        // selected value alone could not show that a selection was made.
        EXPECT_EQ(DrivingControls::of(t.engine).selections, c.selected ? 1 : 0);
        EXPECT_EQ(DrivingControls::of(t.engine).selected,
                  c.selected.value_or(OnScreenControl::SteeringWheel));
    }
}

} // namespace
} // namespace hr
