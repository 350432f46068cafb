// A minimal "Game" scene for tests: a GameManager with every level object, spawn point and
// time budget of the six modes, ten trucks, three trailers, the panels with their buttons and
// the countdown clock; plus a stand-in "Menu" scene that takes the won level's Next request.
#pragma once

#include "levels/GameManager.h"
#include "levels/LevelTexts.h"
#include "levels/NextLevelRequest.h"
#include "objectives/TeleTyper.h"
#include "objectives/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Media.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Widgets.h"
#include "platform/services/StandardEngine.h"
#include "state/Trucks.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace hr::testscene {

// The spawn pose the builder gives level `level` of mode `mode`: every one is different.
inline glm::vec3 spawnPosition(int mode, int level) {
    return {100.0f * static_cast<float>(mode) + static_cast<float>(level), 0.5f, -3.0f};
}
inline float spawnYaw(int mode, int level) {
    return static_cast<float>(mode) * 10.0f + static_cast<float>(level);
}

struct GameSceneOptions {
    // The time budget of each level: x = minutes, y = seconds. By default x = mode and y =
    // level, so a check can tell which entry was used.
    std::function<glm::vec2(int mode, int level)> budget = [](int mode, int level) {
        return glm::vec2(static_cast<float>(mode), static_cast<float>(level));
    };
    // Called on each of the ten trucks (numbered from 1) after it is made, to give it a body.
    std::function<void(SceneObject& truck, int number)> dressTruck;
    // Called last, to add level content (finish zones, hazards, ...).
    std::function<void(Scene& scene, GameManager& manager)> extra;
    // Puts the story label on its own root after the manager, with a typewriter, so that it is
    // created after the manager has written the story.
    bool typeStory = false;
};

// Handles to what the latest load of the scene made.
struct GameScene {
    Ref<GameManager> manager;
    std::array<std::vector<Ref<SceneObject>>, kModeCount> levels;
    std::array<std::vector<Ref<SceneObject>>, kModeCount> spawns;
    std::vector<Ref<SceneObject>> trucks;
    Ref<SceneObject> sceneTruck; // the scene's own choice of selectedVehicle
    std::vector<Ref<Renderer>> trailers;
    Ref<SceneObject> pausePanel, levelCompletePanel, gameOverPanel, gamePlayPanel, objectivePanel,
        resultImage;
    Ref<Timer> timer;
    Ref<Text> timerLabel, title, story, coins;
    int loads = 0;

    const std::vector<Ref<SceneObject>>& levelsOf(int mode) const { return levels[mode - 1]; }
    const std::vector<Ref<SceneObject>>& spawnsOf(int mode) const { return spawns[mode - 1]; }
    // Level objects of every mode that are active now, as "mode:level".
    std::vector<std::string> activeLevels() const {
        std::vector<std::string> out;
        for (int mode = 1; mode <= kModeCount; ++mode)
            for (std::size_t i = 0; i < levels[mode - 1].size(); ++i)
                if (levels[mode - 1][i] && levels[mode - 1][i]->activeSelf())
                    out.push_back(std::to_string(mode) + ":" + std::to_string(i + 1));
        return out;
    }
    std::vector<int> activeTrucks() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < trucks.size(); ++i)
            if (trucks[i] && trucks[i]->activeSelf()) out.push_back(static_cast<int>(i) + 1);
        return out;
    }
};

// Trailer looks the builder hands the manager; named so that checks can read them back.
inline Texture trailerLook(int mode, int trailer) {
    return makeTexture((mode == 1 ? "oil" : "gas") + std::to_string(trailer), glm::vec4(1.0f));
}

inline void bindButton(SceneObject& parent, const std::string& name, GameManager& manager,
                       const std::string& operation) {
    auto& button = parent.createChild(name).addComponent<Button>();
    button.onClick.push_back([target = manager.ref<GameManager>(), operation] {
        if (GameManager* m = target.get()) m->call(operation);
    });
}

inline std::vector<Ref<SceneObject>>& listOf(GameManager& m, int mode, bool spawns) {
    const auto i = static_cast<std::size_t>(mode - 1);
    return spawns ? m.modes[i].spawnPoints : m.modes[i].levels;
}

inline std::vector<glm::vec2>& budgetsOf(GameManager& m, int mode) {
    return m.modes[static_cast<std::size_t>(mode - 1)].budgets;
}

inline void buildGameScene(Scene& scene, GameScene& out, const GameSceneOptions& options) {
    const int loads = out.loads + 1;
    out = GameScene();
    out.loads = loads;
    SceneObject& managerObject = scene.createObject("GameManager");
    GameManager& manager = managerObject.addComponent<GameManager>();
    out.manager = manager.ref<GameManager>();

    manager.oilTrailerLook0 = trailerLook(1, 0);
    manager.oilTrailerLook1 = trailerLook(1, 1);
    manager.oilTrailerLook2 = trailerLook(1, 2);
    manager.gasTrailerLook0 = trailerLook(2, 0);
    manager.gasTrailerLook1 = trailerLook(2, 1);
    manager.gasTrailerLook2 = trailerLook(2, 2);

    SceneObject& levelRoot = scene.createObject("Levels");
    for (int mode = 1; mode <= kModeCount; ++mode) {
        for (int level = 1; level <= levelCount(mode); ++level) {
            const std::string name = "M" + std::to_string(mode) + "L" + std::to_string(level);
            SceneObject& levelObject = levelRoot.createChild(name);
            levelObject.setActive(false);
            SceneObject& spawn = scene.createObject("Spawn" + name);
            spawn.setPosition(spawnPosition(mode, level));
            spawn.setEulerAngles({0.0f, spawnYaw(mode, level), 0.0f});
            listOf(manager, mode, false).push_back(levelObject.ref());
            listOf(manager, mode, true).push_back(spawn.ref());
            budgetsOf(manager, mode).push_back(options.budget(mode, level));
            out.levels[mode - 1].push_back(levelObject.ref());
            out.spawns[mode - 1].push_back(spawn.ref());
        }
    }

    for (int number = 1; number <= kTruckCount; ++number) {
        SceneObject& truck = scene.createObject("Truck" + std::to_string(number));
        truck.setActive(false);
        if (options.dressTruck) options.dressTruck(truck, number);
        manager.vehicles.push_back(truck.ref());
        out.trucks.push_back(truck.ref());
    }
    SceneObject& sceneTruck = scene.createObject("SceneTruck");
    sceneTruck.setPosition({-50.0f, 0.5f, 0.0f});
    manager.selectedVehicle = sceneTruck.ref();
    out.sceneTruck = sceneTruck.ref();

    for (int i = 0; i < 3; ++i) {
        SceneObject& trailer = scene.createObject("Trailer" + std::to_string(i));
        auto& renderer = trailer.addComponent<Renderer>();
        renderer.materials.assign(i == 0 ? 2 : 1, Material{});
        for (auto& material : renderer.materials)
            material.setTexture(kMainTexture, makeTexture("sceneTrailer", glm::vec4(0.5f)));
        manager.trailers.push_back(trailer.ref());
        out.trailers.push_back(renderer.ref<Renderer>());
    }

    SceneObject& canvas = scene.createObject("Canvas");
    SceneObject& gamePlay = canvas.createChild("GamePlayPanel");
    SceneObject& objective = canvas.createChild("ObjectivePanel");
    SceneObject& pause = canvas.createChild("PausePanel");
    SceneObject& won = canvas.createChild("LevelCompletePanel");
    SceneObject& lost = canvas.createChild("GameOverPanel");
    SceneObject& result = canvas.createChild("ResultImage");
    objective.setActive(false);
    pause.setActive(false);
    won.setActive(false);
    lost.setActive(false);
    manager.gamePlayPanel = gamePlay.ref();
    manager.briefingPanel = objective.ref();
    manager.pausePanel = pause.ref();
    manager.levelCompletePanel = won.ref();
    manager.gameOverPanel = lost.ref();
    manager.resultImage = result.ref();
    out.gamePlayPanel = gamePlay.ref();
    out.objectivePanel = objective.ref();
    out.pausePanel = pause.ref();
    out.levelCompletePanel = won.ref();
    out.gameOverPanel = lost.ref();
    out.resultImage = result.ref();

    bindButton(objective, "OkButton", manager, "okay");
    bindButton(gamePlay, "PauseButton", manager, "Pause");
    bindButton(pause, "ResumeButton", manager, "Resume");
    for (SceneObject* panel : {&pause, &won, &lost}) {
        bindButton(*panel, "RestartButton", manager, "Restart");
        bindButton(*panel, "MenuButton", manager, "MainMenu");
        bindButton(*panel, "QuitButton", manager, "Quit");
    }
    bindButton(won, "NextButton", manager, "Next");
    bindButton(lost, "NextButton", manager, "Next");

    auto& coins = gamePlay.createChild("Coins").addComponent<Text>();
    manager.coinsText = coins.ref<Text>();
    out.coins = coins.ref<Text>();
    auto& title = objective.createChild("Title").addComponent<Text>();
    title.text = "scene title";
    manager.title = title.ref<Text>();
    out.title = title.ref<Text>();
    // A typed story is created after the manager's creation step: a root of its own, made
    // after the manager's object.
    SceneObject& storyObject =
        options.typeStory ? scene.createObject("TypedStory") : objective.createChild("Story");
    auto& story = storyObject.addComponent<Text>();
    story.text = "scene story";
    if (options.typeStory) storyObject.addComponent<TeleTyper>();
    manager.story = story.ref<Text>();
    out.story = story.ref<Text>();

    // Outside the play panel: the clock runs from the first frame, also behind the briefing.
    SceneObject& timerObject = canvas.createChild("Timer");
    auto& timerLabel = timerObject.addComponent<Text>();
    timerLabel.text = "scene clock";
    auto& timer = timerObject.addComponent<Timer>();
    manager.clockObject = timerObject.ref();
    out.timer = timer.ref<Timer>();
    out.timerLabel = timerLabel.ref<Text>();

    if (options.extra) options.extra(scene, manager);
}

// What the stand-in menu saw.
struct MenuRecord {
    int starts = 0;
    double startedAt = -1.0;
    std::vector<double> nextLevelAt; // scaled time of each NextLevel call
};

// Plays the two parts of the menu the level relies on: time scale 1 on start, and the Next
// request taken at start.
class StandInMenu final : public Component {
  public:
    explicit StandInMenu(MenuRecord& record) : record_(record) {
        expose(std::string(NextLevelRequest::kOperation),
               [this] { record_.nextLevelAt.push_back(engine().time().time()); });
    }
    void onStart() override {
        engine().time().setTimeScale(1.0f);
        ++record_.starts;
        record_.startedAt = engine().time().time();
        NextLevelRequest::scheduleOn(*this);
    }

  private:
    MenuRecord& record_;
};

// An engine with "Game" and a stand-in "Menu" registered. The engine is the last member, so
// that it goes first and nothing it tears down outlives the records.
class GameSceneTest {
  public:
    explicit GameSceneTest(GameSceneOptions options = {}, EngineConfig config = {})
        : options_(std::move(options)), engine(std::move(config)), host(engine, 0.02f) {
        engine.scenes().registerScene("Game",
                                      [this](Scene& s) { buildGameScene(s, game, options_); });
        engine.scenes().registerScene("Menu", [this](Scene& s) {
            s.createObject("MenuManager").addComponent<StandInMenu>(menu);
        });
    }
    void loadGame() { engine.scenes().loadNow("Game"); }
    SettingsStore& store() { return SettingsStore::of(engine); }
    GameManager& manager() { return *game.manager; }

  private:
    GameSceneOptions options_;

  public:
    GameScene game;
    MenuRecord menu;
    StandardEngine engine;
    HeadlessHost host;
};

} // namespace hr::testscene
