// MenuManager: choosing a mode, opening its level grid and starting a level.
#include "ads/InterstitialAds.h"
#include "frontend/MenuManager.h"
#include "frontend/SceneSteps.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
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

void MenuManager::chooseMode(int k) {
    if (InterstitialAds* ads = InterstitialAds::current(engine())) ads->requestInterstitial();
    SettingsStore& store = SettingsStore::of(engine());
    if (k >= 1 && k <= 5) {
        store.setInt(keys::modeFlag(k), 1);
        if (SceneObject* grid = steps::element(gameModes, k)) grid->setActive(true);
        steps::setActive(modePanel, false);
        clearOtherModes(store, k);
    } else if (k == 6) {
        // Mode 6's button only marks the mode; the scene leads on to its grid through Next.
        store.setInt(keys::kMode6, 1);
        engine().log().info("mode 6");
    }
}

void MenuManager::next() {
    SettingsStore& store = SettingsStore::of(engine());
    // The branch clears every other key, so only the lowest chosen mode can run.
    for (int k = 1; k <= kModes; ++k) {
        if (store.getInt(keys::modeFlag(k), 0) != 1) continue;
        if (SceneObject* grid = steps::element(gameModes, k)) grid->setActive(true);
        steps::setActive(modePanel, false);
        engine().log().info("mode " + std::to_string(k) + " selected");
        clearOtherModes(store, k);
    }
}

void MenuManager::closeModeGrids() {
    SettingsStore& store = SettingsStore::of(engine());
    for (int k = 1; k <= kModes; ++k)
        store.setInt(keys::modeFlag(k), 0);
    for (int k = 1; k <= kModes; ++k)
        if (SceneObject* grid = steps::element(gameModes, k)) grid->setActive(false);
}

void MenuManager::openLevelSelection() {
    steps::setActive(mainMenu, false);
    steps::setActive(levelSelectionPanel, true);
}

void MenuManager::playLevel(int mode, int level) {
    const std::string_view key = keys::levelKey(mode);
    if (key.empty()) return; // no such mode: nothing to store, nothing to load
    steps::setActive(loadingPanel, true);
    SettingsStore::of(engine()).setInt(key, level);
}

} // namespace hr
