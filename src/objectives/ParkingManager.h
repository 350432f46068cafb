// The controller of one parking bay: holds the two sensor flags and confirms the parking once
// both markers have stayed in their sensors for 4 seconds of play.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Media.h"
#include "platform/core/Ref.h"

namespace hr {

class SceneObject;

class ParkingManager final : public Component {
  public:
    // Written by the bay's sensors only.
    bool tFront = false;
    bool tBack = false;
    // Both markers were in place at the last per-frame step.
    bool isFinish = false;
    // The parking is complete; final.
    bool FinisheD = false;
    AudioClip clipSucces;
    // The bay's own sound player, added at start.
    Ref<AudioSource> As;

    // Scene wiring that no code reads.
    Ref<SceneObject> FinishMenu;
    AudioClip clipLost;
    bool timeLimit = false;
    bool canLoadinnn = true;

    // Seconds of play both markers must stay in place.
    static constexpr float kHoldSeconds = 4.0f;

    void onStart() override;
    void onUpdate() override;

    // Whether a 4-second check is running (tests and tools).
    bool checkPending() const;

  private:
    Sequence check();
    void freezePlayer();

    SequenceId check_ = 0;
};

} // namespace hr
