/*
 * Builds the level from the store's mode flags, level numbers, truck and control scheme while time
 * is stopped, then waits behind the briefing until okay() starts play. From there pause(),
 * resume(), levelComplete() and gameOver() each set the time scale and swap the play panel with
 * their own panel. Losing scene data costs only the step that needs it: the gap is logged and the
 * rest of the set-up goes on. The store is also the link to the menu, which writes the choices
 * read here.
 */
#include "levels/GameManager.h"

#include "ads/InterstitialAds.h"
#include "levels/LevelClock.h"
#include "levels/LevelTexts.h"
#include "levels/NextLevelRequest.h"
#include "levels/SceneNames.h"
#include "platform/adnet/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineNames.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/vehicle/DrivingControls.h"
#include "state/Coins.h"
#include "state/Keys.h"
#include "state/Progress.h"
#include "state/Trucks.h"

#include <array>
#include <string>

namespace hr {

GameManager* GameManager::current(Engine& engine) {
    return engine.directory().find<GameManager>();
}

namespace {

void setActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.get()) o->setActive(active);
}

void showInterstitial(Engine& engine) {
    // Each step looks the service up anew: showing an advert must not leave a stale pointer.
    if (InterstitialAds* ads = InterstitialAds::current(engine)) ads->showInterstitial();
    // Requested after the show, so the next pause or level end can find a fresh advert.
    if (InterstitialAds* ads = InterstitialAds::current(engine)) ads->requestInterstitial();
}

} // namespace

// The scene's buttons bind to these strings, so a changed spelling or case, such as "Okay" for
// "okay", would cut the button off from its operation.
GameManager::GameManager() {
    expose("okay", [this] { okay(); });
    expose("Pause", [this] { pause(); });
    expose("Resume", [this] { resume(); });
    expose("Restart", [this] { restart(); });
    expose("MainMenu", [this] { mainMenu(); });
    expose("Next", [this] { next(); });
    expose("Quit", [this] { quit(); });
    expose("LevelComplete", [this] { levelComplete(); });
    expose("GameOverFunc", [this] { gameOver(); });
    expose("MobileController", [this] { applyDrivingControls(); });
    expose("GiveReward", [this] { giveReward(); });
    expose("Setoff", [this] { hideRewardPicture(); });
}

// --- set-up ---------------------------------------------------------------------------------

void GameManager::onCreate() {
    engine().directory().publish(*this);

    // Time stands still from creation until okay() sets the scale back to 1, so the level does not
    // run behind the briefing.
    engine().time().setTimeScale(0.0f);
    setActive(gamePlayPanel, false);
    setActive(briefingPanel, true);

    // Has to come before the mode loop, because setUpMode moves selectedVehicle to the spawn
    // point.
    selectTruck();

    // Each mode whose flag is exactly 1 is set up, in ascending order. The menu's next() leaves a
    // single flag set; with two, both level objects would be activated and the later truck pose
    // would replace the earlier one.
    for (int mode = 1; mode <= kModeCount; ++mode)
        if (SettingsStore::of(engine()).getInt(keys::modeFlag(mode), 0) == 1) setUpMode(mode);

    applyDrivingControls();
}

// The stored number counts from 1: truck 3 is element 2 of vehicles. With 0 (nothing stored), a
// number above kTruckCount or an empty element, selectedVehicle keeps the scene's own truck; only
// the empty or absent element is logged.
void GameManager::selectTruck() {
    const std::int32_t truck = SettingsStore::of(engine()).getInt(keys::kVehicles, 0);
    if (truck < 1 || truck > kTruckCount) return;
    const auto index = static_cast<std::size_t>(truck - 1);
    SceneObject* chosen = index < vehicles.size() ? vehicles[index].get() : nullptr;
    if (!chosen) {
        reportMissing("vehicles", index);
        return;
    }
    chosen->setActive(true);
    selectedVehicle = chosen->ref();
}

void GameManager::setUpMode(int mode) {
    // Runs ahead of the level check, so the trailers get their look even when no valid level is
    // stored.
    dressTrailers(mode);

    const std::int32_t level = SettingsStore::of(engine()).getInt(keys::levelKey(mode), 0);
    // A mode can be flagged before a level was ever picked; the level then reads 0 and nothing
    // below is set up.
    if (level < 1 || level > levelCount(mode)) return;
    const auto index = static_cast<std::size_t>(level - 1);
    const auto modeIndex = static_cast<std::size_t>(mode - 1);
    // Only used in log lines, to name the list at fault: mode 1 gives "Levels", mode 3 gives
    // "LevelsM3".
    const std::string suffix = mode == 1 ? "" : "M" + std::to_string(mode);

    const ModeLevels& chosen = modes[modeIndex];
    const ObjectList& levels = chosen.levels;
    if (SceneObject* levelObject = index < levels.size() ? levels[index].get() : nullptr)
        levelObject->setActive(true);
    else
        reportMissing(("Levels" + suffix).c_str(), index);

    const ObjectList& spawns = chosen.spawnPoints;
    if (SceneObject* spawn = index < spawns.size() ? spawns[index].get() : nullptr) {
        if (SceneObject* truck = selectedVehicle.get()) {
            // The truck takes over the marker's position and rotation, so moving the marker in the
            // scene moves the start.
            truck->setPosition(spawn->position());
            truck->setRotation(spawn->rotation());
        } else {
            engine().log().error("GameManager: no selectedVehicle to place");
        }
    } else {
        reportMissing(("spawnPoints" + suffix).c_str(), index);
    }

    const BudgetList& budgets = chosen.budgets;
    SceneObject* clockCarrier = clockObject.get();
    LevelClock* clock = clockCarrier ? clockCarrier->getComponent<LevelClock>() : nullptr;
    if (index >= budgets.size())
        reportMissing(("timerText" + suffix).c_str(), index);
    else if (!clock)
        engine().log().error("GameManager: timerObj carries no countdown clock");
    else
        clock->loadBudget(budgets[index].x, budgets[index].y);

    // A level without a text leaves both labels as the scene filled them.
    if (const LevelText* text = levelText(mode, level)) {
        if (Text* label = title.get()) label->text = std::string(text->title);
        if (Text* label = story.get()) label->text = std::string(text->story);
    }
}

void GameManager::dressTrailers(int mode) {
    // Only modes 1 and 2 have trailer looks; in the others the trailers keep their scene
    // materials.
    if (mode != 1 && mode != 2) return;
    const std::array<const Texture*, 3> looks =
        mode == 1
            ? std::array<const Texture*, 3>{&oilTrailerLook0, &oilTrailerLook1, &oilTrailerLook2}
            : std::array<const Texture*, 3>{&gasTrailerLook0, &gasTrailerLook1, &gasTrailerLook2};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        SceneObject* trailer = i < trailers.size() ? trailers[i].get() : nullptr;
        Renderer* renderer = trailer ? trailer->getComponent<Renderer>() : nullptr;
        // Trailer 0 wears its look on its second material, the others on their first.
        Material* material = renderer ? renderer->material(i == 0 ? 1 : 0) : nullptr;
        // Catches a missing trailer, renderer or material alike; the remaining trailers are still
        // dressed.
        if (!material) {
            reportMissing("Trailers", i);
            continue;
        }
        material->setTexture(kMainTexture, *looks[i]);
    }
}

// The index is logged counting from 0: level 4 of mode 3 with only three level objects gives
// "GameManager: LevelsM3 has no element 3".
void GameManager::reportMissing(const char* field, std::size_t index) {
    engine().log().error(std::string("GameManager: ") + field + " has no element " +
                         std::to_string(index));
}

void GameManager::onStart() {
    adShown = false;
    setActive(resultImage, false);
    if (InterstitialAds* ads = InterstitialAds::current(engine())) ads->requestInterstitial();
}

// Reads the balance from the store on every update, so code that changes the coins need not touch
// the label.
void GameManager::onUpdate() {
    if (Text* label = coinsText.get())
        label->text = std::to_string(SettingsStore::of(engine()).getInt(keys::kCoins, 0));
}

// --- operations -----------------------------------------------------------------------------

void GameManager::okay() {
    engine().time().setTimeScale(1.0f);
    setActive(gamePlayPanel, true);
    setActive(briefingPanel, false);
}

// Time is stopped and the panels are switched before the advert shows, so the level is already on
// hold behind it.
void GameManager::pause() {
    engine().time().setTimeScale(0.0f);
    setActive(pausePanel, true);
    setActive(gamePlayPanel, false);
    showInterstitial(engine());
}

void GameManager::resume() {
    engine().time().setTimeScale(1.0f);
    setActive(pausePanel, false);
    setActive(gamePlayPanel, true);
}

void GameManager::restart() {
    engine().scenes().loadScene(kGameSceneName);
    engine().time().setTimeScale(1.0f);
}

// Leaves the time scale as it is, 0 when called from a pause; the menu's onStart sets it back to
// 1.
void GameManager::mainMenu() {
    engine().scenes().loadScene(kMenuSceneName);
}

void GameManager::next() {
    // Only a menu that is really coming may be asked to open on its level selection; a request
    // left behind would surprise a later, ordinary menu start.
    if (engine().scenes().loadScene(kMenuSceneName)) NextLevelRequest::post(engine());
}

void GameManager::quit() {
    engine().app().quit();
}

void GameManager::levelComplete() {
    // Progress is stored before the panel and the advert appear, so leaving from either finds it
    // already written.
    storeLevelProgress(SettingsStore::of(engine()));
    setActive(levelCompletePanel, true);
    setActive(gamePlayPanel, false);
    engine().time().setTimeScale(0.0f);
    showInterstitial(engine());
}

void GameManager::gameOver() {
    setActive(gameOverPanel, true);
    setActive(gamePlayPanel, false);
    engine().time().setTimeScale(0.0f);
    // The second network goes first here, and the interstitial is the fallback when it has nothing
    // ready. Returning early also skips the new interstitial request, as none was used.
    if (AdNetworks::of(engine()).second().isReady()) {
        AdNetworks::of(engine()).second().show();
        return;
    }
    showInterstitial(engine());
}

// Maps the scheme the menu stored to an on-screen control. An empty or unknown scheme matches no
// branch and leaves the current control selected.
void GameManager::applyDrivingControls() {
    const std::string scheme = SettingsStore::of(engine()).getString(keys::kControls, "");
    DrivingControls& controls = DrivingControls::of(engine());
    if (scheme == keys::kArrows)
        controls.select(OnScreenControl::Buttons);
    else if (scheme == keys::kSteering)
        controls.select(OnScreenControl::SteeringWheel);
    else if (scheme == keys::kTilt)
        controls.select(OnScreenControl::Tilt);
}

// Only the store changes; the coin label follows at the next onUpdate.
void GameManager::giveReward() {
    addCoins(SettingsStore::of(engine()), kVideoReward);
}

void GameManager::hideRewardPicture() {
    setActive(resultImage, false);
    adShown = false;
}

} // namespace hr
