// Runs one level of the "Game" scene: sets it up from the stored choices, holds it behind the
// briefing until the player confirms, and switches panels as the level is paused, won or lost.
// Its operations are bound by name to the buttons of its panels.
#pragma once

#include "levels/LevelTexts.h"
#include "platform/core/Component.h"
#include "platform/core/Media.h"
#include "platform/core/Ref.h"
#include "platform/core/Widgets.h"

#include <array>
#include <glm/vec2.hpp>
#include <vector>

namespace hr {

class SceneObject;

class GameManager final : public Component {
  public:
    using ObjectList = std::vector<Ref<SceneObject>>;
    // One time budget per level: x = minutes, y = seconds.
    using BudgetList = std::vector<glm::vec2>;

    // Trailer looks of modes 1 and 2, for trailers 0, 1, 2.
    Texture oilTrailerLook0;
    Texture gasTrailerLook0;
    Texture oilTrailerLook1;
    Texture gasTrailerLook1;
    Texture oilTrailerLook2;
    Texture gasTrailerLook2;
    // The three trailers, each with a renderer; trailer 0's renderer has two materials.
    ObjectList trailers;
    // What the scene holds for one mode, one entry per level (level n at element n - 1).
    struct ModeLevels {
        // The level objects, kept inactive by the scene until chosen.
        ObjectList levels;
        // Markers whose world pose is the truck's start pose.
        ObjectList spawnPoints;
        // The time budgets.
        BudgetList budgets;
    };
    // Mode `mode` at element mode - 1.
    std::array<ModeLevels, kModeCount> modes;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> levelCompletePanel;
    Ref<SceneObject> gameOverPanel;
    // The in-play controls and read-outs.
    Ref<SceneObject> gamePlayPanel;
    // The briefing panel that holds title and story.
    Ref<SceneObject> briefingPanel;
    // The ten trucks, kept inactive by the scene; truck t at position t - 1.
    ObjectList vehicles;
    // Carries the countdown clock.
    Ref<SceneObject> clockObject;
    // The truck being driven: the chosen one, or the scene's own choice when none is chosen.
    Ref<SceneObject> selectedVehicle;
    Ref<Text> coinsText;
    Ref<Text> story;
    Ref<Text> title;
    // The level scene's reward picture.
    Ref<SceneObject> resultImage;
    bool adShown = false;

    // The controller of the current game scene; nullptr once that scene has ended.
    static GameManager* current(Engine& engine);

    GameManager();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void okay();
    void pause();
    void resume();
    void restart();
    void mainMenu();
    void next();
    void quit();
    void levelComplete();
    void gameOver();
    void applyDrivingControls();
    void giveReward();
    void hideRewardPicture();

  private:
    void selectTruck();
    void setUpMode(int mode);
    void dressTrailers(int mode);
    // Missing scene data skips the step it belongs to, with a line that names the field.
    void reportMissing(const char* field, std::size_t index);
};

} // namespace hr
