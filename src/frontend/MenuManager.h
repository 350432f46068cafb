// The menu scene's controller: resets the run's state when the menu starts, restores sound
// and driving controls, prepares adverts, shows the coin balance, and carries every operation
// the menu's buttons bind: panels, sound, controls, modes and levels, the garage and the
// rewarded video.
#pragma once

#include "platform/adnet/AdNetworks.h"
#include "platform/core/Component.h"
#include "platform/core/Media.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Widgets.h"

#include <string>
#include <string_view>
#include <vector>

namespace hr {

class MenuManager final : public Component {
  public:
    // Used when the scene sets no identifier of its own.
    static constexpr std::string_view kDefaultRewardedAdId = "haulroad-rewarded-coins";
    static constexpr std::string_view kRewardMessage =
        "Great, you have been rewarded with 500 coins";
    static constexpr std::string_view kRateLinkPrefix = "market://details?id=";
    static constexpr std::string_view kBrowseClip = "cam1";
    // The label on a truck card that says how many coins a failed purchase lacks.
    static constexpr std::string_view kMissingCoins = "MissingCoins";
    static constexpr float kRewardPictureSeconds = 2.0f;

    // Scene-author fields, in the order the scene fills them.
    Ref<SceneObject> mainMenu;
    Ref<SceneObject> vehicleSelectionPanel;
    Ref<SceneObject> levelSelectionPanel;
    Ref<SceneObject> settingsPanel;
    Ref<SceneObject> modePanel;
    Ref<SceneObject> loadingPanel;
    std::vector<Ref<SceneObject>> vehicles;  // element k-1 is truck k
    std::vector<Ref<SceneObject>> gameModes; // element k-1 is mode k's level grid
    Ref<Text> coinsText;
    Ref<Toggle> soundToggle;
    Texture soundOnPicture;
    Texture soundOffPicture;
    Ref<SceneObject> tiltButton;
    Ref<SceneObject> steeringButton;
    Ref<SceneObject> arrowButton;
    // Sound is off; put back from the store at every menu start.
    bool mute = false;
    // The controller of the menu scene whose start step ran last; nullptr once it is gone.
    static MenuManager* current(Engine& engine);
    Ref<AnimationPlayer> anim;
    RewardedVideo* rewardedVideo = nullptr; // the engine's shared video object
    std::string rewardedAdId{kDefaultRewardedAdId};
    Ref<SceneObject> resultImage;
    bool adShown = false;

    MenuManager();

    void onStart() override;
    void onUpdate() override;
    void onRemove() override;

    // Main menu.
    void play();
    void openSettings();
    void showLevelSelection();
    void back();
    void toggleSound();
    void chooseTilt();
    void chooseSteering();
    void chooseArrows();
    void rateUs();
    void quit();

    // Modes and levels.
    void chooseMode(int k);
    void next();
    void closeModeGrids();
    void openLevelSelection();
    // Level `level` of mode `mode` (1 to 6): stores it as the mode's level to play and shows the
    // loading panel.
    void playLevel(int mode, int level);

    // Garage.
    void showNextTruck(SceneObject* card);
    void showPreviousTruck(SceneObject* card);
    void hideTruck(SceneObject* card);
    void selectTruck(SceneObject* thisButton);
    void buyTruck(SceneObject* buyButton);

    // Rewarded video.
    void requestRewardedVideo();
    void showRewardedVideo();
    void onVideoRewarded(const Reward& reward);
    void hideRewardPicture();
    void giveReward();

  private:
    void restoreSound();
    void restoreControls();
    void showSoundSwitch();
    void markControls(std::string_view chosen);
    void showSoundPicture(bool on);
    void showCoins(int coins);
    void showTruck(SceneObject* card);

    // The reward subscription is this controller's: it ends when the controller goes, so a
    // menu entered many times still has exactly one handler.
    AdSubscription rewardSubscription_;
};

} // namespace hr
