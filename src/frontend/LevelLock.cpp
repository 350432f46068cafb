/*
 * Reads its progress once on start, then each frame opens levels up to that number.
 */
#include "frontend/LevelLock.h"

#include "frontend/LevelButtonLock.h"
#include "state/Keys.h"

namespace hr {

void LevelLock::onStart() {
    progress = lock::readProgress(*this, keys::kERoboLevelCompleted, kDefaultProgress);
}
void LevelLock::onUpdate() {
    lock::show(*this, level, progress);
}

} // namespace hr
