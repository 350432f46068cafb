#include "frontend/Settings.h"

#include "platform/core/Engine.h"
#include "state/Keys.h"

namespace hr {

void Settings::onStart() {
    SettingsStore& store = engine().store();
    if (store.has(keys::kQuality))
        engine().graphics().setQualityLevel(store.getInt(keys::kQuality, 0), false);
}

void Settings::setQualityLevel(int id) {
    engine().store().setInt(keys::kQuality, id);
    engine().graphics().setQualityLevel(id, false);
}

} // namespace hr
