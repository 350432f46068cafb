/*
 * Opens the link from the run's advert settings, looked up anew at each call.
 */
#include "ads/InGameAD.h"

#include "platform/core/Engine.h"

namespace hr {

InGameAD::InGameAD() {
    expose("callAd", [this] { callAd(); });
}

void InGameAD::callAd() {
    const auto& link = engine().ads().settings().crossPromotionLink;
    // A missing link and an empty one are treated alike: an error line, and nothing opens.
    if (!link || link->empty()) {
        engine().log().error("No cross-promotion link is configured; nothing to open");
        return;
    }
    engine().app().openLink(*link);
}

} // namespace hr
