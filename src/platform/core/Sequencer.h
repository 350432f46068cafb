// Runs the timed sequences and delayed calls of every object, at their places in the frame.
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hr {

class SceneObject;
class Component;
class Time;

class Sequencer {
  public:
    explicit Sequencer(const Time& time) : time_(time) {}
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    // Takes the sequence over and runs its first step now. Returns 0 when it already finished.
    SequenceId start(Sequence sequence, SceneObject& owner);
    // Ends a sequence for good (its local variables are destroyed); safe from inside itself.
    void stop(SequenceId id);
    void stopAllOwnedBy(const SceneObject& owner);
    bool running(SequenceId id) const;
    std::size_t count() const;

    // Delayed call: `call` runs once, `delay` seconds of scaled time from now, unless the
    // component is gone or its object inactive by then.
    void invoke(Component& component, std::string name, float delay, std::function<void()> call);
    void cancelInvoke(const Component& component, std::string_view name);
    void cancelAllOf(const Component& component);
    bool isInvoking(const Component& component, std::string_view name) const;

    // Frame step 5: waits on scaled time and "next frame" waits, then due delayed calls.
    void resumeTimed();
    // Frame step 8: "end of frame" waits.
    void resumeEndOfFrame();

    // Used by the awaiters of SequenceWait.
    void suspend(SequenceId id, const SequenceWait& wait);

  private:
    struct Entry {
        SequenceId id;
        Sequence::Handle handle;
        const SceneObject* owner;
        WaitKind kind = WaitKind::NextFrame;
        double resumeAt = 0.0; // scaled time, for Seconds
        // While a Seconds wait that came due runs on: its deadline, from which a following
        // Seconds wait counts, so the time past the deadline is not lost. < 0: count from now.
        double carryFrom = -1.0;
        std::int64_t readyFrame = 0; // for NextFrame / EndOfFrame
        bool running = false;
        bool stopped = false;
    };
    struct DelayedCall {
        std::weak_ptr<Component> component;
        const Component* key;
        std::string name;
        double dueAt;
        std::function<void()> call;
    };
    Entry* find(SequenceId id);
    const Entry* find(SequenceId id) const;
    void resume(SequenceId id);
    // Resumes a sequence whose Seconds wait is due; true when its next wait is due too.
    bool resumeDueWait(SequenceId id, double now);
    void destroyEntry(Entry& e);
    void sweep();

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<DelayedCall> calls_;
    SequenceId nextId_ = 1;
    bool inEndOfFrame_ = false;
};

} // namespace hr
