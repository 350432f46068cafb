/*
 * Reads progress once at start and passes that copy to lock::show on every update.
 */
#include "frontend/LevelLock.h"

#include "frontend/LevelButtonLock.h"
#include "state/Keys.h"

namespace hr {

void LevelLock::onStart() {
    p = lock::readProgress(*this, keys::kERoboLevelCompleted, kDefaultProgress);
}
void LevelLock::onUpdate() {
    lock::show(*this, Elevel, p);
}

} // namespace hr
