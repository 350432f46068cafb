// MenuManager: the start sequence, the coin display and the main menu's panels, sound and
// driving-control choice.
#include "frontend/MenuManager.h"

#include "ads/InterstitialAds.h"
#include "frontend/SceneSteps.h"
#include "levels/NextLevelRequest.h"
#include "platform/core/Engine.h"
#include "state/Coins.h"
#include "state/Keys.h"

#include <string>

namespace hr {

bool MenuManager::mute = false;
Ref<MenuManager> MenuManager::instance;

MenuManager::MenuManager() {
    expose("Play", [this] { Play(); });
    expose("Settings", [this] { Settings(); });
    expose("LevelSelection", [this] { LevelSelection(); });
    expose("Back", [this] { Back(); });
    expose("SoundToggle", [this] { SoundToggle(); });
    expose("TiltA", [this] { TiltA(); });
    expose("Steering", [this] { Steering(); });
    expose("Arrows", [this] { Arrows(); });
    expose("RateUs", [this] { RateUs(); });
    expose("Quit", [this] { Quit(); });
    expose("Next", [this] { Next(); });
    expose("BackModes", [this] { BackModes(); });
    expose("NextLevel", [this] { NextLevel(); });
    expose("RequestRewardBasedVideo", [this] { RequestRewardBasedVideo(); });
    expose("ShowRewardedAd", [this] { ShowRewardedAd(); });
    expose("Setoff", [this] { Setoff(); });
    expose("GiveReward", [this] { GiveReward(); });
}

void MenuManager::onStart() {
    SettingsStore& store = engine().store();
    if (auto* player = object().getComponent<AnimationPlayer>())
        anim = player->ref<AnimationPlayer>();
    else
        anim = nullptr;
    instance = ref<MenuManager>();
    // A level may have left time stopped (paused, won or lost).
    engine().time().setTimeScale(1.0f);

    // Every visit to the menu begins with mode 1 chosen.
    store.setInt(keys::kMode1, 1);
    for (int k = 2; k <= 6; ++k)
        store.setInt(keys::modeFlag(k), 0);

    AdhasShown = false;
    rewardBasedVideo = &engine().ads().rewardedVideo();
    steps::setActive(ResultImage, false);
    RequestRewardBasedVideo();
    rewardSubscription_ = rewardBasedVideo->onAdRewarded.subscribe(
        [this](const Reward& reward) { HandleRewardBasedVideoRewarded(reward); });

    if (InterstitialAds* ads = InterstitialAds::Instance.get()) ads->RequestInterstitial();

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
    showCoins(engine().store().getInt(keys::kCoins, 0));
}

void MenuManager::showCoins(int coins) {
    if (Text* label = coins_Text.get()) label->text = std::to_string(coins);
}

void MenuManager::restoreSound() {
    const int volume = engine().store().getInt(keys::kVolume, 0);
    // 2 is what SoundToggle stores for "off"; any value but 0 and 1 means off too.
    mute = !(volume == 1 || volume == 0);
    engine().audio().setMasterVolume(mute ? 0.0f : 1.0f);
}

void MenuManager::showSoundSwitch() {
    engine().audio().setMasterVolume(mute ? 0.0f : 1.0f);
    showSoundPicture(!mute);
    // Where this flips the switch, its change notification runs SoundToggle, which stores the
    // matching "Volume"; the resulting state is the same.
    if (Toggle* toggle = sound_Toggle.get()) toggle->setIsOn(!mute);
}

void MenuManager::showSoundPicture(bool on) {
    Toggle* toggle = sound_Toggle.get();
    if (!toggle) return;
    // The switch often sits on a panel that is hidden at start, so hidden pictures count.
    if (Image* picture = toggle->object().getComponentInChildren<Image>(true))
        picture->sprite = on ? toggle_On : toggle_Off;
}

void MenuManager::restoreControls() {
    SettingsStore& store = engine().store();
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

void MenuManager::Play() {
    steps::setActive(vehicleSelectionPanel, true);
    steps::setActive(mainMenu, false);
}

void MenuManager::Settings() {
    steps::setActive(settingsPanel, true);
    steps::setActive(mainMenu, false);
}

void MenuManager::LevelSelection() {
    steps::setActive(vehicleSelectionPanel, false);
    steps::setActive(levelSelectionPanel, true);
}

void MenuManager::Back() {
    steps::setActive(levelSelectionPanel, false);
    steps::setActive(vehicleSelectionPanel, false);
    steps::setActive(settingsPanel, false);
    steps::setActive(mainMenu, true);
}

void MenuManager::SoundToggle() {
    Toggle* toggle = sound_Toggle.get();
    if (!toggle) return;
    const bool on = toggle->isOn();
    engine().store().setInt(keys::kVolume, on ? 1 : 2);
    showSoundPicture(on);
    engine().audio().setMasterVolume(on ? 1.0f : 0.0f);
    mute = !on;
}

void MenuManager::markControls(std::string_view chosen) {
    engine().store().setString(keys::kControls, chosen);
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

void MenuManager::TiltA() {
    markControls(keys::kTilt);
}
void MenuManager::Steering() {
    markControls(keys::kSteering);
}
void MenuManager::Arrows() {
    markControls(keys::kArrows);
}

void MenuManager::RateUs() {
    engine().app().openLink(std::string(kRateLinkPrefix) + engine().app().packageId());
}

void MenuManager::Quit() {
    engine().app().quit();
}

} // namespace hr
