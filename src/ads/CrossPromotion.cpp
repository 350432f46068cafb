/*
 * Opens the configured promotion link when the exposed callAd action runs.
 */
#include "ads/CrossPromotion.h"

#include "platform/adnet/AdNetworks.h"
#include "platform/core/Engine.h"

namespace hr {

CrossPromotion::CrossPromotion() {
    expose("callAd", [this] { callAd(); });
}

void CrossPromotion::callAd() {
    const auto& link = AdNetworks::of(engine()).settings().crossPromotionLink;
    // The unset case is tested first, because reading the link needs a value.
    if (!link || link->empty()) {
        engine().log().error("No cross-promotion link is configured; nothing to open");
        return;
    }
    engine().app().openLink(*link);
}

} // namespace hr
