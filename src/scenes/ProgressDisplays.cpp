#include "scenes/ProgressDisplays.h"

#include "platform/core/Engine.h"
#include "platform/core/Widgets.h"
#include "platform/store/SettingsStore.h"
#include "state/Keys.h"

#include <algorithm>
#include <string>

namespace hr {

namespace {
// The highest open level of the mode, as the level buttons read it.
int highestOpen(Engine& engine, int mode) {
    return SettingsStore::of(engine).getInt(keys::unlockedKey(mode), 1);
}
} // namespace

void ModeProgress::onStart() {
    const int done = std::clamp(highestOpen(engine(), mode) - 1, 0, levels);
    if (Text* t = object().getComponent<Text>())
        t->text = std::to_string(done) + " of " + std::to_string(levels) + " done";
}

void DeliveredMark::onStart() {
    if (highestOpen(engine(), mode) <= level) object().setActive(false);
}

} // namespace hr
