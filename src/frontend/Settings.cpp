/*
 * Applies a stored quality level at start and stores each new choice before applying it.
 */
#include "frontend/Settings.h"

#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"
#include "state/Keys.h"

namespace hr {

void Settings::onStart() {
    SettingsStore& store = SettingsStore::of(engine());
    // With nothing stored, the engine keeps the level it already has.
    if (store.has(keys::kQuality))
        engine().graphics().setQualityLevel(store.getInt(keys::kQuality, 0), false);
}

void Settings::setQualityLevel(int id) {
    SettingsStore::of(engine()).setInt(keys::kQuality, id);
    engine().graphics().setQualityLevel(id, false);
}

} // namespace hr
