// A small menu scene built in code for the front-end tests, with the bindings a scene author
// would make, and a bare level scene to leave the menu for.
#pragma once

#include "ads/InterstitialAds.h"
#include "frontend/KeepMusic.h"
#include "frontend/LoadingScreen.h"
#include "frontend/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/services/StandardEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hr::test {

struct MenuSceneOptions {
    bool adService = true;
    bool music = true;
    bool gameManager = false;             // the level scene carries a GameManager
    std::vector<int> prices{0, 500, 500}; // per truck; 0 = free from the start
    int levelsPerGrid = 6;
    float loadingSpeed = 1.0f;
    float loadingFill = 0.0f;
};

// Registers "Menu" and "Game".
void registerScenes(Engine& engine, const MenuSceneOptions& options = {});

// A fresh engine with fast, scripted networks and the scenes registered; the menu is not
// loaded yet.
class MenuFixture : public ::testing::Test {
  protected:
    explicit MenuFixture(MenuSceneOptions options = {});
    // Loads the menu and runs its first frame (the start steps).
    void enterMenu();
    MenuManager& menu() { return *MenuManager::current(engine); }
    SceneObject& obj(std::string_view path);
    SettingsStore& store() { return SettingsStore::of(engine); }
    Log& log() { return engine.log(); }
    AdNetworks& ads() { return AdNetworks::of(engine); }
    std::vector<int> modeKeys();

    MenuSceneOptions options;
    StandardEngine engine;
    HeadlessHost host;
};

} // namespace hr::test
