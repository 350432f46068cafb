/*
 * Reads the mode's stored progress once at start and passes that same value to the lock display on
 * every update.
 */
#include "frontend/ModeLevelLock.h"

#include "frontend/LevelButtonLock.h"
#include "state/Keys.h"

namespace hr {

void ModeLevelLock::onStart() {
    progress = lock::readProgress(*this, keys::unlockedKey(mode), 1);
}
void ModeLevelLock::onUpdate() {
    lock::show(*this, level, progress);
}

} // namespace hr
