#include "platform/adnet/AdUnit.h"

#include "platform/adnet/AdHub.h"

namespace hr {

void AdUnit::startLoad(const AdRequest& /*request*/) {
    auto h = hub();
    if (!h) return;
    h->record(format_, "load", unitId_);
    if (state_ == AdLoadState::Loading || state_ == AdLoadState::Loaded) return;
    h->beginLoad(*this);
}

bool AdUnit::startShow(bool rewarded) {
    auto h = hub();
    if (!h) return false;
    h->record(format_, "show", unitId_);
    if (state_ != AdLoadState::Loaded) return false;
    state_ = AdLoadState::Idle; // an advert is shown once
    h->showCard(format_, unitId_, shared_from_this(), rewarded);
    return true;
}

bool InterstitialAd::isLoaded() const {
    if (auto h = hub()) h->record(format(), "isLoaded", unitId());
    return heldNow();
}

bool InterstitialAd::show() {
    return startShow(false);
}

void RewardedVideo::loadAd(const AdRequest& request, std::string unitId) {
    // The identifier of a video that is already held or on its way stays with that video.
    if (loadState() != AdLoadState::Loading && loadState() != AdLoadState::Loaded)
        setUnitId(std::move(unitId));
    startLoad(request);
}

bool RewardedVideo::isLoaded() const {
    if (auto h = hub()) h->record(format(), "isLoaded", unitId());
    return heldNow();
}

bool RewardedVideo::show() {
    return startShow(true);
}

} // namespace hr
