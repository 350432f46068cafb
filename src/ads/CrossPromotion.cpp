#include "ads/CrossPromotion.h"

#include "platform/core/Engine.h"

namespace hr {

CrossPromotion::CrossPromotion() {
    expose("callAd", [this] { callAd(); });
}

void CrossPromotion::callAd() {
    const auto& link = engine().ads().settings().crossPromotionLink;
    if (!link || link->empty()) {
        engine().log().error("No cross-promotion link is configured; nothing to open");
        return;
    }
    engine().app().openLink(*link);
}

} // namespace hr
