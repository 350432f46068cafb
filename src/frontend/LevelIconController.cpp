/*
 * Each class reads its own mode's progress key once on start and hands the kept number to the
 * shared lock display every frame, so progress stored later shows only after onStart runs again.
 */
#include "frontend/LevelIconController.h"

#include "frontend/LevelButtonLock.h"
#include "state/Keys.h"

namespace hr {

void LevelIconController::onStart() {
    // With nothing stored the fallback of 1 leaves level 1 open and locks 2 and above.
    progress = lock::readProgress(*this, keys::kRoboLevelCompleted, 1);
}
void LevelIconController::onUpdate() {
    lock::show(*this, level, progress);
}

void LevelIconControllerM2::onStart() {
    progress = lock::readProgress(*this, keys::kRoboLevelCompletedM2, 1);
}
void LevelIconControllerM2::onUpdate() {
    lock::show(*this, level, progress);
}

void LevelIconControllerM3::onStart() {
    progress = lock::readProgress(*this, keys::kRoboLevelCompletedM3, 1);
}
void LevelIconControllerM3::onUpdate() {
    lock::show(*this, level, progress);
}

void LevelIconControllerM4::onStart() {
    progress = lock::readProgress(*this, keys::kRoboLevelCompletedM4, 1);
}
void LevelIconControllerM4::onUpdate() {
    lock::show(*this, level, progress);
}

void LevelIconControllerM5::onStart() {
    progress = lock::readProgress(*this, keys::kRoboLevelCompletedM5, 1);
}
void LevelIconControllerM5::onUpdate() {
    lock::show(*this, level, progress);
}

void LevelIconControllerM6::onStart() {
    // The key must match this grid's mode, or its buttons would open by another mode's progress.
    progress = lock::readProgress(*this, keys::kRoboLevelCompletedM6, 1);
}
void LevelIconControllerM6::onUpdate() {
    lock::show(*this, level, progress);
}

} // namespace hr
