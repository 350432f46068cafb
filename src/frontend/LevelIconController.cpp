/*
 * Ties each mode's level buttons to the shared lock display. onStart reads the mode's progress key
 * once and onUpdate applies the kept value every frame, so progress stored later doesn't reach a
 * button already started.
 */
#include "frontend/LevelIconController.h"

#include "frontend/LevelButtonLock.h"
#include "state/Keys.h"

namespace hr {

void LevelIconController::onStart() {
    // With nothing stored, the fallback 1 leaves level 1 open and level 2 locked.
    n = lock::readProgress(*this, keys::kRoboLevelCompleted, 1);
}
void LevelIconController::onUpdate() {
    lock::show(*this, level, n);
}

void LevelIconControllerM2::onStart() {
    m = lock::readProgress(*this, keys::kRoboLevelCompletedM2, 1);
}
void LevelIconControllerM2::onUpdate() {
    lock::show(*this, Mode2Level, m);
}

void LevelIconControllerM3::onStart() {
    o = lock::readProgress(*this, keys::kRoboLevelCompletedM3, 1);
}
void LevelIconControllerM3::onUpdate() {
    lock::show(*this, Mode3Level, o);
}

void LevelIconControllerM4::onStart() {
    p = lock::readProgress(*this, keys::kRoboLevelCompletedM4, 1);
}
void LevelIconControllerM4::onUpdate() {
    lock::show(*this, Mode4Level, p);
}

void LevelIconControllerM5::onStart() {
    q = lock::readProgress(*this, keys::kRoboLevelCompletedM5, 1);
}
void LevelIconControllerM5::onUpdate() {
    lock::show(*this, Mode5Level, q);
}

void LevelIconControllerM6::onStart() {
    r = lock::readProgress(*this, keys::kRoboLevelCompletedM6, 1);
}
// Relies on onStart having run: r begins at 0, which would lock level 1.
void LevelIconControllerM6::onUpdate() {
    lock::show(*this, Mode6Level, r);
}

} // namespace hr
