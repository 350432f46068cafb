/*
 * Exposes the two horn handlers by name and finds the audio source in a sequence begun at start;
 * until then neither handler does anything.
 */
#include "presentation/VehicleHorn.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace hr {

VehicleHorn::VehicleHorn() {
    expose("HornOn", [this] { hornOn(); });
    expose("HornOff", [this] { hornOff(); });
}

void VehicleHorn::onStart() {
    startSequence(findSource());
}

Sequence VehicleHorn::findSource() {
    // The truck that carries the source is put in place during the first frame.
    co_await endOfFrame();
    SceneObject* holder = engine().scenes().find("HornSource");
    AudioSource* source = holder ? holder->getComponent<AudioSource>() : nullptr;
    // A missing object or source leaves an empty reference, which both handlers test.
    hornSource = source ? source->ref<AudioSource>() : Ref<AudioSource>();
}

void VehicleHorn::hornOn() {
    // A repeated press does not restart a sound already playing.
    if (AudioSource* source = hornSource.get(); source && !source->isPlaying()) source->play();
}

void VehicleHorn::hornOff() {
    if (AudioSource* source = hornSource.get(); source && source->isPlaying()) source->stop();
}

} // namespace hr
