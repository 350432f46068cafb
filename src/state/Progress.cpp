#include "state/Progress.h"

#include "platform/store/SettingsStore.h"
#include "state/Coins.h"
#include "state/Keys.h"

namespace hr {

namespace {
constexpr int kModes = 6;
}

void storeLevelProgress(SettingsStore& store) {
    for (int mode = 1; mode <= kModes; ++mode) {
        const auto counterKey = keys::unlockedKey(mode);
        const auto levelKey = keys::levelKey(mode);
        const std::int32_t counter = store.getInt(counterKey, 0);
        // The two reads of the level key differ only in their defaults: an absent key passes
        // the test (1 >= a fresh counter) and then opens level 1.
        if (counter > store.getInt(levelKey, 1)) continue;
        store.setInt(counterKey, saturatingAdd(store.getInt(levelKey, 0), 1));
    }
}

} // namespace hr
