// The engine a game runs on: the core with the standard services in its directory, the settings
// store and the advert networks. Whoever builds a game's engine (the program, the benchmarks,
// the test fixtures) makes this one; the core's own tests make a bare Engine.
#pragma once

#include "platform/adnet/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"

namespace hr {

class StandardEngine : public Engine {
  public:
    explicit StandardEngine(EngineConfig config = {});
};

} // namespace hr
