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
    bool frontInPlace = false;
    bool backInPlace = false;
    // Both markers were in place at the last per-frame step.
    bool bothInPlace = false;
    // The parking is complete; final.
    bool finished = false;
    AudioClip successClip;
    // The bay's own sound player, added at start.
    Ref<AudioSource> audioSource;

    // Scene wiring that no code reads.
    Ref<SceneObject> finishMenu;
    AudioClip lostClip;
    bool timeLimit = false;
    bool canLoad = true;

    // Seconds of play both markers must stay in place.
    static constexpr float kHoldSeconds = 4.0f;

    void onStart() override;
    void onUpdate() override;

    // Whether a 4-second check is running (tests and tools).
    bool checkPending() const;
    // 4-second checks that ran to their end, whether or not the parking was then complete.
    int completedChecks() const { return completedChecks_; }

  private:
    Sequence check();
    void freezePlayer();

    SequenceId check_ = 0;
    int completedChecks_ = 0;
};

} // namespace hr
