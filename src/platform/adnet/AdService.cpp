// The advert networks as a service of the engine: where they live and when they tick.
#include "platform/adnet/AdNetworks.h"
#include "platform/core/Engine.h"

#include <stdexcept>

namespace hr {

AdNetworks& AdNetworks::install(Engine& engine) {
    if (AdNetworks* already = engine.directory().service<AdNetworks>()) return *already;
    AdNetworks& ads = engine.directory().provide(std::make_unique<AdNetworks>(engine.log()));
    engine.addFrameStartHook(
        [&ads, &time = engine.time()] { ads.update(time.unscaledDeltaTime()); });
    return ads;
}

AdNetworks& AdNetworks::of(Engine& engine) {
    if (AdNetworks* ads = engine.directory().service<AdNetworks>()) return *ads;
    throw std::logic_error("this engine has no advert networks: install them where it is built");
}

} // namespace hr
