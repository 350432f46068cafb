// MenuManager: the rewarded video that pays coins, with the second network as a fallback
// that pays nothing.
#include "frontend/MenuManager.h"
#include "frontend/SceneSteps.h"
#include "platform/core/Engine.h"
#include "state/Coins.h"
#include "state/Keys.h"

namespace hr {

void MenuManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->loadAd(AdRequest{}, rewardedAdID);
}

void MenuManager::ShowRewardedAd() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
        RequestRewardBasedVideo(); // the shown video still pays: this load does not cancel it
        return;
    }
    SecondAdNetwork& second = engine().ads().second();
    if (second.isReady()) second.show();
}

void MenuManager::HandleRewardBasedVideoRewarded(const Reward& /*reward*/) {
    // The reward is a fixed amount, whatever the network reports.
    if (SceneObject* picture = ResultImage.get()) {
        picture->setActive(true);
        if (Text* label = steps::firstText(*picture)) label->text = kRewardMessage;
    }
    invoke("Setoff", kRewardPictureSeconds);
    GiveReward();
}

void MenuManager::Setoff() {
    steps::setActive(ResultImage, false);
    AdhasShown = false;
}

void MenuManager::GiveReward() {
    addCoins(engine().store(), kVideoReward);
    showCoins(engine().store().getInt(keys::kCoins, 0));
}

} // namespace hr
