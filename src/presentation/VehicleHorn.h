// Plays the horn while its button is held: the sound of the audio source on "HornSource".
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Media.h"
#include "platform/core/Ref.h"

namespace hr {

class VehicleHorn final : public Component {
  public:
    // The audio source of the object named "HornSource", found at the end of the first frame.
    Ref<AudioSource> hornSource;

    VehicleHorn();
    // Bound to the horn button: pressed, released.
    void hornOn();
    void hornOff();

    void onStart() override;

  private:
    Sequence findSource();
};

} // namespace hr
