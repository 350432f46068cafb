/*
 * Answers readiness and show calls for one fixed placement, recording each call in the hub before
 * any check, so a refused show is recorded too.
 */
#include "platform/adnet/SecondAdNetwork.h"

#include "platform/adnet/AdHub.h"

namespace hr {

namespace {
constexpr const char* kDefaultPlacement = "default";
}

bool SecondAdNetwork::isReady() const {
    auto h = hub_.lock();
    if (h) h->record(AdFormat::Second, "isReady", kDefaultPlacement);
    // With the hub gone, the flag alone decides.
    return ready_ && !(h && h->noNetwork);
}

void SecondAdNetwork::show() {
    auto h = hub_.lock();
    if (h) h->record(AdFormat::Second, "show", kDefaultPlacement);
    if (!ready_ || (h && h->noNetwork)) return;
    ++shows_;
    if (h) h->showCard(AdFormat::Second, kDefaultPlacement, nullptr, false);
}

} // namespace hr
