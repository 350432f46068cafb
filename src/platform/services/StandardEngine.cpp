#include "platform/services/StandardEngine.h"

namespace hr {

// The store first: what it meets at opening is the first thing the log says.
StandardEngine::StandardEngine(EngineConfig config) : Engine(std::move(config)) {
    SettingsStore::install(*this);
    AdNetworks::install(*this);
}

} // namespace hr
