// The store as a service of the engine: where it lives and when it commits.
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"

#include <stdexcept>

namespace hr {

SettingsStore& SettingsStore::install(Engine& engine) {
    // Returning here also keeps a second call from adding the hooks again, which would commit
    // twice a frame.
    if (SettingsStore* already = engine.directory().service<SettingsStore>()) return *already;
    const auto& dataDir = engine.config().dataDir;
    SettingsStore& store =
        engine.directory().provide(dataDir ? std::make_unique<SettingsStore>(engine.log(), *dataDir)
                                           : std::make_unique<SettingsStore>(engine.log()));
    // Both hooks hold a plain reference while the directory is handed the ownership, so the store
    // must stay there for as long as the engine can run them.
    engine.addFrameEndHook([&store] { store.commitFrame(); });
    engine.addSuspendHook([&store] { store.save(); });
    return store;
}

SettingsStore& SettingsStore::of(Engine& engine) {
    if (SettingsStore* store = engine.directory().service<SettingsStore>()) return *store;
    throw std::logic_error("this engine has no settings store: install one where it is built");
}

} // namespace hr
