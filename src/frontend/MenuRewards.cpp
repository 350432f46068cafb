// MenuManager: the rewarded video that pays coins, with the second network as a fallback
// that pays nothing.
#include "frontend/MenuManager.h"
#include "frontend/SceneSteps.h"
#include "platform/adnet/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "state/Coins.h"
#include "state/Keys.h"

namespace hr {

void MenuManager::requestRewardedVideo() {
    if (rewardedVideo) rewardedVideo->loadAd(AdRequest{}, rewardedAdId);
}

void MenuManager::showRewardedVideo() {
    if (rewardedVideo && rewardedVideo->isLoaded()) {
        rewardedVideo->show();
        requestRewardedVideo(); // the shown video still pays: this load does not cancel it
        return;
    }
    SecondAdNetwork& second = AdNetworks::of(engine()).second();
    if (second.isReady()) second.show();
}

void MenuManager::onVideoRewarded(const Reward& /*reward*/) {
    // The reward is a fixed amount, whatever the network reports.
    if (SceneObject* picture = resultImage.get()) {
        picture->setActive(true);
        if (Text* label = steps::firstText(*picture)) label->text = kRewardMessage;
    }
    invoke("Setoff", kRewardPictureSeconds);
    giveReward();
}

void MenuManager::hideRewardPicture() {
    steps::setActive(resultImage, false);
    adShown = false;
}

void MenuManager::giveReward() {
    addCoins(SettingsStore::of(engine()), kVideoReward);
    showCoins(SettingsStore::of(engine()).getInt(keys::kCoins, 0));
}

} // namespace hr
