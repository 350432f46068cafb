// MenuManager: the start sequence, the coin display and the main menu's panels, sound and
// driving-control choice.
#include "frontend/MenuManager.h"

#include "ads/InterstitialAds.h"
#include "frontend/SceneSteps.h"
#include "levels/NextLevelRequest.h"
#include "platform/adnet/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "state/Coins.h"
#include "state/Keys.h"

#include <string>

namespace hr {

MenuManager* MenuManager::current(Engine& engine) {
    return engine.directory().find<MenuManager>();
}

MenuManager::MenuManager() {
    expose("Play", [this] { play(); });
    expose("Settings", [this] { openSettings(); });
    expose("LevelSelection", [this] { showLevelSelection(); });
    expose("Back", [this] { back(); });
    expose("SoundToggle", [this] { toggleSound(); });
    expose("TiltA", [this] { chooseTilt(); });
    expose("Steering", [this] { chooseSteering(); });
    expose("Arrows", [this] { chooseArrows(); });
    expose("RateUs", [this] { rateUs(); });
    expose("Quit", [this] { quit(); });
    expose("Next", [this] { next(); });
    expose("BackModes", [this] { closeModeGrids(); });
    expose("NextLevel", [this] { openLevelSelection(); });
    expose("RequestRewardBasedVideo", [this] { requestRewardedVideo(); });
    expose("ShowRewardedAd", [this] { showRewardedVideo(); });
    expose("Setoff", [this] { hideRewardPicture(); });
    expose("GiveReward", [this] { giveReward(); });
}

void MenuManager::onStart() {
    SettingsStore& store = SettingsStore::of(engine());
    if (auto* player = object().getComponent<AnimationPlayer>())
        anim = player->ref<AnimationPlayer>();
    else
        anim = nullptr;
    engine().directory().publish(*this);
    // A level may have left time stopped (paused, won or lost).
    engine().time().setTimeScale(1.0f);

    // Every visit to the menu begins with mode 1 chosen.
    store.setInt(keys::kMode1, 1);
    for (int k = 2; k <= 6; ++k)
        store.setInt(keys::modeFlag(k), 0);

    adShown = false;
    rewardedVideo = &AdNetworks::of(engine()).rewardedVideo();
    steps::setActive(resultImage, false);
    requestRewardedVideo();
    rewardSubscription_ = rewardedVideo->onAdRewarded.subscribe(
        [this](const Reward& reward) { onVideoRewarded(reward); });

    if (InterstitialAds* ads = InterstitialAds::current(engine())) ads->requestInterstitial();

    restoreSound();
    restoreControls();
    showSoundSwitch();

    // Set only when a won level's "go on" led here; otherwise the menu opens on its main panel.
    NextLevelRequest::scheduleOn(*this);
}

void MenuManager::onRemove() {
    rewardSubscription_.reset();
}

void MenuManager::onUpdate() {
    showCoins(SettingsStore::of(engine()).getInt(keys::kCoins, 0));
}

void MenuManager::showCoins(int coins) {
    if (Text* label = coinsText.get()) label->text = std::to_string(coins);
}

void MenuManager::restoreSound() {
    const int volume = SettingsStore::of(engine()).getInt(keys::kVolume, 0);
    // 2 is what toggleSound stores for "off"; any value but 0 and 1 means off too.
    mute = !(volume == 1 || volume == 0);
    engine().audio().setMasterVolume(mute ? 0.0f : 1.0f);
}

void MenuManager::showSoundSwitch() {
    engine().audio().setMasterVolume(mute ? 0.0f : 1.0f);
    showSoundPicture(!mute);
    // Where this flips the switch, its change notification runs toggleSound, which stores the
    // matching "Volume"; the resulting state is the same.
    if (Toggle* toggle = soundToggle.get()) toggle->setIsOn(!mute);
}

void MenuManager::showSoundPicture(bool on) {
    Toggle* toggle = soundToggle.get();
    if (!toggle) return;
    // The switch often sits on a panel that is hidden at start, so hidden pictures count.
    if (Image* picture = toggle->object().getComponentInChildren<Image>(true))
        picture->sprite = on ? soundOnPicture : soundOffPicture;
}

void MenuManager::restoreControls() {
    SettingsStore& store = SettingsStore::of(engine());
    if (store.getString(keys::kControls, "").empty())
        store.setString(keys::kControls, keys::kArrows);
    const std::string controls = store.getString(keys::kControls, "");
    Ref<SceneObject>* button = nullptr;
    if (controls == keys::kArrows)
        button = &arrowButton;
    else if (controls == keys::kSteering)
        button = &steeringButton;
    else if (controls == keys::kTilt)
        button = &tiltButton;
    if (!button) return; // an unknown value marks no button and stays as stored
    steps::setChildActive(button->get(), 0, true);
    steps::setChildActive(button->get(), 1, false);
}

void MenuManager::play() {
    steps::setActive(vehicleSelectionPanel, true);
    steps::setActive(mainMenu, false);
}

void MenuManager::openSettings() {
    steps::setActive(settingsPanel, true);
    steps::setActive(mainMenu, false);
}

void MenuManager::showLevelSelection() {
    steps::setActive(vehicleSelectionPanel, false);
    steps::setActive(levelSelectionPanel, true);
}

void MenuManager::back() {
    steps::setActive(levelSelectionPanel, false);
    steps::setActive(vehicleSelectionPanel, false);
    steps::setActive(settingsPanel, false);
    steps::setActive(mainMenu, true);
}

void MenuManager::toggleSound() {
    Toggle* toggle = soundToggle.get();
    if (!toggle) return;
    const bool on = toggle->isOn();
    SettingsStore::of(engine()).setInt(keys::kVolume, on ? 1 : 2);
    showSoundPicture(on);
    engine().audio().setMasterVolume(on ? 1.0f : 0.0f);
    mute = !on;
}

void MenuManager::markControls(std::string_view chosen) {
    SettingsStore::of(engine()).setString(keys::kControls, chosen);
    const std::pair<Ref<SceneObject>*, std::string_view> buttons[] = {
        {&tiltButton, keys::kTilt},
        {&steeringButton, keys::kSteering},
        {&arrowButton, keys::kArrows}};
    for (const auto& [button, scheme] : buttons) {
        const bool isChosen = scheme == chosen;
        steps::setChildActive(button->get(), 0, isChosen);
        steps::setChildActive(button->get(), 1, !isChosen);
    }
}

void MenuManager::chooseTilt() {
    markControls(keys::kTilt);
}
void MenuManager::chooseSteering() {
    markControls(keys::kSteering);
}
void MenuManager::chooseArrows() {
    markControls(keys::kArrows);
}

void MenuManager::rateUs() {
    engine().app().openLink(std::string(kRateLinkPrefix) + engine().app().packageId());
}

void MenuManager::quit() {
    engine().app().quit();
}

} // namespace hr
