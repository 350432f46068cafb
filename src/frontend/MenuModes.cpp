// MenuManager: choosing a mode, opening its level grid and starting a level.
#include "ads/InterstitialAds.h"
#include "frontend/MenuManager.h"
#include "frontend/SceneSteps.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"

#include <string>

namespace hr {

namespace {
constexpr int kModes = 6;

// Clears every mode key but `mode`'s, in ascending order.
void clearOtherModes(SettingsStore& store, int mode) {
    for (int k = 1; k <= kModes; ++k)
        if (k != mode) store.setInt(keys::modeFlag(k), 0);
}
} // namespace

void MenuManager::Modes(int k) {
    if (InterstitialAds* ads = InterstitialAds::Instance.get()) ads->RequestInterstitial();
    SettingsStore& store = engine().store();
    if (k >= 1 && k <= 5) {
        store.setInt(keys::modeFlag(k), 1);
        if (SceneObject* grid = steps::element(gameModes, k)) grid->setActive(true);
        steps::setActive(modepanel, false);
        clearOtherModes(store, k);
    } else if (k == 6) {
        // Mode 6's button only marks the mode; the scene leads on to its grid through Next.
        store.setInt(keys::kMode6, 1);
        engine().log().info("mode 6");
    }
}

void MenuManager::Next() {
    SettingsStore& store = engine().store();
    // The branch clears every other key, so only the lowest chosen mode can run.
    for (int k = 1; k <= kModes; ++k) {
        if (store.getInt(keys::modeFlag(k), 0) != 1) continue;
        if (SceneObject* grid = steps::element(gameModes, k)) grid->setActive(true);
        steps::setActive(modepanel, false);
        engine().log().info("mode " + std::to_string(k) + " selected");
        clearOtherModes(store, k);
    }
}

void MenuManager::BackModes() {
    SettingsStore& store = engine().store();
    for (int k = 1; k <= kModes; ++k)
        store.setInt(keys::modeFlag(k), 0);
    for (int k = 1; k <= kModes; ++k)
        if (SceneObject* grid = steps::element(gameModes, k)) grid->setActive(false);
}

void MenuManager::NextLevel() {
    steps::setActive(mainMenu, false);
    steps::setActive(levelSelectionPanel, true);
}

void MenuManager::playLevelOfMode(int mode, int level) {
    steps::setActive(loadingPanel, true);
    engine().store().setInt(keys::levelKey(mode), level);
}

void MenuManager::PlayLevel(int n) {
    playLevelOfMode(1, n);
}
void MenuManager::PlayM2Level(int m) {
    playLevelOfMode(2, m);
}
void MenuManager::PlayM3Level(int o) {
    playLevelOfMode(3, o);
}
void MenuManager::PlayM4Level(int p) {
    playLevelOfMode(4, p);
}
void MenuManager::PlayM5Level(int q) {
    playLevelOfMode(5, q);
}
void MenuManager::PlayM6Level(int r) {
    playLevelOfMode(6, r);
}

} // namespace hr
