#include "objectives/ParkingManager.h"

#include "objectives/ObjectiveTags.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace hr {

void ParkingManager::onStart() {
    AudioSource& source = object().addComponent<AudioSource>();
    source.playOnCreate = false;
    source.loop = false;
    audioSource = source.ref<AudioSource>();
}

bool ParkingManager::checkPending() const {
    return check_ != 0 && engine().sequencer().running(check_);
}

void ParkingManager::onUpdate() {
    if (finished) return;
    if (frontInPlace && backInPlace) {
        bothInPlace = true;
        if (!checkPending()) check_ = startSequence(check());
        return;
    }
    // A marker out of place in any frame starts the 4 seconds again. Contacts come before this
    // step and sequences after it, so the check can never complete in the frame a marker left.
    bothInPlace = false;
    if (checkPending()) stopSequence(check_);
    check_ = 0;
}

Sequence ParkingManager::check() {
    co_await waitSeconds(kHoldSeconds);
    if (bothInPlace) {
        finished = true;
        if (AudioSource* source = audioSource.get()) {
            source->clip = successClip;
            source->play();
        }
        freezePlayer();
    }
    ++completedChecks_;
    engine().log().info("Finisheddddd");
}

void ParkingManager::freezePlayer() {
    // No vehicle in the scene: the parking still counts, nothing is frozen.
    SceneObject* vehicle = engine().scenes().findWithTag(tags::kPlayer);
    if (!vehicle) return;
    if (auto* body = vehicle->getComponent<RigidBody>()) body->setKinematic(true);
}

} // namespace hr
